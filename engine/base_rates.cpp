#include "engine/base_rates.h"

#include "engine/data_file_checks.h"
#include "engine/lane_adjustments.h"
#include "engine/min_charge_tables.h"
#include "engine/tariff_family.h"
#include "engine/tariff_scaling.h"
#include "platform/binary_io.h"
#include "platform/kept_files.h"

namespace {

// The rate base ranges that step on from the lane's record, each by its own sum of the points'
// steps.
bool inFirstStepRange(int32_t rateBase) { return rateBase >= 7001 && rateBase <= 7618; }
bool inSecondStepRange(int32_t rateBase) { return rateBase >= 10005 && rateBase <= 41400; }

// Reads records on from the current one until its rate base number reaches the target; false
// when the file ends first.
bool stepTo(platform::KeptFile& file, qint64 firstRecordOffset, qint64& recordNumber, int64_t target,
            RateBaseRecord& record) {
  QByteArray data;
  while (record.RateBaseNumber < target) {
    ++recordNumber;
    if (!file.readAt(firstRecordOffset + (recordNumber - 1) * RateBaseRecord::kLength, RateBaseRecord::kLength, data) ||
        !decodeRateBaseRecord(data, record)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool decodeBaseRateHeader(QByteArrayView data, BaseRateHeader& out) {
  if (data.size() < BaseRateHeader::kLength) return false;
  platform::LeReader in(data);
  BaseRateHeader header;
  header.RecordStart = in.i32();
  header.FactorTableStart = in.i32();
  if (!in.ok()) return false;
  out = header;
  return true;
}

bool decodeRateBaseRecord(QByteArrayView data, RateBaseRecord& out) {
  platform::LeReader in(data);
  RateBaseRecord record;
  record.RateBaseNumber = in.i32();
  record.FactorTableNumber = in.i32();
  for (int32_t& charge : record.MinCharges) charge = in.i32();
  for (int32_t& base : record.GroupBaseRates) base = in.i32();
  if (!in.ok()) return false;
  out = record;
  return true;
}

bool decodeClassFactorTable(QByteArrayView data, ClassFactorTable& out) {
  // The length is checked once for the table; each row's nine factors are read from their slice.
  if (data.size() < ClassFactorTable::kLength) return false;
  for (int row = 0; row < 18; ++row) {
    platform::LeReader in(data.sliced(row * ClassFactorTable::kRowLength + 24, 36));
    for (int32_t& factor : out.GroupFactors[row]) factor = in.i32();
  }
  return true;
}

bool fillClassRates(const std::array<int32_t, 9>& bases, const ClassFactorTable& factors, RateTable& rateTable) {
  // Nearly every table has whole factors from 0 to 2^20 and group bases from 0 up, none of them the
  // marker, whose largest product cannot overflow a cell: checked once here, each cell is then its
  // product rounded half up, without the sign, marker and size tests of the general rule below.
  int32_t largestBase = 0;
  bool plain = true;
  for (const int32_t base : bases) {
    plain = plain && base >= 0 && base != kNoRate;
    largestBase = qMax(largestBase, base);
  }
  int32_t smallestFactor = 0;
  int32_t largestFactor = 0;
  for (const std::array<int32_t, 9>& row : factors.GroupFactors) {
    for (const int32_t factor : row) {
      smallestFactor = qMin(smallestFactor, factor);
      largestFactor = qMax(largestFactor, factor);
    }
  }
  plain = plain && smallestFactor >= 0 && isWholePermilleFactor(largestFactor) &&
          fitsCell(roundedPermilleWhole(largestFactor, largestBase));
  if (plain) {
    for (int column = 1; column <= 18; ++column) {
      const std::array<int32_t, 9>& columnFactors = factors.GroupFactors[column - 1];
      for (int row = 2; row <= 10; ++row) {
        const uint64_t factor = uint32_t(columnFactors[row - 2]);
        rateTable.at(row, column) = factor == 0 ? rateTable.at(row - 1, column)
                                                : int32_t((factor * uint32_t(bases[row - 2]) + 5000) / 10000);
      }
    }
    return true;
  }
  for (int column = 1; column <= 18; ++column) {
    for (int row = 2; row <= 10; ++row) {
      const int32_t factor = factors.GroupFactors[column - 1][row - 2];
      const int32_t base = bases[row - 2];
      int32_t& cell = rateTable.at(row, column);
      if (factor == 0) {
        cell = rateTable.at(row - 1, column);  // the rate of the next lighter group
      } else if (base == kNoRate) {
        cell = kNoRate;
      } else if (!setScaledCell(cell, factor, base)) {
        return false;
      }
    }
  }
  return true;
}

QByteArray ReadBaseRates(const BaseRateLane& lane, int32_t& rateBase, RateTable& rateTable) {
  RateBaseRecord record;
  ClassFactorTable factors;
  {
    // Every read below that finds the file ending too soon means the file was cut short.
    auto cutShort = [&] {
      noteDamagedTariffFile(lane.brFileName);
      return TariffResultCode::NoRate;
    };
    platform::KeptFile file;
    if (!file.open(tariffFileKey(lane.brFileName))) {
      noteDamagedTariffFile(lane.brFileName);
      return TariffResultCode::FileMissing;
    }
    QByteArray data;
    BaseRateHeader header;
    if (!file.readAt(0, BaseRateHeader::kLength, data) || !decodeBaseRateHeader(data, header)) return cutShort();
    const qint64 firstRecordOffset = qint64(header.RecordStart) - 1;
    qint64 recordNumber = lane.laneNumber;
    if (recordNumber < 1) return TariffResultCode::NoRate;
    if (!file.readAt(firstRecordOffset + (recordNumber - 1) * RateBaseRecord::kLength, RateBaseRecord::kLength, data) ||
        holdsOnlyZeros(data) || !decodeRateBaseRecord(data, record)) {
      return cutShort();
    }
    rateBase = record.RateBaseNumber;
    // Stepping: the records after the lane's lie in ascending order of their numbers.
    if (inFirstStepRange(record.RateBaseNumber)) {
      const int64_t target = int64_t(record.RateBaseNumber) - lane.pairRateBaseOffset + lane.rateBaseStep1Sum;
      if (!stepTo(file, firstRecordOffset, recordNumber, target, record)) return cutShort();
    }
    if (inSecondStepRange(record.RateBaseNumber)) {
      const int64_t target = int64_t(record.RateBaseNumber) - lane.pairRateBaseOffset + lane.rateBaseStep2Sum;
      if (!stepTo(file, firstRecordOffset, recordNumber, target, record)) return cutShort();
    }
    // The file cannot tell its records from the free bytes before the tables: the record the
    // lane reads is checked here, and one that is no record names the file.
    const qint64 tables = (file.size() - firstRecordOffset - header.FactorTableStart) / ClassFactorTable::kLength;
    if (recordNumber * RateBaseRecord::kLength > header.FactorTableStart ||
        !file.readAt(firstRecordOffset + (recordNumber - 1) * RateBaseRecord::kLength, RateBaseRecord::kLength, data) ||
        !rateBaseRecordSound(data, tables)) {
      return cutShort();
    }
    rateBase = record.RateBaseNumber;
    const qint64 tableOffset = firstRecordOffset + header.FactorTableStart +
                               (qint64(record.FactorTableNumber) - 1) * ClassFactorTable::kLength;
    if (!file.readAt(tableOffset, ClassFactorTable::kLength, data) || holdsOnlyZeros(data) ||
        !decodeClassFactorTable(data, factors)) {
      return cutShort();
    }
  }  // the base rate file is closed before any other file is opened

  for (int i = 0; i < 4; ++i) rateTable.at(1, 22 + i) = record.MinCharges[i];
  for (int row = 2; row <= 10; ++row) rateTable.at(row, 0) = record.GroupBaseRates[row - 2];
  if (!fillClassRates(record.GroupBaseRates, factors, rateTable)) return TariffResultCode::NoRate;

  QByteArray code = TariffResultCode::Found;
  if (lane.pairMinChargeColumn != 0 && rateBase < 5000) {
    const QByteArray mc = ReadMinChargeTable(lane.mcFileName, rateBase, lane.pairMinChargeColumn, rateTable);
    if (mc != TariffResultCode::Found) return mc;
  }
  // A CM table that gives no charges does not stop the lane; its code stands unless a later
  // step fails.
  if (rateBase >= 8000 && rateBase <= 8999) code = ReadRbMinChargeTable(lane.cmFileName, rateBase, rateTable);

  QByteArray later = ApplyTariffFamilyRules(lane, rateBase, rateTable);
  if (later != TariffResultCode::Found) return later;
  later = ApplyZip3PairAdjustment(lane.laFileName, lane.aeFileName, lane.originZip, lane.destZip, rateTable);
  if (later != TariffResultCode::Found) return later;
  return code;
}

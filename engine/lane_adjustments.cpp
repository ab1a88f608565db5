#include "engine/lane_adjustments.h"

#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"

bool isAdjustedFamily(const QByteArray& fileName) {
  // The first three characters upper-cased, compared in place.
  static constexpr char kFamilies[][4] = {"QOB", "XRU", "WDK", "YMF", "KEQ"};
  if (fileName.size() < 3) return false;
  char family[3];
  for (int i = 0; i < 3; ++i) {
    const char ch = fileName[i];
    family[i] = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
  }
  for (const char* code : kFamilies) {
    if (family[0] == code[0] && family[1] == code[1] && family[2] == code[2]) return true;
  }
  return false;
}

QByteArray ApplyLaneAdjustment(const QByteArray& aeFileName, int32_t recordNumber, RateTable& table) {
  platform::KeptFile file;
  if (!file.open(tariffFileKey(aeFileName))) {
    noteDamagedTariffFile(aeFileName);
    return TariffResultCode::FileMissing;
  }
  // A file of part records was cut short, whichever record the lane names.
  if (file.size() % LaneAdjustRecord::kLength != 0) {
    noteDamagedTariffFile(aeFileName);
    return TariffResultCode::NoRate;
  }
  QByteArray data;
  LaneAdjustRecord record;
  const bool read = file.readRecord(recordNumber, LaneAdjustRecord::kLength, data);
  file.close();
  if (!read || holdsOnlyZeros(data) || !record.assign(data)) {
    if (recordNumber >= 1) noteDamagedTariffFile(aeFileName);
    return TariffResultCode::NoRate;
  }

  if (!adjustCell(table.at(1, 22), record.at(1, 22))) return TariffResultCode::NoRate;
  for (int row = 2; row <= 10; ++row) {
    for (int column = 1; column <= 18; ++column) {
      if (!adjustCell(table.at(row, column), record.at(row, column))) return TariffResultCode::NoRate;
    }
  }
  return TariffResultCode::Found;
}

int64_t laneAdjustMapRecord(const QByteArray& originZip, const QByteArray& destZip) {
  // The six characters are put together on the stack: a query asks this once.
  char digits[6];
  auto prefix = [](const QByteArray& zip, char* out) {
    const qsizetype padding = qMax<qsizetype>(0, 5 - zip.size());
    for (qsizetype i = 0; i < 3; ++i) out[i] = i < padding ? '0' : zip[i - padding];
  };
  prefix(originZip, digits);
  prefix(destZip, digits + 3);
  const double value = platform::numericValue(QByteArray::fromRawData(digits, 6));
  // Only six characters are read, but an exponent could still make it huge.
  return value >= 0 && value <= kLaneAdjustMapLength ? int64_t(value) : 0;
}

QByteArray ApplyZip3PairAdjustment(const QByteArray& laFileName, const QByteArray& aeFileName,
                                   const QByteArray& originZip, const QByteArray& destZip, RateTable& table) {
  platform::KeptFile map;
  const QString mapKey = tariffFileKey(laFileName);
  // A tariff without a map has no adjustments by prefix pair; a map that is there but cannot be
  // read would drop them without a word.
  if (!map.open(mapKey)) {
    if (!platform::fileUnreadable(mapKey)) return TariffResultCode::Found;
    noteDamagedTariffFile(laFileName);
    return TariffResultCode::NoRate;
  }
  // The map has a byte for every pair of prefixes: a shorter one was cut short and a longer one
  // had bytes added, and either would give the pairs it shifted or lost another adjustment.
  if (map.size() != kLaneAdjustMapLength) {
    noteDamagedTariffFile(laFileName);
    return TariffResultCode::NoRate;
  }
  // A pair whose number falls outside the map (both prefixes 000) has no map record, so no
  // adjustment.
  const int64_t k = laneAdjustMapRecord(originZip, destZip);
  QByteArray data;
  const bool read = k >= 1 && map.readRecord(k, 1, data);
  map.close();
  if (!read) return TariffResultCode::Found;
  const int recordNumber = uint8_t(data[0]);
  if (recordNumber == 0) return TariffResultCode::Found;
  return ApplyLaneAdjustment(aeFileName, recordNumber, table);
}

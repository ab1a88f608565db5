#include "engine/lane_adjustments.h"

#include "engine/tariff_scaling.h"
#include "platform/binary_io.h"
#include "platform/numbers.h"

#include <memory>

bool decodeLaneAdjustRecord(QByteArrayView data, LaneAdjustRecord& out) {
  platform::LeReader in(data);
  for (LaneAdjustElement& element : out.Elements) {
    element.AdjustValue = in.i32();
    element.AdjustMethod = in.i16();
  }
  return in.ok();
}

bool isAdjustedFamily(const QByteArray& fileName) {
  const QByteArray family = fileName.left(3).toUpper();
  return family == "QOB" || family == "XRU" || family == "WDK" || family == "YMF" || family == "KEQ";
}

bool adjustCell(int32_t& cell, const LaneAdjustElement& element) {
  if (cell == kNoRate || element.AdjustValue == 0) return true;
  int64_t result = 0;
  if (element.AdjustMethod == 2 || element.AdjustMethod == 3) {
    const std::optional<int64_t> x = flooredPermille(element.AdjustValue, cell);
    if (!x) return false;
    const int64_t change = droppedDigitRound(*x);
    result = element.AdjustMethod == 2 ? int64_t(cell) + change : int64_t(cell) - change;
  } else {
    result = int64_t(cell) + element.AdjustValue;
  }
  const std::optional<int32_t> value = cellValue(result);
  if (!value) return false;
  cell = *value;
  return true;
}

QByteArray ApplyLaneAdjustment(const QByteArray& aeFileName, int32_t recordNumber, RateTable& table) {
  platform::RecordFile file;
  if (!file.open(QString::fromLatin1(aeFileName))) {
    noteDamagedTariffFile(aeFileName);
    return TariffResultCode::FileMissing;
  }
  QByteArray data;
  auto record = std::make_unique<LaneAdjustRecord>();
  const bool read = file.readRecord(recordNumber, LaneAdjustRecord::kLength, data);
  file.close();
  if (!read || !decodeLaneAdjustRecord(data, *record)) {
    if (recordNumber >= 1) noteDamagedTariffFile(aeFileName);
    return TariffResultCode::NoRate;
  }

  if (!adjustCell(table.at(1, 22), record->at(1, 22))) return TariffResultCode::NoRate;
  for (int row = 2; row <= 10; ++row) {
    for (int column = 1; column <= 18; ++column) {
      if (!adjustCell(table.at(row, column), record->at(row, column))) return TariffResultCode::NoRate;
    }
  }
  return TariffResultCode::Found;
}

int64_t laneAdjustMapRecord(const QByteArray& originZip, const QByteArray& destZip) {
  auto prefix = [](const QByteArray& zip) {
    QByteArray padded = zip;
    if (padded.size() < 5) padded.prepend(QByteArray(5 - padded.size(), '0'));
    return padded.left(3);
  };
  const double value = platform::numericValue(prefix(originZip) + prefix(destZip));
  // Only six characters are read, but an exponent could still make it huge.
  return value >= 0 && value <= kLaneAdjustMapLength ? int64_t(value) : 0;
}

QByteArray ApplyZip3PairAdjustment(const QByteArray& laFileName, const QByteArray& aeFileName,
                                   const QByteArray& originZip, const QByteArray& destZip, RateTable& table) {
  platform::RecordFile map;
  if (!map.open(QString::fromLatin1(laFileName))) return TariffResultCode::Found;
  if (map.size() != kLaneAdjustMapLength) return TariffResultCode::Found;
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

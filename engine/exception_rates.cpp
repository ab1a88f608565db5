#include "engine/exception_rates.h"

#include "engine/lane_adjustments.h"
#include "platform/binary_io.h"

bool decodeExceptionRateRecord(QByteArrayView data, RateTable& out) {
  platform::LeReader in(data);
  for (int column = 0; column < RateTable::kColumns; ++column) {
    for (int row = 0; row < RateTable::kRows; ++row) out.at(row, column) = in.i32();
  }
  return in.ok();
}

QByteArray ReadExceptionRates(const QByteArray& erFileName, const QByteArray& aeFileName, const QByteArray& laFileName,
                              const QByteArray& originZip, const QByteArray& destZip, int32_t laneNumber,
                              int16_t familyAdjust1, int16_t familyAdjust2, int32_t& rateBase, RateTable& rateTable) {
  platform::RecordFile file;
  if (!file.open(QString::fromLatin1(erFileName))) {
    noteDamagedTariffFile(erFileName);
    return TariffResultCode::FileMissing;
  }
  QByteArray data;
  RateTable record;
  const bool read = file.readRecord(laneNumber, kExceptionRecordLength, data);
  file.close();
  if (!read || !decodeExceptionRateRecord(data, record)) {
    // The matrix names only records the file holds: one it lacks means the file was cut short.
    if (laneNumber >= 1) noteDamagedTariffFile(erFileName);
    return TariffResultCode::NoRate;
  }

  rateBase = record.at(0, 1);
  rateTable.at(1, 22) = record.at(1, 22);
  for (int row = 2; row <= 10; ++row) {
    for (int column = 1; column <= 18; ++column) rateTable.at(row, column) = record.at(row, column);
  }

  if (isAdjustedFamily(erFileName)) {
    for (int16_t adjust : {familyAdjust1, familyAdjust2}) {
      if (adjust == 0) continue;
      const QByteArray code = ApplyLaneAdjustment(aeFileName, adjust, rateTable);
      if (code != TariffResultCode::Found) return code;
    }
  }
  return ApplyZip3PairAdjustment(laFileName, aeFileName, originZip, destZip, rateTable);
}

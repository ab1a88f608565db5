#include "engine/exception_rates.h"

#include "engine/lane_adjustments.h"
#include "platform/binary_io.h"
#include "platform/kept_files.h"

namespace {

// Cell (row, column) of a whole record, decoded where it lies: a lane takes 164 of the 286.
int32_t recordCell(QByteArrayView record, int row, int column) {
  platform::LeReader in(record.sliced(4 * (RateTable::kRows * column + row), 4));
  return in.i32();
}

}  // namespace

QByteArray ReadExceptionRates(const QByteArray& erFileName, const QByteArray& aeFileName, const QByteArray& laFileName,
                              const QByteArray& originZip, const QByteArray& destZip, int32_t laneNumber,
                              int16_t familyAdjust1, int16_t familyAdjust2, int32_t& rateBase, RateTable& rateTable) {
  platform::KeptFile file;
  if (!file.open(tariffFileKey(erFileName))) {
    noteDamagedTariffFile(erFileName);
    return TariffResultCode::FileMissing;
  }
  // A file of part records was cut short, whichever record the lane names.
  if (file.size() % kExceptionRecordLength != 0) {
    noteDamagedTariffFile(erFileName);
    return TariffResultCode::NoRate;
  }
  QByteArray data;
  const bool read = file.readRecord(laneNumber, kExceptionRecordLength, data);
  file.close();
  if (!read || data.size() < kExceptionRecordLength || holdsOnlyZeros(data)) {
    // The matrix names only records the file holds: one it lacks, or one of zeros, means the
    // file was cut short or lost that stretch.
    if (laneNumber >= 1) noteDamagedTariffFile(erFileName);
    return TariffResultCode::NoRate;
  }

  rateBase = recordCell(data, 0, 1);
  rateTable.at(1, 22) = recordCell(data, 1, 22);
  for (int row = 2; row <= 10; ++row) {
    for (int column = 1; column <= 18; ++column) rateTable.at(row, column) = recordCell(data, row, column);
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

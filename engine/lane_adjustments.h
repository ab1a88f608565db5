#pragma once
// Lane adjustments: records of the lane adjustment file (prefix "AE.") that raise, lower or add
// to the minimum charge and the class rates of a lane, and the map (prefix "LA.") that names
// the record for a pair of three-digit ZIP prefixes.
#include "engine/tariff_files.h"
#include "engine/tariff_scaling.h"
#include "platform/binary_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

struct LaneAdjustElement {
  int32_t AdjustValue = 0;  // hundredths of a percent for methods 2 and 3, else cents
  int16_t AdjustMethod = 0;  // 2 raise by a percentage, 3 lower by a percentage, else add
};

// 286 six-byte elements laid out like a rate table, element (r, c) at byte 6 * (11c + r). An
// element is decoded where it lies when it is asked for: a lane takes 163 of them.
class LaneAdjustRecord {
public:
  static constexpr int kLength = 1716;

  // False (and the record left as it was) unless data holds a whole record; the record refers to
  // data, which must outlive its use.
  bool assign(QByteArrayView data) {
    if (data.size() < kLength) return false;
    data_ = data;
    return true;
  }
  LaneAdjustElement at(int row, int column) const {
    platform::LeReader in(data_.sliced(6 * (RateTable::kRows * column + row), 6));
    LaneAdjustElement element;
    element.AdjustValue = in.i32();
    element.AdjustMethod = in.i16();
    return element;
  }

private:
  QByteArrayView data_;
};

// The map has one byte per possible prefix pair: a longer file is not used, a shorter one was cut
// short.
constexpr qint64 kLaneAdjustMapLength = 999999;

// True when the first three characters of a tariff file name, upper-cased, name one of the five
// families whose lanes take the ZIP adjustments of their points.
bool isAdjustedFamily(const QByteArray& fileName);

// Adjusts one cell from its current value by one element; false when the result would not fit
// 32 bits. The no-rate marker is left as it is. Inline: a lane adjusts 163 cells.
inline bool adjustCell(int32_t& cell, const LaneAdjustElement& element) {
  if (cell == kNoRate || element.AdjustValue == 0) return true;
  int64_t result = 0;
  if (element.AdjustMethod == 2 || element.AdjustMethod == 3) {
    int64_t change = 0;
    if (isWholePermilleFactor(element.AdjustValue)) {
      change = roundedPermilleWhole(element.AdjustValue, cell);
    } else {
      const std::optional<int64_t> x = flooredPermille(element.AdjustValue, cell);
      if (!x) return false;
      change = droppedDigitRound(*x);
    }
    result = element.AdjustMethod == 2 ? int64_t(cell) + change : int64_t(cell) - change;
  } else {
    result = int64_t(cell) + element.AdjustValue;
  }
  if (!fitsCell(result)) return false;
  cell = int32_t(result);
  return true;
}

// Applies record n of the lane adjustment file to cell (1, 22) and the class rates. "0"; "06"
// when the file is missing; "05" when the record is not in the file or a cell would overflow.
QByteArray ApplyLaneAdjustment(const QByteArray& aeFileName, int32_t recordNumber, RateTable& table);

// The map record number K of a ZIP pair: the numeric value of the first three characters of
// each ZIP (padded on the left with "0" to five), origin first; 0 when that is no map record.
int64_t laneAdjustMapRecord(const QByteArray& originZip, const QByteArray& destZip);

// The adjustment the map names for the pair, when the map is there and of its exact length and
// names one. "0", or the code of ApplyLaneAdjustment.
QByteArray ApplyZip3PairAdjustment(const QByteArray& laFileName, const QByteArray& aeFileName,
                                   const QByteArray& originZip, const QByteArray& destZip, RateTable& table);

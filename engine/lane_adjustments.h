#pragma once
// Lane adjustments: records of the lane adjustment file (prefix "AE.") that raise, lower or add
// to the minimum charge and the class rates of a lane, and the map (prefix "LA.") that names
// the record for a pair of three-digit ZIP prefixes.
#include "engine/tariff_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

struct LaneAdjustElement {
  int32_t AdjustValue = 0;  // hundredths of a percent for methods 2 and 3, else cents
  int16_t AdjustMethod = 0;  // 2 raise by a percentage, 3 lower by a percentage, else add
};

// 286 six-byte elements laid out like a rate table, element (r, c) at byte 6 * (11c + r).
struct LaneAdjustRecord {
  std::array<LaneAdjustElement, RateTable::kRows * RateTable::kColumns> Elements{};
  const LaneAdjustElement& at(int row, int column) const { return Elements[RateTable::kRows * column + row]; }

  static constexpr int kLength = 1716;
};

bool decodeLaneAdjustRecord(QByteArrayView data, LaneAdjustRecord& out);

// The map is used only when it has exactly one byte per possible prefix pair.
constexpr qint64 kLaneAdjustMapLength = 999999;

// True when the first three characters of a tariff file name, upper-cased, name one of the five
// families whose lanes take the ZIP adjustments of their points.
bool isAdjustedFamily(const QByteArray& fileName);

// Adjusts one cell from its current value by one element; false when the result would not fit
// 32 bits. The no-rate marker is left as it is.
bool adjustCell(int32_t& cell, const LaneAdjustElement& element);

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

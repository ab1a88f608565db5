#include "engine/tariff_scaling.h"

#include <cmath>

namespace {

// Applies scale (which scales a cell in place, false when the result does not fit) to the minimum
// charges and then the class rates, row by row; cells holding the no-rate marker keep it.
template <typename Scale>
bool scaleCells(RateTable& table, Scale scale) {
  auto apply = [&](int32_t& cell) { return cell == kNoRate || scale(cell); };
  for (int column = 22; column <= 25; ++column) {
    if (!apply(table.at(1, column))) return false;
  }
  for (int row = 2; row <= 10; ++row) {
    for (int column = 1; column <= 18; ++column) {
      if (!apply(table.at(row, column))) return false;
    }
  }
  return true;
}

}  // namespace

bool scaleRateTable(double factor, RateTable& table) {
  // The factor's kind is decided once for the table rather than tested again for every cell.
  if (const std::optional<int64_t> whole = wholePermilleFactor(factor)) {
    return scaleCells(table, [f = *whole](int32_t& cell) {
      const int64_t scaled = roundedPermilleWhole(f, cell);
      if (!fitsCell(scaled)) return false;
      cell = int32_t(scaled);
      return true;
    });
  }
  return scaleCells(table, [factor](int32_t& cell) {
    const std::optional<int32_t> scaled = scaledCell(factor, std::nullopt, cell);
    if (!scaled) return false;
    cell = *scaled;
    return true;
  });
}

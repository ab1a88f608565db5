#include "engine/tariff_scaling.h"

#include <cmath>

bool scaleRateTable(double factor, RateTable& table) {
  const std::optional<int64_t> whole = wholePermilleFactor(factor);
  auto scale = [&](int row, int column) {
    int32_t& cell = table.at(row, column);
    if (cell == kNoRate) return true;
    const std::optional<int32_t> scaled = scaledCell(factor, whole, cell);
    if (!scaled) return false;
    cell = *scaled;
    return true;
  };
  for (int column = 22; column <= 25; ++column) {
    if (!scale(1, column)) return false;
  }
  for (int row = 2; row <= 10; ++row) {
    for (int column = 1; column <= 18; ++column) {
      if (!scale(row, column)) return false;
    }
  }
  return true;
}

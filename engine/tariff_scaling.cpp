#include "engine/tariff_scaling.h"

#include <cmath>

int64_t droppedDigitRound(int64_t x) {
  // Worked on the magnitude so that the sign stays with the kept digits, as on the text.
  const uint64_t magnitude = x < 0 ? uint64_t(0) - uint64_t(x) : uint64_t(x);
  const int64_t kept = int64_t(magnitude / 10);
  const int64_t roundUp = magnitude % 10 >= 5 ? 1 : 0;
  return (x < 0 ? -kept : kept) + roundUp;
}

std::optional<int64_t> flooredPermille(double factor, int64_t value) {
  const double x = std::floor(factor * double(value) / 1000.0);
  // Far beyond any amount in cents; keeps the conversion to 64 bits defined.
  if (!std::isfinite(x) || std::fabs(x) > 1e17) return std::nullopt;
  return int64_t(x);
}

std::optional<int32_t> cellValue(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return int32_t(value);
}

std::optional<int32_t> scaledCell(double factor, int32_t value) {
  const std::optional<int64_t> x = flooredPermille(factor, value);
  if (!x) return std::nullopt;
  return cellValue(droppedDigitRound(*x));
}

bool scaleRateTable(double factor, RateTable& table) {
  auto scale = [&](int row, int column) {
    int32_t& cell = table.at(row, column);
    if (cell == kNoRate) return true;
    const std::optional<int32_t> scaled = scaledCell(factor, cell);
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

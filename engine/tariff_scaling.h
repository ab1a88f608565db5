#pragma once
// The rounding and scaling rules that the tariff readers share: factors in ten-thousandths
// applied to cents, rounded half up on the dropped last digit of a product. The cell rules are
// inline: a query applies them to some three hundred cells.
#include "engine/tariff_files.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

// The number formed by the decimal text of x without its last character (0 when nothing but a
// sign is left), plus 1 when that last digit is 5 to 9. For x >= 0 this is x / 10 rounded half
// up; -25 gives -2 + 1 = -1.
inline int64_t droppedDigitRound(int64_t x) {
  // Worked on the magnitude so that the sign stays with the kept digits, as on the text.
  const uint64_t magnitude = x < 0 ? uint64_t(0) - uint64_t(x) : uint64_t(x);
  const int64_t kept = int64_t(magnitude / 10);
  const int64_t roundUp = magnitude % 10 >= 5 ? 1 : 0;
  return (x < 0 ? -kept : kept) + roundUp;
}

// The largest whole number not above factor * value / 1000, as a 64-bit integer; nullopt when
// it is not finite or too large to be a sensible amount.
inline std::optional<int64_t> flooredPermille(double factor, int64_t value) {
  const double x = factor * double(value) / 1000.0;
  // Far beyond any amount in cents; keeps the conversion to 64 bits defined. Doubles that large are
  // whole, so the bound tests the floor as well.
  if (!std::isfinite(x) || std::fabs(x) > 1e17) return std::nullopt;
  // The floor by the truncating conversion, without a library call for each of a query's cells.
  const int64_t truncated = int64_t(x);
  return double(truncated) > x ? truncated - 1 : truncated;
}

// A factor of flooredPermille as a whole number of at most 2^20 in size, for which the rule can be
// worked on integers; nullopt for any other factor. With such a factor and a 32-bit value the
// product is exact in a double and the quotient below 2^42, where a double's half step is under
// 1/1000: the division never rounds a quotient onto or across a whole number, so the integer floor
// gives the same answers without a floating division per cell.
inline std::optional<int64_t> wholePermilleFactor(double factor) {
  if (!(std::fabs(factor) <= 1048576.0)) return std::nullopt;
  const int64_t whole = int64_t(factor);
  if (double(whole) != factor) return std::nullopt;
  return whole;
}

// flooredPermille(factor, value) for a factor from wholePermilleFactor.
inline int64_t flooredPermilleWhole(int64_t factor, int32_t value) {
  const int64_t product = factor * value;
  const int64_t quotient = product / 1000;
  return product % 1000 < 0 ? quotient - 1 : quotient;
}

// wholePermilleFactor for a 32-bit factor: every one is whole, so only its size counts.
inline bool isWholePermilleFactor(int32_t factor) { return factor >= -1048576 && factor <= 1048576; }

// droppedDigitRound(flooredPermilleWhole(factor, value)) with one division. For a product p >= 0,
// floor(p / 1000) rounded half up on its last digit is floor((p + 5000) / 10000). Below zero the
// floor is -m with m = ceil(|p| / 1000) = floor((|p| + 999) / 1000), and the text rule gives
// -(m / 10) plus 1 when m's last digit is 5 or more: with b = |p| + 999, m / 10 = b / 10000 and
// that digit is 5 or more exactly when b % 10000 >= 5000. (-25000: m = 25, -2 + 1 = -1.)
inline int64_t roundedPermilleWhole(int64_t factor, int32_t value) {
  const int64_t product = factor * value;
  if (product >= 0) return (product + 5000) / 10000;
  const int64_t b = 999 - product;
  const int64_t kept = b / 10000;
  return (b - kept * 10000 >= 5000 ? 1 : 0) - kept;
}

// Whether a 64-bit result fits a 32-bit cell.
inline bool fitsCell(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// A 64-bit result as a 32-bit cell; nullopt when it does not fit.
inline std::optional<int32_t> cellValue(int64_t value) {
  if (!fitsCell(value)) return std::nullopt;
  return int32_t(value);
}

// value * factor / 10000 rounded to a cent by the dropped-digit rule; nullopt when the result
// does not fit a 32-bit cell. whole is wholePermilleFactor(factor), worked out once for a table.
inline std::optional<int32_t> scaledCell(double factor, const std::optional<int64_t>& whole, int32_t value) {
  if (whole) return cellValue(roundedPermilleWhole(*whole, value));
  const std::optional<int64_t> x = flooredPermille(factor, value);
  if (!x) return std::nullopt;
  return cellValue(droppedDigitRound(*x));
}
inline std::optional<int32_t> scaledCell(double factor, int32_t value) {
  return scaledCell(factor, wholePermilleFactor(factor), value);
}
// scaledCell(factor, value) for a factor stored as a 32-bit integer (the class factors of the base
// rate file), written to cell; false, and cell left as it was, when it does not fit.
inline bool setScaledCell(int32_t& cell, int32_t factor, int32_t value) {
  if (isWholePermilleFactor(factor)) {
    const int64_t scaled = roundedPermilleWhole(factor, value);
    if (!fitsCell(scaled)) return false;
    cell = int32_t(scaled);
    return true;
  }
  const std::optional<int32_t> scaled = scaledCell(double(factor), std::nullopt, value);
  if (!scaled) return false;
  cell = *scaled;
  return true;
}

// Scales the minimum charges (1, 22..25) and then the class rates (rows 2..10, columns 1..18)
// by factor. Cells holding the no-rate marker keep it. False when a cell would not fit 32 bits
// (the cells before it are already scaled).
bool scaleRateTable(double factor, RateTable& table);

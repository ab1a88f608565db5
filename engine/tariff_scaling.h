#pragma once
// The rounding and scaling rules that the tariff readers share: factors in ten-thousandths
// applied to cents, rounded half up on the dropped last digit of a product.
#include "engine/tariff_files.h"

#include <cstdint>
#include <optional>

// The number formed by the decimal text of x without its last character (0 when nothing but a
// sign is left), plus 1 when that last digit is 5 to 9. For x >= 0 this is x / 10 rounded half
// up; -25 gives -2 + 1 = -1.
int64_t droppedDigitRound(int64_t x);

// The largest whole number not above factor * value / 1000, as a 64-bit integer; nullopt when
// it is not finite or too large to be a sensible amount.
std::optional<int64_t> flooredPermille(double factor, int64_t value);

// value * factor / 10000 rounded to a cent by the dropped-digit rule; nullopt when the result
// does not fit a 32-bit cell.
std::optional<int32_t> scaledCell(double factor, int32_t value);

// A 64-bit result as a 32-bit cell; nullopt when it does not fit.
std::optional<int32_t> cellValue(int64_t value);

// Scales the minimum charges (1, 22..25) and then the class rates (rows 2..10, columns 1..18)
// by factor. Cells holding the no-rate marker keep it. False when a cell would not fit 32 bits
// (the cells before it are already scaled).
bool scaleRateTable(double factor, RateTable& table);

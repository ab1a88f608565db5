/*
 * Rewrites a lane's rate table in place, or leaves it untouched when the profile does not qualify.
 */
#include "engine/built_in_discounts.h"

#include "platform/numbers.h"

#include <optional>

bool BuildDiscountsIntoRates(RateTable& rates, const ProfileRecord& profile, bool singleLine) {
  if (profile.DiscountsApply != "R") return false;
  const std::array<int32_t, 11>& percents = singleLine ? profile.SingleLine : profile.JointLine;
  for (int i = 1; i <= 10; ++i) {
    for (int j = 1; j <= 25; ++j) {
      const int32_t cell = rates.at(i, j);
      if (cell == kNoRate) continue;
      // Percents are in hundredths: 1250 means 12.5 %, so a cell of 10000 becomes 8750.
      const double discounted = double(cell) - double(cell) * (double(percents[i]) / 10000.0);
      const std::optional<int32_t> value = platform::toInt32(platform::roundHalfEven(discounted));
      // Without a 32-bit result the cell keeps its undiscounted rate.
      if (value) rates.at(i, j) = *value;
    }
  }
  return true;
}

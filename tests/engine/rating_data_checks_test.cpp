// The values a rating refuses: discounts outside 0 to 100 % of the set the rating takes off, and
// the bounds of each check. The window's tests show the messages in a rating.
#include "engine/rating_data_checks.h"

#include <gtest/gtest.h>

namespace {

TEST(DiscountProblem, OnlyADiscountOutsideItsRangeInTheSetTakenOffIsRefused) {
  const DiscountSource profileFile{"Profiles.dat", "of profile ACME", false};
  const DiscountSource laneFile{"ACME.lan", "for 10001 to 30303", true};
  struct Case {
    const char* apply;
    int slot;
    int32_t percent;  // hundredths, put into the single-line set
    bool singleLine;
    const DiscountSource& source;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {"C", 2, 0, true, profileFile, ""},
      {"C", 2, 10000, true, profileFile, ""},
      {"C", 2, -1, true, profileFile, "Profiles.dat: discount -.01 % of profile ACME is not valid"},
      {"R", 10, 10001, true, profileFile, "Profiles.dat: discount 100.01 % of profile ACME is not valid"},
      {"R", 1, 15000, true, laneFile, "ACME.lan: discount 150 % for 10001 to 30303 is not valid"},
      {"C", 0, -500, true, profileFile, ""},     // slot 0 is never taken off
      {"C", 2, -500, false, profileFile, ""},    // the joint-line set is the one taken off
      {"N", 2, -500, true, profileFile, ""},     // discounts that do not apply change no price
  };
  for (const Case& c : cases) {
    ProfileRecord profile;
    profile.DiscountsApply = c.apply;
    profile.SingleLine[c.slot] = c.percent;
    EXPECT_EQ(discountProblem(profile, c.singleLine, c.source), QString::fromLatin1(c.message))
        << c.apply << " " << c.slot << " " << c.percent;
  }
}

}  // namespace

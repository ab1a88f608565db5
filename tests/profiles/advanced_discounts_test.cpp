// The advanced discount grid's logic: the discount and AMC checks and for whom it was opened.
#include "profiles/advanced_discounts.h"

#include <gtest/gtest.h>

namespace {

// The two checks share their rules and differ in the upper limit: a discount goes up to 99, so
// "99.00" passes and "99.01" fails, while an AMC goes up to 99999. An empty text and the exact
// word "VAR" pass both; blanks are not trimmed.
TEST(AdvancedDiscountChecksTest, DiscountAndAmcTexts) {
  struct Case {
    const char* text;
    bool discount;
    bool amc;
  };
  const Case cases[] = {
      {"VAR", true, true},    {"", true, true},       {"99", true, true},       {"99.00", true, true},
      {"99.01", false, true}, {"99.5", false, true},  {"0", true, true},        {".5", true, true},
      {"99999", false, true}, {"100000", false, false}, {"var", false, false},  {"5%", false, false},
      {"-5", false, false},   {"1,000", false, false}, {"1.2.3", false, false}, {" 5", false, false},
      {"5 ", false, false},   {"VAR ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDiscountPercent(c.text), c.discount) << c.text;
    EXPECT_EQ(IsValidAmcAmount(c.text), c.amc) << c.text;
  }
}

TEST(AdvancedDiscountStateTest, CallerAndLastBox) {
  EXPECT_EQ(AdvancedDiscountCaller("GET", "PROFILE"), "");
  EXPECT_EQ(AdvancedDiscountCaller("PUT", "RATING"), "RATING");
  // The command is matched by case, so "put" stores nothing and "RATING" stays.
  EXPECT_EQ(AdvancedDiscountCaller("put", "PROFILE"), "RATING");
  // Zero reads the remembered box without changing it, so these calls depend on their order.
  EXPECT_EQ(LastDiscountBox(0), 0);
  EXPECT_EQ(LastDiscountBox(13), 13);
  EXPECT_EQ(LastDiscountBox(0), 13);
}

}  // namespace

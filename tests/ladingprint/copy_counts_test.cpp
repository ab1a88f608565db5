/*
 * Checks how typed text becomes a number of copies and how the spin buttons change it, for bills
 * and labels side by side.
 */
#include "ladingprint/copy_counts.h"

#include <gtest/gtest.h>

TEST(CopyCounts, WhatTheCopiesBoxesAccept) {
  const struct {
    const char* typed;
    int bill;   // -1: refused
    int label;  // -1: refused
  } cases[] = {
      {"1", 1, 1},     {"3", 3, 3},     {"999", 999, 999}, {"2.5", 2, 2},   {"3.5", 4, 4},    {" 7 copies", 7, 7},
      {"0", -1, 0},    {"", -1, 0},     {"abc", -1, 0},    {"0.4", -1, 0},  {"1000", -1, -1}, {"999.5", -1, -1},
      {"-1", -1, -1},  {"40000", -1, -1}, {"1e300", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4, while 999.5 becomes 1000
    // and is refused.
    EXPECT_EQ(billCopies(c.typed).value_or(-1), c.bill);
    EXPECT_EQ(labelCopies(c.typed).value_or(-1), c.label);
  }
  EXPECT_STREQ(kBillCopiesMessage, "Enter a number of copies from 1 to 999.");
}

TEST(CopyCounts, SpinButtons) {
  const struct {
    const char* text;
    int step;
    const char* bill;
    const char* label;
  } cases[] = {
      {"1", -1, "1", "1"},     {"2", -1, "1", "1"},      {"1", +1, "2", "2"},   {"2.5", +1, "4", "3.5"},
      {"2.5", -1, "2", "1.5"}, {"0", -1, "1", "0"},      {"abc", -1, "1", "abc"}, {"abc", +1, "1", "1"},
      {"999", +1, "999", "999"}, {"99", +1, "100", "99"}, {"5000", -1, "999", "4999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.step > 0 ? " up" : " down"));
    // The step comes before the rounding: 2.5 up is 3.5, which gives 4.
    EXPECT_EQ(spinBillCopies(c.text, c.step), c.bill);
    // Labels keep the fraction, and stepping up stops at 99 without lowering a larger number.
    EXPECT_EQ(spinLabelCopies(c.text, c.step), c.label);
  }
}

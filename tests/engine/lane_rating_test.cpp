// The AMC table's amount for a pair, as the lane rating of both programs reads it. That both programs
// rate alike is shown in tests/apps/both_programs_rating_test.cpp.
#include "engine/lane_rating.h"

#include "engine/startup_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows given in the file's order: the first row holding the pair's prefixes wins.
TEST(AmcTableAmount, TheDirectAmountOrTheFirstRowHoldingThePairOrTheDefault) {
  StartupTables tables;
  tables.AmcDirectAmount = 6500;
  tables.AmcDefaultAmount = 8500;
  tables.AmcOriginLow = {100, 100, 750};
  tables.AmcOriginHigh = {109, 199, 759};
  tables.AmcDestLow = {300, 300, 600};
  tables.AmcDestHigh = {309, 399, 609};
  tables.AmcAmount = {7500, 7000, 9000};
  tables.AmcRowCount = 3;
  setStartupTables(tables);
  const struct {
    const char* origin;
    const char* dest;
    bool direct;
    int32_t amount;
  } cases[] = {
      {"10001", "30303", true, 6500},    // direct, whatever rows match
      {"10001", "30303", false, 7500},   // rows 1 and 2 both hold it
      {"10999", "30999", false, 7500},   // the bounds belong to the row
      {"11001", "39999", false, 7000},   // row 2 only
      {"75201", "60601", false, 9000},   // row 3
      {"60601", "75201", false, 8500},   // the rows are not turned round
      {"K7L1A1", "30303", false, 8500},  // a Canadian code's prefix is 0
      {"10", "303", false, 8500},        // a prefix of two digits is 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " " + c.dest);
    EXPECT_EQ(AmcTableAmount(c.origin, c.dest, c.direct), c.amount);
  }
  // A row beyond the count is not one.
  tables.AmcRowCount = 2;
  setStartupTables(tables);
  EXPECT_EQ(AmcTableAmount("75201", "60601", false), 8500);
}

}  // namespace

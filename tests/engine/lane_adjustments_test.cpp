#include "engine/lane_adjustments.h"

#include "engine/tariff_scaling.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

TEST(DroppedDigitRound, DropsTheLastDigitAndRoundsOnIt) {
  const std::pair<int64_t, int64_t> cases[] = {
      {12957, 1296}, {12954, 1295}, {5, 1}, {4, 0}, {0, 0}, {-25, -1}, {-24, -2}, {-5, 1}, {30862, 3086},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(droppedDigitRound(x), expected) << x;
}

// The floor of factor x value / 1000, below zero too, and nothing for amounts beyond 1e17.
TEST(FlooredPermille, FloorsTowardsMinusInfinity) {
  struct Case {
    double factor;
    int64_t value;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {500, 1234, 617},           // 617.0 exactly
      {333, 1000, 333},
      {333, 1001, 333},           // 333.333
      {999, 1001, 999},           // 999.999
      {-333, 1001, -334},         // -333.333
      {500, -1235, -618},         // -617.5
      {-500, 1000, -500},         // whole below zero stays
      {0, 123456, 0},
      {1000, 100000000000000000, 100000000000000000},  // 1e17 itself is kept
      {1000, 100000000000000016, std::nullopt},        // the next double above it is not
      {1e7, 100000000000000, std::nullopt},             // 1e18
      {-1e7, 100000000000000, std::nullopt},
      {std::numeric_limits<double>::infinity(), 1, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(flooredPermille(c.factor, c.value), c.expected) << c.factor << " " << c.value;
}

// The integer form agrees with the floating rule for every whole factor it takes, at the ends
// of both ranges and on each side of a multiple of 1000; other factors are left to the rule.
TEST(FlooredPermille, IntegerFormAgreesWithTheRule) {
  const int64_t factors[] = {0, 1, 7, 999, 1000, 1001, 10250, 333333, 1048575, 1048576};
  const int32_t values[] = {0,         1,         999,       1000,      1001,       123456789,
                            999999999, 2147482999, 2147483000, 2147483647, std::numeric_limits<int32_t>::min()};
  for (int64_t f : factors) {
    for (int64_t factor : {f, -f}) {
      ASSERT_EQ(wholePermilleFactor(double(factor)), factor);
      for (int32_t v : values) {
        for (int32_t value : {v, v == std::numeric_limits<int32_t>::min() ? v : -v}) {
          EXPECT_EQ(flooredPermilleWhole(factor, value), flooredPermille(double(factor), value))
              << factor << " " << value;
        }
      }
    }
  }
  for (double other : {0.5, -2.25, 1048577.0, -1048577.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(wholePermilleFactor(other), std::nullopt) << other;
  }
}

// The one-division form against the two steps it replaces: every product from -2.2 million to
// 2.2 million (each last four digits many times over) and products near the largest and smallest a
// 32-bit value and a factor of 2^20 give.
TEST(RoundedPermilleWhole, AgreesWithFloorThenDroppedDigit) {
  auto twoSteps = [](int64_t factor, int32_t value) { return droppedDigitRound(flooredPermilleWhole(factor, value)); };
  // Worked by hand: floor(p / 1000), then the text rule on its last digit.
  const std::pair<int32_t, int64_t> worked[] = {
      {129574, 13}, {124999, 12}, {-25000, -1}, {-24001, -1}, {-24000, -2}, {-5000, 1}, {-4001, 1}, {-4000, 0}, {-1, 0},
  };
  for (const auto& [p, expected] : worked) EXPECT_EQ(roundedPermilleWhole(1, p), expected) << p;
  for (int32_t value = -2200000; value <= 2200000; ++value) {
    ASSERT_EQ(roundedPermilleWhole(1, value), twoSteps(1, value)) << value;
  }
  const int64_t factors[] = {1, 7, 999, 1000, 1001, 10250, 333333, 1048575, 1048576};
  for (int64_t f : factors) {
    for (int64_t factor : {f, -f}) {
      for (int32_t base : {0, 5000, 123456789, 2147470000, -2147470000}) {
        for (int32_t step = -12000; step <= 12000; ++step) {
          const int32_t value = int32_t(int64_t(base) + step);
          ASSERT_EQ(roundedPermilleWhole(factor, value), twoSteps(factor, value)) << factor << " " << value;
        }
      }
      for (int32_t value : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(roundedPermilleWhole(factor, value), twoSteps(factor, value)) << factor << " " << value;
      }
    }
  }
}

// A factor stored as an integer takes the same answers as the same factor given as a double, and a
// result that does not fit leaves the cell as it was.
TEST(ScaledCell, IntegerFactorAgreesWithTheDoubleFactor) {
  const int32_t factors[] = {0, 1, 9999, 10000, 10250, 1048576, 1048577, 2000000000, -1048577, -10250};
  const int32_t values[] = {0, 1, 4, 5, 995, 12345, 999999, 2147483647, -1, -12345, std::numeric_limits<int32_t>::min()};
  for (int32_t factor : factors) {
    for (int32_t value : values) {
      int32_t cell = -7;
      const std::optional<int32_t> expected = scaledCell(double(factor), value);
      EXPECT_EQ(setScaledCell(cell, factor, value), expected.has_value()) << factor << " " << value;
      EXPECT_EQ(cell, expected.value_or(-7)) << factor << " " << value;
    }
  }
}

TEST(AdjustCell, Methods) {
  struct Case {
    int16_t method;
    int32_t value;
    int32_t cell;
    int32_t expected;
  };
  const Case cases[] = {
      {2, 500, 1234, 1296},   // x = 617, raise 61 + 1
      {3, 500, 1234, 1172},   // lower 61 + 1
      {3, 500, 1000, 950},    // x = 500, last digit 0
      {0, -150, 1234, 1084},  // any other method adds
      {7, 25, 1000, 1025},
      {2, 0, 1234, 1234},
      {3, 0, 1234, 1234},
      {0, 500, kNoRate, kNoRate},  // the no-rate marker stays the marker
      {2, 500, kNoRate, kNoRate},
      {2, 2000000, 1000, 201000},  // a percentage beyond 2^20: x = 2000000, raise 200000
      {3, 2000000, 1000, -199000},
  };
  for (const Case& c : cases) {
    int32_t cell = c.cell;
    ASSERT_TRUE(adjustCell(cell, {c.value, c.method})) << c.method << " " << c.value << " " << c.cell;
    EXPECT_EQ(cell, c.expected) << c.method << " " << c.value << " " << c.cell;
  }
  int32_t big = 2000000000;
  EXPECT_FALSE(adjustCell(big, {2000000000, 0}));
  EXPECT_FALSE(adjustCell(big, {100000, 2}));
  EXPECT_EQ(big, 2000000000);
}

TEST(LaneAdjustMapRecord, SixDigitsOfTheTwoPrefixes) {
  EXPECT_EQ(laneAdjustMapRecord("02134", "90210"), 21902);
  EXPECT_EQ(laneAdjustMapRecord("2134", "90210"), 21902);  // padded on the left to five
  EXPECT_EQ(laneAdjustMapRecord("10001", "60601"), 100606);
  EXPECT_EQ(laneAdjustMapRecord("00012", "00099"), 0);
}

class LaneAdjustmentFiles : public ::testing::Test {
protected:
  void SetUp() override {
    folder.build("@laneadjust T.AE\n"
                 "record 1\nmin add 100\nrates add 10\n"
                 "record 2\nmin raise 1000\ncell 2 1 lower 500\ncell 10 18 add -7\ncell 2 19 add 999\n"
                 "record 3\nmin add 3\n");
    table = RateTable();
    table.at(1, 22) = 5000;
    table.at(1, 23) = 6000;
    for (int r = 2; r <= 10; ++r) {
      for (int c = 1; c <= 19; ++c) table.at(r, c) = 1000;
    }
  }
  ProgramFolder folder;
  RateTable table;
};

TEST_F(LaneAdjustmentFiles, RecordAdjustsMinimumAndClassRatesOnly) {
  ASSERT_EQ(ApplyLaneAdjustment("T.AE", 2, table), "0");
  EXPECT_EQ(table.at(1, 22), 5500);
  EXPECT_EQ(table.at(1, 23), 6000);
  EXPECT_EQ(table.at(2, 1), 950);
  EXPECT_EQ(table.at(10, 18), 993);
  EXPECT_EQ(table.at(3, 1), 1000);
  EXPECT_EQ(table.at(2, 19), 1000);  // column 19 is not a class rate
}

TEST_F(LaneAdjustmentFiles, RecordsCompound) {
  ASSERT_EQ(ApplyLaneAdjustment("T.AE", 1, table), "0");
  ASSERT_EQ(ApplyLaneAdjustment("T.AE", 2, table), "0");
  EXPECT_EQ(table.at(1, 22), 5610);  // 5100 raised 10 %
  EXPECT_EQ(table.at(2, 1), 959);    // 1010 lowered 5 %: x = 505, so 51 off
}

TEST_F(LaneAdjustmentFiles, MissingFileOrRecord) {
  EXPECT_EQ(ApplyLaneAdjustment("T.AE", 4, table), "05");
  EXPECT_EQ(ApplyLaneAdjustment("T.AE", 0, table), "05");
  EXPECT_EQ(ApplyLaneAdjustment("T.AE", -1, table), "05");
  EXPECT_EQ(ApplyLaneAdjustment("U.AE", 1, table), "06");
  EXPECT_EQ(table.at(1, 22), 5000);
}

TEST_F(LaneAdjustmentFiles, MapAppliesTheRecordOfThePrefixPairWhenWhole) {
  folder.build("@laneadjustmap T.LA\n100 600-606 = 3\n606 100 = 0\n");
  EXPECT_EQ(ApplyZip3PairAdjustment("T.LA", "T.AE", "10001", "60601", table), "0");
  EXPECT_EQ(table.at(1, 22), 5003);
  EXPECT_EQ(ApplyZip3PairAdjustment("T.LA", "T.AE", "60601", "10001", table), "0");  // map byte 0
  EXPECT_EQ(ApplyZip3PairAdjustment("T.LA", "T.AE", "00012", "00099", table), "0");  // no record 0
  EXPECT_EQ(ApplyZip3PairAdjustment("NONE.LA", "T.AE", "10001", "60601", table), "0");
  EXPECT_EQ(table.at(1, 22), 5003);
  // The adjustment file missing while the map names a record.
  EXPECT_EQ(ApplyZip3PairAdjustment("T.LA", "NONE.AE", "10001", "60601", table), "06");

  // A shorter map was cut short and a longer one had bytes added: either moves or loses the
  // adjustments of the pairs, so no pair is rated from it and the map is named.
  for (const char* size : {"999998", "1000000"}) {
    SCOPED_TRACE(size);
    folder.build(QByteArray("@laneadjustmap T.LA\nsize = ") + size + "\n100 600-606 = 3\n");
    clearDamagedTariffFile();
    EXPECT_EQ(ApplyZip3PairAdjustment("T.LA", "T.AE", "10001", "60601", table), "05");
    EXPECT_EQ(damagedTariffFile(), "T.LA");
    EXPECT_EQ(table.at(1, 22), 5003);
  }
}

TEST(AdjustedFamily, FirstThreeLettersInAnyCase) {
  for (const char* name : {"QOB001ER.261", "xru001ER.261", "Wdk", "YMF", "KEQ"}) EXPECT_TRUE(isAdjustedFamily(name)) << name;
  for (const char* name : {"JEV001ER.261", "ZUV", "QO", "ABC"}) EXPECT_FALSE(isAdjustedFamily(name)) << name;
}

}  // namespace

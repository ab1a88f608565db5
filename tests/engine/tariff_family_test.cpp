/*
 * Checks the stage that alters a lane's rate table according to its tariff family, rate base, ZIPs
 * and date. The family is set through the letters that begin the lane's base-rate file name.
 * ApplyTariffFamilyRules changes the table in place and returns a code, "0" for success. Where
 * several rules apply, the order shows in the results: the minimum is raised first, point
 * adjustments are added next, and a percentage surcharge scales the sum last.
 */
#include "engine/tariff_family.h"

#include "tests/support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Factors count in ten-thousandths, so 12000 is 120 %. Dates are compared as plain integers
// without a calendar check: 800100 still falls in the 12000 span, and 991232, one past the last
// span, drops to 11200.
TEST(DateSurchargeFactor, Boundaries) {
  const std::pair<int, int> cases[] = {
      {100, 11200},    {101, 11500},    {30727, 11500},  {30728, 12000},  {70315, 12000},  {800100, 12000},
      {800101, 11200}, {981031, 11200}, {981101, 11500}, {991231, 11500}, {991232, 11200},
  };
  for (const auto& [date, factor] : cases) EXPECT_EQ(dateSurchargeFactor(date), factor) << date;
}

TEST(DateSurcharge, FactorChosenByTheDateCodeReadAsANumber) {
  // The tariff's date code YYMMDD, leading zero and all, through the whole family stage: a
  // destination of 320 to 349 on a lane of rate base 70000, no adjustments.
  const std::pair<const char*, int32_t> cases[] = {
      {"000101", 1150}, {"030727", 1150}, {"030728", 1200}, {"070315", 1200}, {"800101", 1120},
      {"981031", 1120}, {"981101", 1150}, {"991231", 1150}, {"000100", 1120},
  };
  for (const auto& [dateCode, expected] : cases) {
    BaseRateLane lane;
    lane.brFileName = "ABC001BR.261";
    lane.originZip = "60601";
    lane.destZip = "34999";
    lane.dateCode = dateCode;
    RateTable table;
    // With 1000 in the cell the result shows the factor directly: 1000 x 11500 / 10000 = 1150.
    table.at(2, 1) = 1000;
    ASSERT_EQ(ApplyTariffFamilyRules(lane, 70000, table), "0") << dateCode;
    EXPECT_EQ(table.at(2, 1), expected) << dateCode;
  }
}

// The three cells each show a different mix of rules: the minimum can be raised, adjusted and
// surcharged, the rate adjusted and surcharged, and the last minimum only surcharged.
struct Cells {
  int32_t minimum;  // (1, 22)
  int32_t rate;     // (2, 1)
  int32_t last;     // (1, 25)
};

class TariffFamilyRules : public ::testing::Test {
protected:
  void SetUp() override {
    // The two records add different amounts, so a result tells which of them were applied.
    folder.build("@laneadjust F.AE\nrecord 1\nmin add 100\nrates add 10\nrecord 2\nmin add 1000\nrates add 1\n");
  }
  // Runs one lane on a fresh table, so no case builds on another's changes. By default both
  // adjustments are due, record 1 for the origin and record 2 for the destination; out is filled
  // whatever the code, so a failed run can be inspected too.
  QByteArray apply(const QByteArray& family, int32_t rateBase, int step2, const QByteArray& origin, const QByteArray& dest,
                   Cells& out, int16_t originAdjust = 1, int16_t destAdjust = 2) {
    BaseRateLane lane;
    lane.brFileName = family + "001BR.261";
    lane.aeFileName = "F.AE";
    lane.originZip = origin;
    lane.destZip = dest;
    lane.dateCode = "070315";
    lane.rateBaseStep2Sum = step2;
    lane.originAdjustRecord = originAdjust;
    lane.destAdjustRecord = destAdjust;
    RateTable table;
    // Four different minimums, so a raised first one shows its source: 6200 is the second, 7000
    // the third.
    table.at(1, 22) = 5000;
    table.at(1, 23) = 6200;
    table.at(1, 24) = 7000;
    table.at(1, 25) = 8000;
    table.at(2, 1) = 1000;
    table.at(2, 0) = 3000;
    table.at(2, 22) = 4000;
    const QByteArray code = ApplyTariffFamilyRules(lane, rateBase, table);
    out = {table.at(1, 22), table.at(2, 1), table.at(1, 25)};
    EXPECT_EQ(table.at(2, 0), 3000);   // never scaled
    EXPECT_EQ(table.at(2, 22), 4000);
    return code;
  }
  ProgramFolder folder;
};

// Worked for ABC at 70000 to 33101: the minimum is (5000 + 100 + 1000) x 1.2 = 7320, the rate
// (1000 + 10 + 1) x 1.2 = 1213.2, stored as 1213, and the last minimum, which is not adjusted,
// 8000 x 1.2 = 9600.
TEST_F(TariffFamilyRules, ByFamilyAndRateBase) {
  // Adjustment record 1 adds 100 / 10, record 2 adds 1000 / 1: with both, 5000 -> 6100 and
  // 1000 -> 1011. Surcharges: 12000 for destination 331 at date 070315, 11200 for 100 and 205.
  struct Case {
    const char* family;
    int32_t rateBase;
    int step2;
    const char* origin;
    const char* dest;
    Cells expected;
  };
  // Letter case matters differently by rule: "keq" loses KEQ's exemption from the first raise but
  // still gets its adjustments and no surcharge, while "zuv" is treated like ABC. Neighbouring
  // values fix the edges, such as rate base 60039 against 60040, or destination prefix 119 against
  // 120.
  const Case cases[] = {
      {"JEV", 20000, 3, "60601", "49855", {5000, 1000, 8000}},  // skipped entirely
      {"QOB", 20000, 3, "60601", "49855", {8100, 1011, 8000}},  // 6200, then 7000, then + 1100
      {"KEQ", 20000, 3, "60601", "75201", {6100, 1011, 8000}},  // exact KEQ: no first raise
      {"keq", 20000, 3, "60601", "75201", {7300, 1011, 8000}},  // raised to 6200, still adjusted
      {"ABC", 20000, 3, "60601", "75201", {6200, 1000, 8000}},  // raise only
      {"ABC", 20000, 0, "49701", "75201", {7000, 1000, 8000}},  // origin 497: the third minimum
      {"ABC", 10004, 3, "60601", "75201", {5000, 1000, 8000}},
      {"ABC", 41400, 3, "60601", "75201", {6200, 1000, 8000}},
      {"ABC", 70000, 0, "60601", "33101", {7320, 1213, 9600}},  // adjusted, then 120 %
      {"ABC", 70000, 0, "60601", "10001", {6832, 1132, 8960}},  // adjusted, then 112 %
      {"ABC", 60040, 0, "60601", "11999", {6832, 1132, 8960}},
      {"ABC", 120040, 0, "60601", "20500", {6832, 1132, 8960}},
      {"ABC", 153000, 0, "60601", "32000", {7320, 1213, 9600}},
      {"ABC", 70000, 0, "60601", "31901", {6100, 1011, 8000}},  // 319: no surcharge
      {"ABC", 70000, 0, "60601", "35001", {6100, 1011, 8000}},
      {"ABC", 70000, 0, "60601", "12001", {6100, 1011, 8000}},  // 120
      {"ABC", 70000, 0, "60601", "20601", {6100, 1011, 8000}},  // 206
      {"ZUV", 70000, 0, "60601", "33101", {5000, 1000, 8000}},
      {"FYX", 70000, 0, "60601", "33101", {5000, 1000, 8000}},
      {"zuv", 70000, 0, "60601", "33101", {7320, 1213, 9600}},  // exact test: not ZUV
      {"KEQ", 70000, 0, "60601", "33101", {6100, 1011, 8000}},  // adjusted, no surcharge
      {"keq", 70000, 0, "60601", "10001", {6100, 1011, 8000}},
      {"QOB", 5500, 0, "60601", "33101", {6100, 1011, 8000}},   // other rate bases: five families
      {"ABC", 5500, 0, "60601", "33101", {5000, 1000, 8000}},
      {"ABC", 60039, 0, "60601", "10001", {5000, 1000, 8000}},
      {"ABC", 83001, 0, "60601", "10001", {5000, 1000, 8000}},
  };
  for (const Case& c : cases) {
    Cells cells{};
    ASSERT_EQ(apply(c.family, c.rateBase, c.step2, c.origin, c.dest, cells), "0") << c.family << " " << c.rateBase;
    EXPECT_EQ(cells.minimum, c.expected.minimum) << c.family << " " << c.rateBase << " " << c.dest;
    EXPECT_EQ(cells.rate, c.expected.rate) << c.family << " " << c.rateBase << " " << c.dest;
    EXPECT_EQ(cells.last, c.expected.last) << c.family << " " << c.rateBase << " " << c.dest;
  }
}

TEST_F(TariffFamilyRules, MissingAdjustmentFileOnlyMattersWhenAnAdjustmentIsDue) {
  QFile::remove(folder.filePath("F.AE"));
  Cells cells{};
  EXPECT_EQ(apply("ABC", 70000, 0, "60601", "33101", cells), "06");
  EXPECT_EQ(cells.minimum, 5000);  // stopped before the surcharge
  // Record number 0 means no adjustment is due, so the missing file is not needed and the
  // surcharge is reached: 5000 x 1.2 = 6000.
  EXPECT_EQ(apply("ABC", 70000, 0, "60601", "33101", cells, 0, 0), "0");
  EXPECT_EQ(cells.minimum, 6000);
}

}  // namespace

/*
 * Writes small tariff files into a program folder from text descriptions, reads lanes from them
 * with ReadBaseRates and checks the returned code, the rate base and the cells of the rate table.
 * The table is filled with a marker beforehand, so a cell the reader leaves alone can be told from
 * one it writes. A reference fill works out class rates cell by cell, and fillClassRates has to
 * agree with it on random tables. The last tests share a fixture whose lanes lie around the rate
 * base limits, and add minimum charge and adjustment files to it.
 */
#include "engine/base_rates.h"

#include "engine/min_charge_tables.h"
#include "engine/tariff_scaling.h"
#include "tests/engine/tariff_fixtures.h"
#include "tests/support/program_folder.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The ZIPs matter to the adjustment map tests: their first three digits, 100 and 606, are the key
// written there. The names are set whether or not the files exist, so a test decides by what it
// builds which lookups can succeed.
BaseRateLane laneOf(int32_t laneNumber, const QByteArray& tariff = "ABC001") {
  BaseRateLane lane;
  lane.brFileName = tariff + "BR.261";
  lane.mcFileName = tariff + "MC.261";
  lane.aeFileName = tariff + "AE.261";
  lane.laFileName = tariff + "LA.261";
  lane.cmFileName = tariff + "CM.261";
  lane.originZip = "10001";
  lane.destZip = "60601";
  lane.dateCode = "260105";
  lane.laneNumber = laneNumber;
  return lane;
}

// A class rate is base x factor / 10000 in two steps: divided by 1000 with the fraction dropped,
// then by 10 rounded half up, so 1000 x 12345 gives 12345 and then 1235. Column 0 holds the group
// base values, and groups 1 to 9 lie in rows 2 to 10.
TEST(ReadBaseRates, ClassRatesFromGroupBaseValuesAndFactors) {
  ProgramFolder folder;
  folder.build("@baserates ABC001BR.261\n"
               "record 1200 table 1 min 100 200 300 400 groups 2500 2500 2500 2500 2500 1000 1000 1000 9999999\n"
               "table 1\n"
               "class 1 10000 10000 10000 10000 10000 10000 10000 10000 10000\n"
               "class 2 12345 12345 12345 12345 12345 12345 12345 12345 12345\n"
               "class 3 9999 9999 9999 9999 9999 9999 9999 9999 9999\n"
               "class 4 0 10000 10000 10000 0 10000 10000 10000 10000\n"
               "class 5-18 10000 10000 10000 10000 10000 10000 10000 10000 10000\n");
  RateTable table = filledTable(-1);
  // Group 1 lies in row 2, so its factor 0 copies from row 1, which the reader takes as the caller
  // left it. A value unlike the filler shows that the copy came from there.
  table.at(1, 4) = 4321;
  int32_t rateBase = 0;
  ASSERT_EQ(ReadBaseRates(laneOf(1), rateBase, table), "0");
  EXPECT_EQ(rateBase, 1200);
  EXPECT_EQ(table.at(1, 22), 100);
  EXPECT_EQ(table.at(1, 25), 400);
  EXPECT_EQ(table.at(2, 0), 2500);
  EXPECT_EQ(table.at(7, 0), 1000);
  EXPECT_EQ(table.at(2, 1), 2500);
  EXPECT_EQ(table.at(2, 2), 3086);  // 30862.5 -> 30862 -> 3086
  EXPECT_EQ(table.at(2, 3), 2500);  // 24997.5 -> 24997 -> 2500
  EXPECT_EQ(table.at(7, 2), 1235);  // 12345 -> 1235
  EXPECT_EQ(table.at(2, 4), 4321);  // factor 0 in group 1 takes the caller's row-1 cell
  EXPECT_EQ(table.at(6, 4), 2500);  // factor 0 in group 5 takes group 4's rate
  EXPECT_EQ(table.at(7, 4), 1000);
  EXPECT_EQ(table.at(10, 1), 9999999);  // a group without rates keeps the marker
  EXPECT_EQ(table.at(2, 22), -1);
  EXPECT_EQ(table.at(1, 4), 4321);
  // The test itself set this cell, so it goes back to the filler before the check for changed
  // cells.
  table.at(1, 4) = -1;
  EXPECT_TRUE(othersUntouched(table, -1));
}

// The class rates, cell by cell by the scaling rule, as a reference for the quicker fill.
bool classRatesCellByCell(const std::array<int32_t, 9>& bases, const ClassFactorTable& factors, RateTable& table) {
  // Rows must run downwards within a column, since a factor of 0 copies the cell above, which has
  // to hold its final value by then. Finishing one column before the next also fixes which cells
  // are already written when a rate overflows.
  for (int column = 1; column <= 18; ++column) {
    for (int row = 2; row <= 10; ++row) {
      const int32_t factor = factors.GroupFactors[column - 1][row - 2];
      int32_t& cell = table.at(row, column);
      // The zero factor is tested before the missing base, so a group without rates still takes
      // the rate of the row above when its factor is 0.
      if (factor == 0) cell = table.at(row - 1, column);
      else if (bases[row - 2] == kNoRate) cell = kNoRate;
      else if (!setScaledCell(cell, factor, bases[row - 2])) return false;
    }
  }
  return true;
}

// The fill gives the cell-by-cell rule's cells and answer on tables of every kind: the usual ones,
// and those with a group without rates, negative values, factors too large for whole-number work,
// and rates that overflow part way through (the cells before the failing one written).
TEST(ReadBaseRates, ClassRatesAsCellByCell) {
  // The fixed seed makes a failing round repeatable with the same standard library; another
  // library may turn the same random numbers into different picks.
  std::mt19937 random(20261213);
  const auto pick = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  struct Kind {
    const char* what;
    int32_t factorLow, factorHigh, baseLow, baseHigh;
    int32_t special;  // put into one base or factor now and then; 0 for none
    bool inFactor;
  };
  // At the whole-number limit the largest rate is 20000000 x 1048576 / 10000 = 2097152000, still
  // within int32_t, so that kind tries big factors without overflow. The overflowing kinds let the
  // base reach 2147483647, where a factor above 10000 is already too much.
  const Kind kinds[] = {
      {"usual", 0, 30000, 0, 500000, 0, false},
      {"whole-number limit", 1048570, 1048576, 0, 20000000, 0, false},
      {"a group without rates", 0, 30000, 0, 500000, kNoRate, false},
      {"negative bases", 0, 30000, -500000, 500000, 0, false},
      {"negative factors", -30000, 30000, 0, 500000, 0, false},
      {"factor beyond the limit", 0, 30000, 0, 500000, 1048577, true},
      {"overflowing rates", 0, 1048576, 0, 2147483647, 0, false},
      {"overflowing negative rates", -1048576, 0, 0, 2147483647, 0, false},
  };
  for (const Kind& kind : kinds) {
    for (int round = 0; round < 300; ++round) {
      SCOPED_TRACE(std::string(kind.what) + ", round " + std::to_string(round));
      std::array<int32_t, 9> bases{};
      ClassFactorTable factors;
      for (int32_t& base : bases) base = pick(kind.baseLow, kind.baseHigh);
      for (auto& row : factors.GroupFactors) {
        // Both ends of pick are included, so about one factor in five is forced to 0, which keeps
        // the copying from the row above well tried.
        for (int32_t& factor : row) factor = pick(0, 4) == 0 ? 0 : pick(kind.factorLow, kind.factorHigh);
      }
      if (kind.special != 0 && pick(0, 1) == 1) {
        if (kind.inFactor) factors.GroupFactors[pick(0, 17)][pick(0, 8)] = kind.special;
        else bases[pick(0, 8)] = kind.special;
      }
      // Row 1 gets random values because a factor of 0 in row 2 copies them. The second table is
      // copied after that, so both fills start from the same cells.
      RateTable expected = filledTable(-7);
      for (int column = 1; column <= 18; ++column) expected.at(1, column) = pick(0, 9999);
      RateTable table = expected;
      const bool expectedOk = classRatesCellByCell(bases, factors, expected);
      ASSERT_EQ(fillClassRates(bases, factors, table), expectedOk);
      // The whole table is compared even when both fills answered false, which holds them to the
      // same cells written before the stop.
      ASSERT_EQ(table.cell, expected.cell);
    }
  }
}

// Records numbered by their rate base numbers; record i uses factor table i, whose factors are
// i * 10000, and carries its rate base number as its first minimum charge, so the cells show
// which record was taken.
void buildRecords(const ProgramFolder& folder, const QList<int>& numbers) {
  QByteArray description = "@baserates ABC001BR.261\n";
  for (int i = 0; i < numbers.size(); ++i) {
    // One arg call replaces both %1 marks, which is how the rate base number also becomes the
    // first minimum charge. With base values of 1000, the third record, whose factors are 30000,
    // gets class rates of 3000.
    description += QStringLiteral("record %1 table %2 min %1 0 0 0 groups 1000 1000 1000 1000 1000 1000 1000 1000 1000\n")
                       .arg(numbers[i]).arg(i + 1).toLatin1();
  }
  for (int i = 0; i < numbers.size(); ++i) {
    description += QStringLiteral("table %1\nclass 1-18%2\n").arg(i + 1).arg(QStringLiteral(" %1").arg((i + 1) * 10000).repeated(9)).toLatin1();
  }
  folder.build(description);
}

// A rate base number from 7001 to 7618 sets a target of itself plus the first sum less the offset,
// and the search goes forward to the first record at or above it: 7100 + 25 - 10 = 7115. A number
// from 10005 to 41400 is stepped by the second sum. A target at or below the start keeps the
// lane's own record.
TEST(ReadBaseRates, SteppingOnFromTheLanesRecord) {
  struct Case {
    const char* what;
    QList<int> numbers;
    int lane;
    int offset;
    int step1;
    int step2;
    const char* code;
    int rateBase;
    int recordIndex;  // 1-based
  };
  // Both rules can act in one call: 7600 + 1 leads to 10005, which lies in the second range, and
  // 10005 + 3 leads on to 10008.
  const Case cases[] = {
      {"target 7115", {7100, 7110, 7114, 7115, 7200}, 1, 10, 25, 0, "0", 7115, 4},
      {"first number past the target", {7100, 7110, 7116}, 1, 10, 25, 0, "0", 7116, 3},
      {"7618 is stepped", {7618, 7700}, 1, 0, 5, 0, "0", 7700, 2},
      {"7619 is not", {7619, 7700}, 1, 0, 5, 0, "0", 7619, 1},
      {"7001 is stepped", {7001, 7002}, 1, 0, 1, 0, "0", 7002, 2},
      {"7000 is not", {7000, 7002}, 1, 0, 1, 0, "0", 7000, 1},
      {"10005 by the second sum", {10005, 10006, 10010}, 1, 0, 0, 3, "0", 10010, 3},
      {"41400 by the second sum", {41400, 41500}, 1, 0, 0, 1, "0", 41500, 2},
      {"10004 is not", {10004, 10010}, 1, 0, 0, 3, "0", 10004, 1},
      {"41401 is not", {41401, 41500}, 1, 0, 0, 1, "0", 41401, 1},
      {"first rule reaches the second range", {7600, 10005, 10008, 10020}, 1, 0, 1, 3, "0", 10008, 3},
      {"offset equal to the sum", {7100, 7200}, 1, 25, 25, 0, "0", 7100, 1},
      {"target below the start", {7100, 7200}, 1, 30, 25, 0, "0", 7100, 1},
      {"from a later lane record", {5000, 7100, 7120}, 2, 0, 10, 0, "0", 7120, 3},
      {"target never reached", {7100, 7105}, 1, 0, 50, 0, "05", 0, 0},
      {"lane record past the end", {7100}, 2, 0, 0, 0, "05", 0, 0},
      {"lane 0", {7100}, 0, 0, 0, 0, "05", 0, 0},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    buildRecords(folder, c.numbers);
    BaseRateLane lane = laneOf(c.lane);
    lane.pairRateBaseOffset = c.offset;
    lane.rateBaseStep1Sum = c.step1;
    lane.rateBaseStep2Sum = c.step2;
    RateTable table = filledTable(-1);
    int32_t rateBase = 0;
    ASSERT_EQ(ReadBaseRates(lane, rateBase, table), c.code) << c.what;
    if (c.recordIndex == 0) {
      EXPECT_EQ(table.at(2, 0), -1) << c.what;  // nothing written
      continue;
    }
    EXPECT_EQ(rateBase, c.rateBase) << c.what;
    EXPECT_EQ(table.at(1, 22), c.rateBase) << c.what;
    EXPECT_EQ(table.at(2, 1), 1000 * c.recordIndex) << c.what;
  }
}

// The record can be found but names a second factor table where one is built. Its minimum charges
// must not appear either, so the factor table has to be found before they are written.
TEST(ReadBaseRates, FactorTablePastTheEndOfTheFile) {
  ProgramFolder folder;
  folder.build("@baserates ABC001BR.261\n"
               "record 1200 table 2 min 1 2 3 4 groups 1 1 1 1 1 1 1 1 1\n"
               "table 1\nclass 1-18 1 1 1 1 1 1 1 1 1\n");
  RateTable table = filledTable(-1);
  int32_t rateBase = 0;
  EXPECT_EQ(ReadBaseRates(laneOf(1), rateBase, table), "05");
  EXPECT_EQ(table.at(1, 22), -1);
}

// The bytes between the last record and the factor tables are free: a lane of a record reads as
// before, and a lane pointed into the free bytes (or to a record naming a table the file lacks)
// names the file.
TEST(ReadBaseRates, ALanePointedPastTheRecordsNamesTheFile) {
  ProgramFolder folder;
  folder.build("@baserates ABC001BR.261\nfactorstart = 240\n"
               "record 1200 table 1 min 100 200 300 400 groups 2500 2500 2500 2500 2500 1000 1000 1000 1000\n"
               "record 1300 table 2 min 100 200 300 400 groups 2500 2500 2500 2500 2500 1000 1000 1000 1000\n"
               "table 1\nclass 1-18 10000 10000 10000 10000 10000 10000 10000 10000 10000\n");
  const struct {
    int lane;
    const char* code;
    bool named;
  } cases[] = {{1, "0", false}, {2, "05", true}, {3, "05", true}, {4, "05", true}, {5, "05", true}};
  for (const auto& c : cases) {
    // The damaged file's name outlives the call, so it is cleared before each lane; otherwise the
    // name left by one lane could satisfy the check of the next.
    clearDamagedTariffFile();
    RateTable table = filledTable(-1);
    int32_t rateBase = 0;
    EXPECT_EQ(ReadBaseRates(laneOf(c.lane), rateBase, table), c.code) << c.lane;
    EXPECT_EQ(damagedTariffFile(), c.named ? "ABC001BR.261" : "") << c.lane;
    if (!c.named) EXPECT_EQ(table.at(2, 1), 2500);
  }
}

TEST(ReadBaseRates, MissingBaseRateFile) {
  ProgramFolder folder;
  RateTable table = filledTable(-1);
  // Starting at -1 and not 0 makes a reset to zero on the failing path show up.
  int32_t rateBase = -1;
  EXPECT_EQ(ReadBaseRates(laneOf(1), rateBase, table), "06");
  EXPECT_EQ(rateBase, -1);
  EXPECT_EQ(table.at(1, 22), -1);
}

// Lane n reads record n, so lane 2 means rate base 4999 and class rates of 2000. Changing the
// order or number of records in SetUp changes the meaning of the lane numbers in the tests below.
class BaseRatesWithTables : public ::testing::Test {
protected:
  void SetUp() override {
    buildRecords(folder, {1200, 4999, 5000, 7999, 8000, 8999, 9000, 20000});
  }
  QByteArray read(int lane, int minChargeColumn = 0) {
    BaseRateLane args = laneOf(lane);
    args.pairMinChargeColumn = minChargeColumn;
    // The marker is put back before a read, while rateBase keeps its value from the read before.
    table = filledTable(-1);
    return ReadBaseRates(args, rateBase, table);
  }
  ProgramFolder folder;
  RateTable table;
  int32_t rateBase = 0;
};

TEST_F(BaseRatesWithTables, MinChargeTableOnlyBelow5000AndWithAColumn) {
  // No MC table: only the lanes that need it fail, with the record's cells already written.
  EXPECT_EQ(read(1, 0), "0");
  EXPECT_EQ(read(3, 2), "0");  // rate base 5000
  EXPECT_EQ(read(2, 2), "06");  // rate base 4999
  EXPECT_EQ(rateBase, 4999);
  EXPECT_EQ(table.at(1, 22), 4999);
  EXPECT_EQ(table.at(2, 1), 2000);

  // Column 2 picks the second figure of a row, and the three rows fill columns 22 to 24. They are
  // keyed 5000 while the lane has 4999, so no exact match is needed.
  folder.build("@mintable ABC001MC.261\n5000 11 21\n5000 12 22\n5000 13 23\n");
  ASSERT_EQ(read(2, 2), "0");
  EXPECT_EQ(table.at(1, 22), 21);
  EXPECT_EQ(table.at(1, 23), 22);
  EXPECT_EQ(table.at(1, 24), 23);
  EXPECT_EQ(table.at(1, 25), 0);  // the record's
}

TEST_F(BaseRatesWithTables, RbMinChargeTableFor8000To8999) {
  // No CM table: 8000 and 8999 answer "06" after the whole lane is built; 7999 and 9000 never
  // look for it.
  for (const auto& [lane, code] : {std::pair{4, "0"}, {5, "06"}, {6, "06"}, {7, "0"}}) {
    EXPECT_EQ(read(lane), code) << lane;
    EXPECT_EQ(table.at(2, 1), 1000 * lane) << lane;
  }
  folder.build("@rbmintable ABC001CM.261\n" + QByteArray("8500 7\n").repeated(8) + QByteArray("9000 8\n").repeated(16));
  ASSERT_EQ(read(5), "0");
  EXPECT_EQ(table.at(1, 22), 7);
  EXPECT_EQ(table.at(2, 25), 7);
}

// A row's key is a limit the rate base must stay below, so rows keyed 8000 do not cover 8000. Code
// 2 reports that, yet the adjustment still runs and makes 8000 + 5 = 8005.
TEST_F(BaseRatesWithTables, BeyondTheRbTableTheLaneStillTakesItsLaterSteps) {
  folder.build("@rbmintable ABC001CM.261\n" + QByteArray("8000 7\n").repeated(24));
  folder.build("@laneadjust ABC001AE.261\nrecord 1\nmin add 5\n");
  folder.build("@laneadjustmap ABC001LA.261\n100 606 = 1\n");
  EXPECT_EQ(read(5), "2");
  EXPECT_EQ(table.at(1, 22), 8005);  // the record's 8000, adjusted through the map
  EXPECT_EQ(table.at(2, 22), -1);
}

TEST_F(BaseRatesWithTables, ZipPrefixPairStageRunsForEveryFamilyAndStopsAtAMissingRecord) {
  // The addition stands under record 4, so 20005 shows that the number in the map was followed,
  // not the lane number or the first record.
  folder.build("@laneadjust ABC001AE.261\nrecord 1\nrecord 2\nrecord 3\nrecord 4\nmin add 5\n");
  folder.build("@laneadjustmap ABC001LA.261\n100 606 = 4\n");
  for (const char* name : {"JEVBR.X", "ABC001BR.261"}) {
    // QFile::copy does not overwrite, so for the second name, which is the source itself, the file
    // stays as it is.
    QFile::copy(folder.filePath("ABC001BR.261"), folder.filePath(name));
    BaseRateLane lane = laneOf(8);
    lane.brFileName = name;
    table = filledTable(-1);
    ASSERT_EQ(ReadBaseRates(lane, rateBase, table), "0") << name;
    EXPECT_EQ(table.at(1, 22), 20005) << name;
  }
  // The map now names record 9 while the adjustment file has four.
  folder.build("@laneadjustmap ABC001LA.261\n100 606 = 9\n");
  EXPECT_EQ(read(8), "05");
}

}  // namespace

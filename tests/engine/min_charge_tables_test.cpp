#include "engine/min_charge_tables.h"
#include "platform/program_state.h"

#include "tests/engine/tariff_fixtures.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MinChargeTable, FirstLineWhoseBoundReachesTheRateBaseAndTheTwoAfterIt) {
  ProgramFolder folder;
  folder.build("@mintable T.MC\n"
               "1000 1 4500 11\n1000 2 5200 12\n1000 3 6100 13\n"
               "2500 4 4700 14\n2500 5 5500 15\n2500 6 6400 16\n");
  struct Case {
    int32_t rateBase;
    int column;
    std::array<int32_t, 3> expected;
  };
  const Case cases[] = {
      {1000, 2, {4500, 5200, 6100}},  // the bound test includes equality
      {1001, 2, {4700, 5500, 6400}},
      {0, 1, {1, 2, 3}},              // column 1 is characters 13 to 18
      {2500, 3, {14, 15, 16}},        // column 3 is characters 25 to 30
  };
  for (const Case& c : cases) {
    RateTable table = filledTable(-1);
    ASSERT_EQ(ReadMinChargeTable("T.MC", c.rateBase, c.column, table), "0") << c.rateBase;
    EXPECT_EQ(table.at(1, 22), c.expected[0]) << c.rateBase;
    EXPECT_EQ(table.at(1, 23), c.expected[1]) << c.rateBase;
    EXPECT_EQ(table.at(1, 24), c.expected[2]) << c.rateBase;
    EXPECT_EQ(table.at(1, 25), -1);
  }
}

TEST(MinChargeTable, NumbersAreLeadingNumbersMadeWholeHalfToEven) {
  ProgramFolder folder;
  folder.write("T.MC", "   100      12.5xx\r\n   100      13.5\r\n   100       abc\r\n");
  RateTable table;
  ASSERT_EQ(ReadMinChargeTable("T.MC", 50, 1, table), "0");
  EXPECT_EQ(table.at(1, 22), 12);
  EXPECT_EQ(table.at(1, 23), 14);
  EXPECT_EQ(table.at(1, 24), 0);
}

// Columns up to twelve of one line set, so that those read when the table is parsed and those
// read from the line when asked are both checked; a charge too large for a cell fails the lookup.
TEST(MinChargeTable, EveryColumnOfTheLines) {
  ProgramFolder folder;
  QByteArray lines;
  for (int line = 1; line <= 3; ++line) {
    lines += "  1000      ";
    for (int column = 1; column <= 12; ++column) lines += QByteArray::number(100 * column + line).rightJustified(6);
    lines += "\r\n";
  }
  // Of the 2000 lines, the first holds 9e99 in columns 1 and 11.
  const QByteArray tooLarge = QByteArray("  9e99") + QByteArray(9 * 6, ' ') + "  9e99";
  folder.write("T.MC", lines + "  2000      " + tooLarge + "\r\n  2000\r\n  2000\r\n");
  for (int column = 1; column <= 12; ++column) {
    RateTable table = filledTable(-1);
    ASSERT_EQ(ReadMinChargeTable("T.MC", 1000, column, table), "0") << column;
    EXPECT_EQ(table.at(1, 22), 100 * column + 1) << column;
    EXPECT_EQ(table.at(1, 23), 100 * column + 2) << column;
    EXPECT_EQ(table.at(1, 24), 100 * column + 3) << column;
  }
  RateTable table = filledTable(-1);
  EXPECT_EQ(ReadMinChargeTable("T.MC", 1000, 13, table), "0");  // past the line's end: 0
  EXPECT_EQ(table.at(1, 22), 0);
  EXPECT_EQ(ReadMinChargeTable("T.MC", 2000, 1, table), "05");
  EXPECT_EQ(ReadMinChargeTable("T.MC", 2000, 11, table), "05");
  EXPECT_EQ(ReadMinChargeTable("T.MC", 2000, 2, table), "0");
}

TEST(MinChargeTable, TableEndingTooSoonOrMissing) {
  ProgramFolder folder;
  folder.build("@mintable T.MC\n1000 1\n1000 2\n1000 3\n2000 4\n2000 5\n");
  RateTable table = filledTable(-1);
  EXPECT_EQ(ReadMinChargeTable("T.MC", 3000, 1, table), "05");  // no bound reaches 3000
  EXPECT_EQ(ReadMinChargeTable("T.MC", 1500, 1, table), "05");  // one line after the found one
  EXPECT_EQ(table.at(1, 22), -1);
  EXPECT_EQ(ReadMinChargeTable("NONE.MC", 1000, 1, table), "06");
}

// The table is searched, not scanned; every bound, and the values either side of it, must find
// what a scan from the top finds, in a table in order and in one out of order.
TEST(MinChargeTable, SearchFindsWhatTheScanFinds) {
  std::vector<int> inOrder;
  for (int run = 1; run <= 20; ++run)
    for (int i = 0; i < 3; ++i) inOrder.push_back(run * 150);
  std::vector<int> outOfOrder;
  for (int i = 0; i < 40; ++i) outOfOrder.push_back((i * 7919) % 4999);
  for (const std::vector<int>& bounds : {inOrder, outOfOrder}) {
    ProgramFolder folder;
    QByteArray description = "@mintable T.MC\n";
    for (size_t i = 0; i < bounds.size(); ++i)
      description += QByteArray::number(bounds[i]) + " " + QByteArray::number(int(i) * 10 + 7) + "\n";
    folder.build(description);
    std::vector<int> rateBases = {0, 4999, 5000, 100000};
    for (int bound : bounds) rateBases.insert(rateBases.end(), {bound - 1, bound, bound + 1});
    for (int rateBase : rateBases) {
      qsizetype found = -1;
      for (size_t i = 0; i < bounds.size() && found < 0; ++i)
        if (bounds[i] >= rateBase) found = qsizetype(i);
      RateTable table = filledTable(-1);
      const QByteArray code = ReadMinChargeTable("T.MC", rateBase, 1, table);
      if (found < 0 || found + 2 >= qsizetype(bounds.size())) {
        EXPECT_EQ(code, "05") << rateBase;
        EXPECT_EQ(table.at(1, 22), -1) << rateBase;
        continue;
      }
      ASSERT_EQ(code, "0") << rateBase;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(table.at(1, 22 + i), (found + i) * 10 + 7) << rateBase << " " << i;
    }
  }
}

class RbMinChargeTable : public ::testing::Test {
protected:
  void SetUp() override {
    QByteArray description = "@rbmintable T.CM\n";
    for (int line = 1; line <= 24; ++line) {
      const int bound = line <= 8 ? 8300 : line <= 16 ? 8600 : 9000;
      description += QByteArray::number(bound) + " " + QByteArray::number(line * 100) + "\n";
    }
    folder.build(description);
  }
  ProgramFolder folder;
};

TEST_F(RbMinChargeTable, FirstLineWhoseBoundExceedsTheRateBaseAndTheSevenAfterIt) {
  const std::pair<int32_t, int> cases[] = {{8299, 1}, {8300, 9}, {8599, 9}, {8600, 17}, {8999, 17}};
  for (const auto& [rateBase, firstLine] : cases) {
    RateTable table = filledTable(-1);
    ASSERT_EQ(ReadRbMinChargeTable("T.CM", rateBase, table), "0") << rateBase;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(table.at(1 + i / 4, 22 + i % 4), (firstLine + i) * 100) << rateBase << " " << i;
    }
  }
}

TEST_F(RbMinChargeTable, BeyondTheLastBoundWritesNothing) {
  RateTable table = filledTable(-1);
  EXPECT_EQ(ReadRbMinChargeTable("T.CM", 9000, table), "2");
  EXPECT_EQ(table.at(1, 22), -1);
  EXPECT_EQ(table.at(2, 25), -1);
}

TEST_F(RbMinChargeTable, KeptForTheRunWhateverTheFileSaysLater) {
  RateTable table;
  ASSERT_EQ(ReadRbMinChargeTable("T.CM", 8299, table), "0");
  QFile::remove(folder.filePath("T.CM"));
  folder.build("@rbmintable OTHER.CM\n" + QByteArray("1 1\n").repeated(24));
  ASSERT_EQ(ReadRbMinChargeTable("OTHER.CM", 8299, table), "0");
  EXPECT_EQ(table.at(1, 22), 100);
  EXPECT_EQ(table.at(2, 25), 800);
}

TEST_F(RbMinChargeTable, MissingShortOrUnloadableTables) {
  RateTable table = filledTable(-1);
  EXPECT_EQ(ReadRbMinChargeTable("NONE.CM", 8299, table), "06");
  folder.build("@rbmintable SHORT.CM\n" + QByteArray("8300 5\n").repeated(23));
  EXPECT_EQ(ReadRbMinChargeTable("SHORT.CM", 8299, table), "05");
  // Fewer than eight lines from the one found.
  folder.build("@rbmintable TAIL.CM\n" + QByteArray("8100 5\n").repeated(20) + QByteArray("8900 6\n").repeated(4));
  EXPECT_EQ(ReadRbMinChargeTable("TAIL.CM", 8500, table), "05");
  EXPECT_EQ(table.at(1, 22), -1);
  // A first bound of 0 leaves the table not kept: it is read again on the next call.
  platform::resetProgramState();
  folder.build("@rbmintable ZERO.CM\n" + QByteArray("0 5\n") + QByteArray("8900 6\n").repeated(23));
  ASSERT_EQ(ReadRbMinChargeTable("ZERO.CM", 100, table), "0");
  EXPECT_EQ(table.at(1, 22), 6);
  ASSERT_EQ(ReadRbMinChargeTable("T.CM", 8299, table), "0");
  EXPECT_EQ(table.at(1, 22), 100);
}

}  // namespace

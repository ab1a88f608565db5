#include "engine/exception_rates.h"

#include "tests/engine/tariff_fixtures.h"
#include "tests/support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Record 2 holds cell (r, c) = 100r + c in the class rates, and values in cells that must not be
// copied.
const QByteArray kRates =
    "@exceptionrates T.ER\n"
    "record 1\nratebase 1\nmin 1\n"
    "record 2\nratebase 9101\nmin 12000\n"
    "group 1 201 202 203 204 205 206 207 208 209 210 211 212 213 214 215 216 217 218\n"
    "groups 2-9 301 302 303 304 305 306 307 308 309 310 311 312 313 314 315 316 317 318\n"
    "cell 10 18 1018\n"
    "cell 1 23 777\ncell 2 22 778\ncell 2 0 555\ncell 0 0 1\ncell 2 19 999\n";

const QByteArray kAdjust = "@laneadjust T.AE\nrecord 1\nmin add 100\nrecord 2\nmin add 1000\nrecord 3\nmin raise 1000\n";

class ExceptionRates : public ::testing::Test {
protected:
  void SetUp() override { folder.build(kRates); }
  // The family code is the first three letters of the rate file's name, so the test's records
  // are read under the name given.
  QByteArray read(const QByteArray& er, int lane, int16_t adjust1 = 0, int16_t adjust2 = 0) {
    if (er != "T.ER" && !folder.exists(QString::fromLatin1(er))) folder.write(QString::fromLatin1(er), folder.read("T.ER"));
    return ReadExceptionRates(er, "T.AE", "T.LA", "10001", "60601", lane, adjust1, adjust2, rateBase, table);
  }
  ProgramFolder folder;
  RateTable table = filledTable(-1);
  int32_t rateBase = -1;
};

TEST_F(ExceptionRates, CopiesOnlyTheRateBaseMinimumAndClassRates) {
  ASSERT_EQ(read("ABC001ER.261", 2), "0");
  EXPECT_EQ(rateBase, 9101);
  EXPECT_EQ(table.at(1, 22), 12000);
  EXPECT_EQ(table.at(2, 1), 201);
  EXPECT_EQ(table.at(2, 18), 218);
  EXPECT_EQ(table.at(3, 1), 301);
  EXPECT_EQ(table.at(10, 17), 317);
  EXPECT_EQ(table.at(10, 18), 1018);
  for (auto [r, c] : {std::pair{1, 23}, {2, 22}, {2, 0}, {0, 0}, {2, 19}, {1, 1}}) {
    EXPECT_EQ(table.at(r, c), -1) << r << " " << c;
  }
  EXPECT_TRUE(othersUntouched(table, -1));
}

TEST_F(ExceptionRates, RecordOutsideTheFileWritesNothing) {
  EXPECT_EQ(read("ABC001ER.261", 3), "05");
  EXPECT_EQ(read("ABC001ER.261", 0), "05");
  // A record cut short by the end of the file.
  QByteArray data = folder.read("T.ER");
  folder.write("CUT001ER.261", data.left(data.size() - 4));
  EXPECT_EQ(read("CUT001ER.261", 2), "05");
  EXPECT_EQ(rateBase, -1);
  EXPECT_EQ(table.at(1, 22), -1);
  EXPECT_EQ(ReadExceptionRates("MISSING.ER", "T.AE", "T.LA", "10001", "60601", 1, 0, 0, rateBase, table), "06");
}

TEST_F(ExceptionRates, FamilyAdjustmentsOnlyForTheFiveFamiliesInAnyCase) {
  folder.build(kAdjust);
  ASSERT_EQ(read("qob001ER.261", 2, 1, 3), "0");
  EXPECT_EQ(table.at(1, 22), 13310);  // 12000 + 100, then raised 10 %
  table = filledTable(-1);
  ASSERT_EQ(read("ABC001ER.261", 2, 1, 3), "0");
  EXPECT_EQ(table.at(1, 22), 12000);
  // The adjustment file missing while a family adjustment is due.
  QFile::remove(folder.filePath("T.AE"));
  EXPECT_EQ(read("KEQ001ER.261", 2, 1, 0), "06");
  EXPECT_EQ(table.at(1, 22), 12000);  // the record is copied before the adjustment fails
}

TEST_F(ExceptionRates, ZipPrefixPairAdjustmentAfterTheFamilyOnes) {
  folder.build(kAdjust);
  folder.build("@laneadjustmap T.LA\n100 606 = 2\n");
  ASSERT_EQ(read("QOB001ER.261", 2, 3, 0), "0");
  EXPECT_EQ(table.at(1, 22), 14200);  // raised 10 % to 13200, then + 1000
  ASSERT_EQ(read("ABC001ER.261", 2), "0");
  EXPECT_EQ(table.at(1, 22), 13000);
}

}  // namespace

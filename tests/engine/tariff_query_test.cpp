#include "engine/tariff_query.h"

#include "engine/min_charge_tables.h"
#include "engine/package_tariff.h"
#include "tests/engine/tariff_fixtures.h"
#include "tests/support/program_folder.h"

#include "platform/binary_io.h"
#include "platform/program_state.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The demo tariff of the program folder, as a new developer reads it.
QByteArray demoTariff() {
  QFile file(QStringLiteral(KOLT_SOURCE_DIR "/sample/tariff.desc"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

class DemoTariff : public ::testing::Test {
protected:
  void SetUp() override {
    folder.build(demoTariff());
  }
  QByteArray query(const QByteArray& origin, const QByteArray& dest, const QByteArray& mode = "R") {
    table = filledTable(-1);
    rateBase = -1;
    return QueryTariff(mode, "KST001", "260105", origin, dest, rateBase, table);
  }
  ProgramFolder folder;
  RateTable table;
  int32_t rateBase = -1;
};

// Expected cells worked out from the description: class factors 29000 (class 500), 10000
// (class 100), 8600 (class 77.5) and 6800 (class 50) of the group base values.

TEST_F(DemoTariff, PlainBaseRateLane) {
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(rateBase, 1200);
  EXPECT_EQ(table.at(1, 22), 8500);
  EXPECT_EQ(table.at(1, 25), 10000);
  EXPECT_EQ(table.at(2, 0), 5200);
  EXPECT_EQ(table.at(2, 1), 15080);   // 5200 x 2.9
  EXPECT_EQ(table.at(2, 10), 5200);
  EXPECT_EQ(table.at(6, 13), 2494);   // 2900 x 0.86
  EXPECT_EQ(table.at(10, 18), 1156);  // 1700 x 0.68
  EXPECT_EQ(table.at(2, 22), -1);
  EXPECT_TRUE(othersUntouched(table, -1));
}

TEST_F(DemoTariff, LaneWithMinChargeTableColumn) {
  ASSERT_EQ(query("10001", "30303"), "0");  // rate base 2500: lines of bound 3000, column 2
  EXPECT_EQ(rateBase, 2500);
  EXPECT_EQ(table.at(1, 22), 7800);
  EXPECT_EQ(table.at(1, 23), 8400);
  EXPECT_EQ(table.at(1, 24), 9000);
  EXPECT_EQ(table.at(1, 25), 10500);  // the record's
  EXPECT_EQ(table.at(2, 1), 17690);
  ASSERT_EQ(query("30303", "10451"), "0");  // column 1
  EXPECT_EQ(table.at(1, 22), 7000);
  EXPECT_EQ(table.at(1, 24), 8200);
}

TEST_F(DemoTariff, LaneWithRbMinChargeTable) {
  ASSERT_EQ(query("60601", "75201"), "0");  // rate base 8450: lines 9 to 16
  EXPECT_EQ(rateBase, 8450);
  EXPECT_EQ(table.at(1, 22), 11000);
  EXPECT_EQ(table.at(1, 25), 12500);
  EXPECT_EQ(table.at(2, 22), 13000);
  EXPECT_EQ(table.at(2, 25), 14500);
  EXPECT_EQ(table.at(2, 1), 21460);
  EXPECT_EQ(table.at(10, 18), 1632);
}

TEST_F(DemoTariff, SteppedLane) {
  // 7100 - offset 5 + Dallas step 10 = 7105: the next record, 7110, with factor table 2.
  ASSERT_EQ(query("30303", "75201"), "0");
  EXPECT_EQ(rateBase, 7110);
  EXPECT_EQ(table.at(1, 22), 9700);
  EXPECT_EQ(table.at(2, 1), 20155);   // 6950 x 2.9 = 20155
  EXPECT_EQ(table.at(2, 18), 4726);   // 6950 x 0.68 = 4726
  EXPECT_EQ(table.at(9, 10), 2550);
  EXPECT_EQ(table.at(10, 10), 2550);  // factor 0: the 30M rate
  EXPECT_EQ(table.at(10, 0), 2350);
}

TEST_F(DemoTariff, FamilyRangeLaneWithPointAdjustmentAndCitySurcharge) {
  // Rate base 70000: Dallas adjustment record 2 (minimum + 1000, rates + 25), then 112 % for a
  // New York City destination.
  ASSERT_EQ(query("75201", "10001"), "0");
  EXPECT_EQ(rateBase, 70000);
  EXPECT_EQ(table.at(1, 22), 12320);  // 11000 x 1.12
  EXPECT_EQ(table.at(1, 23), 12880);  // 11500 x 1.12, not adjusted
  EXPECT_EQ(table.at(1, 25), 14560);
  EXPECT_EQ(table.at(2, 1), 27961);   // (24940 + 25) x 1.12 = 27960.8
  EXPECT_EQ(table.at(10, 10), 3500);  // (3100 + 25) x 1.12
  EXPECT_EQ(table.at(2, 0), 8600);
  ASSERT_EQ(query("10001", "75201"), "0");  // the other way: adjusted, no surcharge
  EXPECT_EQ(table.at(1, 22), 11000);
  EXPECT_EQ(table.at(1, 23), 11500);
  EXPECT_EQ(table.at(2, 1), 24965);
}

TEST_F(DemoTariff, MinimumRaisedToTheSecond) {
  ASSERT_EQ(query("60706", "75401"), "0");  // steps 2 + 1 = offset 3: not stepped
  EXPECT_EQ(rateBase, 20000);
  EXPECT_EQ(table.at(1, 22), 11000);
  EXPECT_EQ(table.at(1, 23), 11000);
  EXPECT_EQ(table.at(1, 24), 12500);
  EXPECT_EQ(table.at(2, 1), 22910);
}

TEST_F(DemoTariff, ExceptionLaneWithPrefixPairAdjustment) {
  ASSERT_EQ(query("10001", "60601"), "0");  // map 100 -> 606: record 1, + 500 and 3 % up
  EXPECT_EQ(rateBase, 9101);
  EXPECT_EQ(table.at(1, 22), 12500);
  EXPECT_EQ(table.at(2, 1), 19570);
  EXPECT_EQ(table.at(2, 10), 8137);
  EXPECT_EQ(table.at(10, 18), 2045);  // 1985 + 59.5 rounded up
  EXPECT_EQ(table.at(1, 23), -1);
  EXPECT_EQ(table.at(2, 0), -1);
  ASSERT_EQ(query("60601", "10001"), "0");  // no map entry this way
  EXPECT_EQ(table.at(1, 22), 12000);
  EXPECT_EQ(table.at(2, 1), 19000);
  EXPECT_EQ(table.at(10, 18), 1985);
}

TEST_F(DemoTariff, FailuresZeroTheRateBaseAndTwoCells) {
  struct Case {
    const char* origin;
    const char* dest;
    const char* code;
  };
  for (const Case& c : {Case{"30303", "30601", "05"}, Case{"10001", "90210", "04"}, Case{"K1A0B1", "10001", "03"}}) {
    EXPECT_EQ(query(c.origin, c.dest), c.code) << c.origin << " " << c.dest;
    EXPECT_EQ(rateBase, 0);
    EXPECT_EQ(table.at(2, 1), 0);
    EXPECT_EQ(table.at(1, 22), 0);
    EXPECT_EQ(table.at(1, 23), -1);
    // A point or pair the tariff does not serve is no damaged file.
    EXPECT_EQ(damagedTariffFile(), "");
  }
}

TEST_F(DemoTariff, FailureAfterSomeCellsKeepsThemExceptTheTwo) {
  QFile::remove(folder.filePath("KST001MC.261"));
  EXPECT_EQ(query("10001", "30303"), "06");
  EXPECT_EQ(rateBase, 0);
  EXPECT_EQ(table.at(1, 22), 0);
  EXPECT_EQ(table.at(2, 1), 0);
  EXPECT_EQ(table.at(1, 23), 9500);
  EXPECT_EQ(table.at(2, 0), 6100);
  EXPECT_EQ(table.at(3, 1), 15950);
}

TEST_F(DemoTariff, Modes) {
  // "E" checks the ZIPs only and leaves the table alone.
  EXPECT_EQ(query("10001", "10001", "E"), "0");
  EXPECT_EQ(rateBase, -1);
  EXPECT_EQ(table.at(1, 22), -1);
  EXPECT_EQ(query("90210", "90210", "E"), "03");
  EXPECT_EQ(rateBase, 0);
  EXPECT_EQ(table.at(2, 1), 0);
  EXPECT_EQ(table.at(1, 22), 0);
  // The check needs no matrix; a lower-case mode is a full rating.
  QFile::remove(folder.filePath("KST001MX.261"));
  EXPECT_EQ(query("10001", "10451", "E"), "0");
  EXPECT_EQ(query("10001", "10451", "e"), "06");
  folder.build(demoTariff());
  EXPECT_EQ(query("10001", "10451", "r"), "0");
  EXPECT_EQ(table.at(2, 1), 15080);
}

TEST(QueryTariff, StartAndEndModesTouchNothing) {
  ProgramFolder folder;  // no tariff files at all
  for (const char* mode : {"I", "C"}) {
    RateTable table = filledTable(-1);
    int32_t rateBase = -1;
    EXPECT_EQ(QueryTariff(mode, "", "", "00000", "00000", rateBase, table), "0");
    EXPECT_EQ(rateBase, -1);
    EXPECT_TRUE(othersUntouched(table, -1));
    EXPECT_EQ(table.at(1, 22), -1);
  }
  RateTable table;
  int32_t rateBase = 0;
  EXPECT_EQ(QueryTariff("R", "KST001", "260105", "10001", "10001", rateBase, table), "06");
}

TEST_F(DemoTariff, MissingDataFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"KST001ZB.261", "10001"}, {"KST001MX.261", "10001"}, {"KST001BR.261", "10451"}, {"KST001ER.261", "60601"},
  };
  for (const auto& [file, dest] : cases) {
    folder.build(demoTariff());
    QFile::remove(folder.filePath(file));
    EXPECT_EQ(query("10001", dest), "06") << file;
    EXPECT_EQ(damagedTariffFile(), file);
  }
  folder.build(demoTariff());
  QFile::remove(folder.filePath("KST001ER.261"));
  EXPECT_EQ(query("10001", "10451"), "0");  // a base-rate lane does not need it
}

TEST_F(DemoTariff, TruncatedDataFilesAnswerNoRate) {
  // Each file cut short: a file that is not whole is named whatever the lane reads of it; one cut
  // at a record boundary the layout cannot tell reads as far as it goes.
  struct Case {
    const char* file;
    qsizetype keep;  // bytes kept
    const char* origin;
    const char* dest;
    const char* code;
    const char* named = nullptr;  // the file named, when not the file cut
  };
  const Case cases[] = {
      {"KST001ZB.261", 10001 * 14 - 1, "10001", "10451", "06"},  // a part record
      {"KST001ZB.261", 10450 * 14, "10001", "10451", "04"},      // whole records up to 10450
      {"KST001MX.261", 299, "10001", "10451", "06"},  // header cut short
      {"KST001MX.261", 300, "10001", "10451", "06"},  // header only
      {"KST001BR.261", 299, "10001", "10451", "06"},
      {"KST001BR.261", 300 + 6 * 60 + 30, "75201", "10001", "06"},  // a record cut
      // Factor table 2 gone: the file reads as a tariff of one table, until a record names the
      // second.
      {"KST001BR.261", 300 + 8 * 60 + 1080, "75201", "10001", "05"},
      {"KST001BR.261", 300 + 8 * 60 + 1080, "10001", "10451", "0"},
      {"KST001ER.261", 1140, "10001", "60601", "06"},
      // Cut at a record boundary: the Dallas record 2, which the ZIP's record names, is gone.
      {"KST001AE.261", 1716, "75201", "10001", "05"},
      {"KST001AE.261", 1716, "10001", "60601", "0"},
      {"KST001MC.261", 40, "10001", "30303", "06"},   // cut inside a line
      {"KST001CM.261", 100, "60601", "75201", "06"},  // fewer than 24 lines
      {"KST001LA.261", 999998, "10001", "10451", "06"},
  };
  for (const Case& c : cases) {
    platform::resetProgramState();
    folder.build(demoTariff());
    folder.write(c.file, folder.read(c.file).left(c.keep));
    EXPECT_EQ(query(c.origin, c.dest), c.code) << c.file << " " << c.keep << " " << c.origin << " " << c.dest;
    if (QByteArray(c.code) != "0") {
      EXPECT_EQ(rateBase, 0) << c.file;
      EXPECT_EQ(table.at(1, 22), 0) << c.file;
      // The file is named for the message that tells the user the installation is damaged.
      EXPECT_EQ(damagedTariffFile(), c.named ? c.named : c.file) << c.keep << " " << c.origin << " " << c.dest;
    } else {
      EXPECT_EQ(damagedTariffFile(), "") << c.file;
    }
  }
}

// The data files stay open between queries; each query sees the files as they are on disk then.
TEST_F(DemoTariff, FileChangedBetweenQueries) {
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 0), 5200);
  // The lane's rate base record (1200) with its first group base value 5200 raised to 5300.
  QByteArray rates = folder.read("KST001BR.261");
  qsizetype at = 300;
  while (at + 60 <= rates.size() && platform::LeReader(rates.mid(at, 4)).i32() != 1200) at += 60;
  ASSERT_LT(at + 60, rates.size());
  platform::LeWriter raised;
  raised.i32(5300);
  rates.replace(at + 24, 4, raised.data());

  // Replaced by another file of the same size (as a copy leaves it), then rewritten in place with a
  // new modification time.
  folder.write("BR.NEW", rates);
  ASSERT_TRUE(QFile::remove(folder.filePath("KST001BR.261")));
  ASSERT_TRUE(QFile::rename(folder.filePath("BR.NEW"), folder.filePath("KST001BR.261")));
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 0), 5300);
  EXPECT_EQ(table.at(2, 10), 5300);

  raised = platform::LeWriter();
  raised.i32(5400);
  rates.replace(at + 24, 4, raised.data());
  folder.write("KST001BR.261", rates);
  QFile file(folder.filePath("KST001BR.261"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  file.close();
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 0), 5400);

  // The MC table's new bytes too: the charges of rate base 2500 from column 2.
  ASSERT_EQ(query("10001", "30303"), "0");
  const QByteArray minima = folder.read("KST001MC.261");
  QByteArray changed = minima;
  changed.replace("  7800", "  7900");
  ASSERT_NE(changed, minima);
  folder.write("KST001MC.261", changed);
  ASSERT_EQ(query("10001", "30303"), "0");
  EXPECT_EQ(table.at(1, 22), 7900);

  folder.write("KST001BR.261", rates.left(299));
  EXPECT_EQ(query("10001", "10451"), "06");
  EXPECT_EQ(damagedTariffFile(), "KST001BR.261");
  QFile::remove(folder.filePath("KST001BR.261"));
  EXPECT_EQ(query("10001", "10451"), "06");
  folder.write("KST001BR.261", rates);
  EXPECT_EQ(query("10001", "10451"), "0");
}

TEST_F(DemoTariff, MissingTablesAndAdjustmentFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"KST001CM.261", "60601 75201"},  // rate base 8450 needs the CM table
      {"KST001AE.261", "75201 10001"},  // the Dallas points' adjustment record
      {"KST001AE.261", "10001 60601"},  // the map names record 1 for the exception lane
  };
  for (const auto& [file, pair] : cases) {
    platform::resetProgramState();
    folder.build(demoTariff());
    QFile::remove(folder.filePath(file));
    const QList<QByteArray> zips = QByteArray(pair).split(' ');
    EXPECT_EQ(query(zips[0], zips[1]), "06") << file << " " << pair;
    EXPECT_EQ(damagedTariffFile(), file) << pair;
  }
  // Without the map the exception lane keeps its own rates.
  folder.build(demoTariff());
  QFile::remove(folder.filePath("KST001LA.261"));
  ASSERT_EQ(query("10001", "60601"), "0");
  EXPECT_EQ(table.at(1, 22), 12000);
  EXPECT_EQ(table.at(10, 18), 1985);
}

TEST_F(DemoTariff, FileNamesInAnyLetterCase) {
  for (const char* name : {"KST001ZB.261", "KST001MX.261", "KST001BR.261"}) {
    QFile::rename(folder.filePath(name), folder.filePath(QString::fromLatin1(name).toLower()));
  }
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 1), 15080);
}

TEST_F(DemoTariff, AfsFileScalesEveryRatedLane) {
  folder.write("AFSFILE.DAT", "10500\r\n9000\r\n");
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(1, 22), 8925);
  EXPECT_EQ(table.at(1, 25), 10500);
  EXPECT_EQ(table.at(2, 1), 15834);
  EXPECT_EQ(table.at(10, 18), 1214);  // 1156 x 1.05 = 1213.8
  EXPECT_EQ(table.at(2, 0), 5200);    // base values are not scaled
  EXPECT_EQ(rateBase, 1200);

  // Empty, or no factor: named. A line without its line end is the whole line.
  for (const char* cut : {"", "\r\n", "105X0\r\n", "-10500\r\n"}) {
    folder.write("AFSFILE.DAT", cut);
    EXPECT_EQ(query("10001", "10451"), "06") << cut;
    EXPECT_EQ(damagedTariffFile(), "AFSFILE.DAT") << cut;
  }
  folder.write("AFSFILE.DAT", "10500");
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 1), 15834);
  folder.write("AFSFILE.DAT", "10000\n");
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 1), 15080);
  QFile::remove(folder.filePath("AFSFILE.DAT"));
  ASSERT_EQ(query("10001", "10451"), "0");
  EXPECT_EQ(table.at(2, 1), 15080);
}

}  // namespace

namespace {

// The demo folder's package tariff is read by the package reader: Atlanta to midtown New York
// City is zone 5, and 10016 has area 1's additions.
TEST(DemoPackageTariff, IsReadable) {
  ProgramFolder folder;
  folder.build(demoTariff());
  PackageRateTable table;
  QByteArray code;
  QueryPackageTariff("R", kPackageTariffId, "260105", "30303", "10016", 0, table, code);
  ASSERT_EQ(code, "0");
  EXPECT_EQ(table.at(0, 0), 5);
  EXPECT_EQ(table.at(1, 19), 176);
  EXPECT_EQ(table.at(2, 1), 1790 + 150);
  EXPECT_EQ(table.at(2, 19), 8770 + 300);
  QueryPackageTariff("R", kPackageTariffId, "260105", "30303", "10451", 0, table, code);
  EXPECT_EQ(code, "04");
}

}  // namespace

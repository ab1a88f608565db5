#include "engine/package_tariff.h"

#include "tests/support/program_folder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A package tariff "VNLPKG" effective 2026-01-05 (files "VNLPKG??.261").
// ZIPs: 10001 qualifies, point 5; 20002 qualifies, point 3, area key 7; 30003 code 2;
// 40004 qualifies, point 0; 50005 qualifies, point 7 (no zone with 5); 60006 qualifies, point 3,
// key 0; 70007 qualifies, point 3, key 9 (no such area).
// Zone of points 3 and 5 is 3; step j has lowest weight 50 (j - 1) and zone charge 100 j + z; the
// area of key 7 adds 10000 + 10 j + z to step j (its second record carries key 4, which is not
// read as a key once the area is found).
struct Fixture {
  QByteArray qualify =
      "@package_qualify VARNELDP.DAT\n"
      "10001 1\n20002 1\n30003 2\n40004 1\n50005 1\n60006 1\n70007 1\n";
  QByteArray zones =
      "@package_zones VNLPKGZB.261\n"
      "10001 5\n20002 3\n50005 7\n60006 3\n70007 3\n";
  QByteArray matrix =
      "@package_matrix VNLPKGMX.261\n"
      "row length = 12\n"
      "5 3 3\n"
      "3 3 1\n";
  QByteArray rates;
  QByteArray zipKeys =
      "@package_zip_keys VNLPKGAZ.261\n"
      "\"20020 2\"\n"
      "20002 7\n"
      "20002 4\n"
      "60006 0\n"
      "70007 9\n";
  QByteArray areas;

  Fixture() {
    rates = "@package_rates VNLPKGRT.261\n";
    for (int j = 1; j <= 19; ++j) rates += stepLine(50 * (j - 1), 100 * j);
    areas = "@package_areas VNLPKGAA.261\n";
    for (int j = 1; j <= 19; ++j) areas += areaLine(4, 4000 + j);  // area 4 first
    for (int j = 1; j <= 19; ++j) areas += areaLine(j == 1 ? 7 : (j == 2 ? 4 : 0), 10000 + 10 * j);
  }
  static QByteArray stepLine(int lowest, int base) {
    QByteArray line = QByteArray::number(lowest);
    for (int z = 1; z <= 8; ++z) line += ' ' + QByteArray::number(base + z);
    return line + '\n';
  }
  static QByteArray areaLine(int key, int base) {
    QByteArray line = QByteArray::number(key);
    for (int z = 1; z <= 8; ++z) line += ' ' + QByteArray::number(base + z);
    return line + '\n';
  }
  QByteArray description() const { return qualify + zones + matrix + rates + zipKeys + areas; }
};

PackageRateTable filledWithJunk() {
  PackageRateTable table;
  for (auto& row : table.cell) row.fill(-77);
  return table;
}

void expectCleared(const PackageRateTable& table) {
  EXPECT_EQ(table.at(0, 0), 0);
  for (int j = 1; j <= 19; ++j) {
    EXPECT_EQ(table.at(1, j), 0) << j;
    EXPECT_EQ(table.at(2, j), 0) << j;
  }
  // Cells outside the steps are never the reader's.
  EXPECT_EQ(table.at(0, 1), -77);
  EXPECT_EQ(table.at(1, 0), -77);
}

QByteArray query(const QByteArray& mode, const QByteArray& origin, const QByteArray& dest, PackageRateTable& table) {
  QByteArray code = "unset";
  QueryPackageTariff(mode, "VNLPKG", "260105", origin, dest, 0, table, code);
  return code;
}

}  // namespace

TEST(PackageTariff, FixtureLayoutMatchesTheRecordTables) {
  ProgramFolder folder;
  folder.build(Fixture().description());
  // Points 5 and 3 with row length 12: the cell at byte 4 + (4 x 12 + 2) x 2 = 104.
  const QByteArray matrix = folder.read("VNLPKGMX.261");
  ASSERT_GE(matrix.size(), 106);
  EXPECT_EQ(matrix[104], 3);
  EXPECT_EQ(matrix[105], 0);
  // Zone 3 charge of step 1 is the fourth 32-bit value of the record (bytes 12 to 15).
  const QByteArray rates = folder.read("VNLPKGRT.261");
  ASSERT_EQ(rates.size(), 19 * 36);
  EXPECT_EQ(uint8_t(rates[12]), 103);
  EXPECT_EQ(folder.read("VNLPKGAA.261").size(), 38 * 38);
}

TEST(PackageTariff, ModesIAndCLeaveTheTableAlone) {
  ProgramFolder folder;  // no files at all
  for (const char* mode : {"I", "C"}) {
    PackageRateTable table = filledWithJunk();
    EXPECT_EQ(query(mode, "10001", "20002", table), "0") << mode;
    EXPECT_EQ(table.cell, filledWithJunk().cell) << mode;
  }
  // Any other mode is a full query; here the files are missing.
  PackageRateTable table = filledWithJunk();
  EXPECT_EQ(query("i", "10001", "20002", table), "06");
  expectCleared(table);
}

TEST(PackageTariff, RatesOfTheZoneWithTheDestinationsAreaAddition) {
  ProgramFolder folder;
  folder.build(Fixture().description());
  for (const char* mode : {"E", "R"}) {
    PackageRateTable table = filledWithJunk();
    ASSERT_EQ(query(mode, "10001", "20002", table), "0") << mode;
    EXPECT_EQ(table.at(0, 0), 3);
    for (int j = 1; j <= 19; ++j) {
      EXPECT_EQ(table.at(1, j), 50 * (j - 1)) << j;
      EXPECT_EQ(table.at(2, j), (100 * j + 3) + (10000 + 10 * j + 3)) << j;
    }
    EXPECT_EQ(table.at(0, 1), -77);
  }
}

TEST(PackageTariff, DestinationWithoutAreaKeyGetsTheZoneChargesAlone) {
  ProgramFolder folder;
  folder.build(Fixture().description());
  // 10001 has no key line (and the pair in this direction is the same cell); 60006 has key 0.
  for (const char* dest : {"10001", "60006"}) {
    const QByteArray origin = QByteArray(dest) == "10001" ? "20002" : "10001";
    PackageRateTable table;
    ASSERT_EQ(query("R", origin, dest, table), "0") << dest;
    EXPECT_EQ(table.at(0, 0), 3) << dest;
    for (int j = 1; j <= 19; ++j) EXPECT_EQ(table.at(2, j), 100 * j + 3) << dest << " step " << j;
  }
}

TEST(PackageTariff, PointsThatDoNotQualify) {
  ProgramFolder folder;
  folder.build(Fixture().description());
  struct Case {
    const char* origin;
    const char* dest;
    const char* code;
  };
  const Case cases[] = {
      {"30003", "20002", "03"},  // origin code byte 2
      {"40004", "20002", "03"},  // origin qualified but zone point 0
      {"99999", "20002", "03"},  // beyond the qualification file
      {"ABCDE", "20002", "03"},  // no number
      {"10001", "30003", "04"},  // destination code byte 2
      {"10001", "40004", "04"},  // destination qualified but zone point 0
      {"10001", "99999", "04"},
      {"10001", "50005", "05"},  // zone 0 for the pair
  };
  for (const Case& c : cases) {
    PackageRateTable table = filledWithJunk();
    EXPECT_EQ(query("R", c.origin, c.dest, table), c.code) << c.origin << " " << c.dest;
    expectCleared(table);
  }
}

TEST(PackageTariff, MissingFileGivesSixAndClearsTheTable) {
  for (const char* name : {"VNLPKGZB.261", "VNLPKGMX.261", "VNLPKGRT.261", "VARNELDP.DAT", "VNLPKGAA.261",
                           "VNLPKGAZ.261"}) {
    ProgramFolder folder;
    folder.build(Fixture().description());
    ASSERT_TRUE(QFile::remove(folder.filePath(name)));
    PackageRateTable table = filledWithJunk();
    EXPECT_EQ(query("R", "10001", "20002", table), "06") << name;
    expectCleared(table);
  }
}

// A file cut short is named as damaged; values the layout cannot tell from sound ones are not.
TEST(PackageTariff, FilesThatCannotRateTheLaneGiveNoRates) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    const char* dest;
    const char* damaged;
  };
  const Case cases[] = {
      {"eighteen rate steps",
       [](Fixture& f) { f.rates.truncate(f.rates.lastIndexOf('\n', f.rates.size() - 2) + 1); }, "20002",
       "VNLPKGRT.261"},
      {"matrix cut before the pair's cell",
       [](Fixture& f) { f.matrix = "@package_matrix VNLPKGMX.261\nrow length = 12\ncells = 40\n"; }, "20002",
       "VNLPKGMX.261"},
      {"zone above 8", [](Fixture& f) { f.matrix += "5 3 9\n"; }, "20002", "VNLPKGMX.261"},
      {"area key carried by no record", [](Fixture&) {}, "70007", "VNLPKGAA.261"},
      {"area shorter than nineteen records",
       [](Fixture& f) {
         f.areas = "@package_areas VNLPKGAA.261\n";
         for (int j = 1; j <= 18; ++j) f.areas += Fixture::areaLine(j == 1 ? 7 : 0, 1);
       },
       "20002", "VNLPKGAA.261"},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    Fixture fixture;
    c.change(fixture);
    folder.build(fixture.description());
    PackageRateTable table = filledWithJunk();
    clearDamagedTariffFile();
    EXPECT_EQ(query("R", "10001", c.dest, table), "05") << c.what;
    EXPECT_EQ(damagedTariffFile(), c.damaged) << c.what;
    expectCleared(table);
  }
}

// Files of whole records: a part record at the end names the file, whichever lane is asked for.
TEST(PackageTariff, AFileOfPartRecordsIsNamedAsDamaged) {
  for (const char* name : {"VNLPKGZB.261", "VNLPKGMX.261", "VNLPKGRT.261", "VNLPKGAA.261"}) {
    ProgramFolder folder;
    folder.build(Fixture().description());
    folder.write(name, folder.read(name).chopped(1));
    PackageRateTable table = filledWithJunk();
    clearDamagedTariffFile();
    EXPECT_EQ(query("R", "10001", "20002", table), "05") << name;
    EXPECT_EQ(damagedTariffFile(), name);
    expectCleared(table);
  }
}

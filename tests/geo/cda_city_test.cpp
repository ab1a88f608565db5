#include "geo/cda_city.h"
#include "geo/state_city_search.h"
#include "geo/us_city.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray padded(const QByteArray& text) { return text.leftJustified(30, ' ', true); }

// Areas in file order: G1R, H2X, K1A (K1A's digit 3 list is the last of the file). A slot
// distance of 8 puts the digit slots apart.
const QByteArray kCityEntries = R"(
slotdistance = 8
K1A0B1 "MAPLE BAY" ON
K1A0B5 -
K1A0B5 "HERON LANDING" ON
K1A0C2 -
K1A3X9 "A VERY LONG CITY NAME FOR TESTING" ON
H2X1Y4 "RIVIERE-DES-BOIS" PQ
H2X1Y9 "LAC-AUX-CEDRES" PQ
G1R4B2 "ST-LAURENT-DU-GRAND-BASSIN" PQ
)";
const QByteArray kRanges = R"(
@postalranges Range.txt
H2X1Y4 H2X1Y8
)";

class CdaCityTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder.writeIni("[Rating]\nCDA City State File=CDACITY.DAT\n");
  }
  void buildCities(const QByteArray& extra = {}) { folder.build("@cdacity CDACITY.DAT\n" + extra + kCityEntries); }
  ProgramFolder folder;
};

TEST_F(CdaCityTest, LookupNamesTheCityAndRewritesTheCode) {
  buildCities();
  folder.build(kRanges);
  const struct {
    QByteArray code;
    QByteArray city;
    QByteArray codeAfter;
  } cases[] = {
      {"K1A 0B1", padded("MAPLE BAY, ON"), "K1A0B1"},
      {" k1a0b1 ", padded("MAPLE BAY, ON"), "K1A0B1"},
      // an entry without text is passed over for a later one of the same code
      {"K1A0B5", padded("HERON LANDING, ON"), "K1A0B5"},
      {"K1A0C2", padded("No Associated City-State"), "K1A0C2"},
      {"K1A0B2", padded("No Associated City-State"), "K1A0B2"},
      // too long: the province goes first, then the text is cut
      {"K1A3X9", "A VERY LONG CITY NAME FOR TEST", "K1A3X9"},
      {"G1R4B2", "ST-LAURENT-DU-GRAND-BASSIN, PQ", "G1R4B2"},
      // inside a range: the city of the range's low code
      {"H2X1Y6", padded("RIVIERE-DES-BOIS, PQ"), "H2X1Y4"},
      {"H2X1Y9", padded("LAC-AUX-CEDRES, PQ"), "H2X1Y9"},
      // an area: the first entry with a text, or the low code of the range covering it
      {"K1A", padded("MAPLE BAY, ON"), "K1A"},
      {"H2X", padded("RIVIERE-DES-BOIS, PQ"), "H2X1Y4"},
      {"M5V1A1", padded("No Associated City-State"), "M5V1A1"},
  };
  for (const auto& c : cases) {
    QByteArray code = c.code;
    EXPECT_EQ(GetCdaCityForPostalCode(code), c.city) << c.code.constData();
    EXPECT_EQ(code, c.codeAfter) << c.code.constData();
  }
}

TEST_F(CdaCityTest, CityForZipHandsCanadianCodesOver) {
  buildCities();
  folder.build(kRanges);
  QByteArray code = "K1A0B1";
  EXPECT_EQ(GetCityForZip(code), padded("MAPLE BAY, ON"));
  EXPECT_EQ(code, "K1A0B1");
  code = " h2x 1y6";
  EXPECT_EQ(GetCityForZip(code), padded("RIVIERE-DES-BOIS, PQ"));
  EXPECT_EQ(code, "H2X1Y4");
}

TEST_F(CdaCityTest, ListsCodesAreasAndRanges) {
  buildCities();
  folder.build(kRanges);
  const struct {
    QByteArray code;
    QList<QByteArray> lines;
  } cases[] = {
      {"K1A",
       {"MAPLE BAY, ON  K1A 0B1", "HERON LANDING, ON  K1A 0B5", "A VERY LONG CITY NAME FOR TESTING, ON  K1A 3X9"}},
      {"K1A0B5", {"HERON LANDING, ON  K1A 0B5"}},
      {"H2X1Y6", {"RIVIERE-DES-BOIS, PQ  H2X 1Y4-H2X 1Y8"}},
      {"H2X", {"RIVIERE-DES-BOIS, PQ  H2X 1Y4-H2X 1Y8"}},
      {"M5V", {}},
  };
  for (const auto& c : cases) {
    QList<QByteArray> lines{"stale"};
    EXPECT_EQ(FindCdaPostalCodeCities(c.code, lines), c.lines.size()) << c.code.constData();
    EXPECT_EQ(lines, c.lines) << c.code.constData();
  }
}

TEST_F(CdaCityTest, NoConfiguredFile) {
  buildCities();
  folder.writeIni("[Rating]\nCDA City State File=NOSUCH.DAT\n");
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("K1A", lines), -1);
  QByteArray code = "K1A0B1";
  EXPECT_EQ(GetCdaCityForPostalCode(code), "* No Associated City *        ");
  EXPECT_FALSE(folder.exists("NOSUCH.DAT"));
}

TEST_F(CdaCityTest, FirstAndLastAreasOfTheSlotTable) {
  // A0A is slot 1 at position 301, Z9Z slot 25926, the last of the table.
  folder.build(R"(
@cdacity CDACITY.DAT
A0A0A0 "FIRST HARBOUR" NF
A0A9Z9 "FIRST INLET" NF
Z9Z9Z9 "LAST CREEK" YT
@postalranges Range.txt
)");
  const struct {
    QByteArray code;
    QByteArray city;
  } cases[] = {
      {"A0A0A0", padded("FIRST HARBOUR, NF")},
      {"A0A9Z9", padded("FIRST INLET, NF")},
      {"Z9Z 9Z9", padded("LAST CREEK, YT")},
      {"A0B0A0", padded("No Associated City-State")},
      {"Z9Y9Z9", padded("No Associated City-State")},
  };
  for (const auto& c : cases) {
    QByteArray code = c.code;
    EXPECT_EQ(GetCdaCityForPostalCode(code), c.city) << c.code.constData();
  }
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("A0A", lines), 2);
  EXPECT_EQ(lines, (QList<QByteArray>{"FIRST HARBOUR, NF  A0A 0A0", "FIRST INLET, NF  A0A 9Z9"}));
}

TEST_F(CdaCityTest, ListWithoutClosingEntryStopsBeforeTheNextArea) {
  buildCities("nosentinel\n");
  folder.build(kRanges);
  // G1R's only list is followed by H2X's block and lists: none of their bytes are G1R's entries.
  QByteArray code = "G1R4Y4";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("No Associated City-State"));
  code = "G1R4Z9";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("No Associated City-State"));
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("G1R", lines), 1);
  EXPECT_EQ(lines, QList<QByteArray>{"ST-LAURENT-DU-GRAND-BASSIN, PQ  G1R 4B2"});
}

TEST_F(CdaCityTest, ListsWithoutClosingEntryEndAtTheNextListOrTheEndOfTheFile) {
  buildCities("nosentinel\n");
  folder.build(kRanges);
  // K1A's digit 0 list runs straight into its digit 3 list (3X9 has number 249).
  QByteArray code = "K1A0X9";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("No Associated City-State"));
  code = "K1A3Z9";  // beyond the last entry of the file's last list
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("No Associated City-State"));
  code = "K1A3X9";
  EXPECT_EQ(GetCdaCityForPostalCode(code), "A VERY LONG CITY NAME FOR TEST");
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("K1A", lines), 3);
  EXPECT_EQ(lines.last(), "A VERY LONG CITY NAME FOR TESTING, ON  K1A 3X9");
}

TEST_F(CdaCityTest, TruncatedEntryIsAnAccessFailure) {
  buildCities("nosentinel\n");
  folder.build(kRanges);
  QByteArray data = folder.read("CDACITY.DAT");
  data.chop(3);
  folder.write("CDACITY.DAT", data);
  QByteArray code = "K1A3X9";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("-1 City-State Access Failed"));
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("K1A", lines), 0);
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(CdaCityTest, MissingRangeFileIsReportedAtEachUse) {
  buildCities();
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  QByteArray code = "H2X1Y6";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("No Associated City-State"));
  code = "K1A0B1";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("MAPLE BAY, ON"));
  ASSERT_EQ(boxes.messages().size(), 2);
  EXPECT_EQ(boxes.messages()[0].text, "The range.txt file is missing. ZIP Code for City can not be found.");
  EXPECT_EQ(boxes.messages()[0].title, "City Read Error");
}

TEST_F(CdaCityTest, RangeFileIsReadAtFixedColumnsUpToItsCount) {
  buildCities();
  // Column 7 is not read; the count on line 1 leaves the last line out.
  folder.write("Range.txt", "1\r\nH2X1Y4-H2X1Y8\r\nK1A0B2 K1A0B9\r\n");
  QByteArray code = "H2X1Y5";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("RIVIERE-DES-BOIS, PQ"));
  code = "K1A0B5";
  EXPECT_EQ(GetCdaCityForPostalCode(code), padded("HERON LANDING, ON"));
  EXPECT_EQ(code, "K1A0B5");
}

TEST_F(CdaCityTest, RangeWhoseAreaHasNoDataKeepsTheLinesOfTheRangesBefore) {
  buildCities();
  // J0A0A0 ends the first range and begins the second, whose area J0A has no data.
  folder.write("Range.txt", "2\r\nH2X1Y4 J0A0A0\r\nJ0A0A0 J0A0A5\r\n");
  QList<QByteArray> lines;
  EXPECT_EQ(FindCdaPostalCodeCities("J0A0A0", lines), 1);
  EXPECT_EQ(lines, QList<QByteArray>{"RIVIERE-DES-BOIS, PQ  H2X 1Y4-J0A 0A0"});
}

}  // namespace

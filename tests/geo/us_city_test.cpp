/*
 * Checks the naming of US cities from a small file of ZIP prefixes. Each test writes the settings
 * it needs, since the fixture supplies just the folder. GetCityForZip looks up one five-digit code
 * and FindUsZip3Cities lists a three-digit prefix; both read the same runs, where a number is the
 * last ending its city covers and the run starts after the one before. The show-city switch, kept
 * in the settings, is tested apart from the file.
 */
#include "geo/cda_city.h"
#include "geo/state_city_search.h"
#include "geo/us_city.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

// The last argument also cuts a longer text, so the result is 30 characters wide in either case.
QByteArray padded(const QByteArray& text) { return text.leftJustified(30, ' ', true); }

// Entry length 4: the text length is the entry's last byte, not its second.
const QByteArray kCities = R"(
@uscity USCITY.DAT
entrylength = 4
prefix 123
05 "ALDER CREEK, NY"
07
99 "BIRCH HOLLOW, NY"
prefix 124
00 "DUNE FLATS, NY"
99 "CEDAR POINT, NY"
)";

class UsCityTest : public ::testing::Test {
protected:
  ProgramFolder folder;
};

// In prefix 123 the runs end at 05, 07 and 99, so 12300 to 12305 are ALDER CREEK, 12306 and 12307
// have no name, and 12308 onwards is BIRCH HOLLOW. A run without a name and a prefix the file
// lacks give different texts.
TEST_F(UsCityTest, NamesTheCityOfEveryEndingOfAPrefix) {
  folder.build(kCities);
  folder.writeIni("[Rating]\nCity State File=uscity.dat\n");
  const struct {
    QByteArray zip;
    QByteArray city;
  } cases[] = {
      {"12300", padded("ALDER CREEK, NY")},
      {"12305", padded("ALDER CREEK, NY")},
      {"12306", "* No Associated City *        "},
      {"12307", "* No Associated City *        "},
      {"12308", padded("BIRCH HOLLOW, NY")},
      {"12399", padded("BIRCH HOLLOW, NY")},
      {"12400", padded("DUNE FLATS, NY")},
      {"12401", padded("CEDAR POINT, NY")},
      {"12500", padded("No Associated City-State")},
      {"00012", padded("No Associated City-State")},
      {"#1234", padded("No Associated City-State")},
  };
  for (const auto& c : cases) {
    QByteArray zip = c.zip;
    EXPECT_EQ(GetCityForZip(zip), c.city) << c.zip.constData();
  }
}

TEST_F(UsCityTest, TrimsTheCallersCode) {
  folder.build(kCities);
  folder.writeIni("[Rating]\nCity State File=USCITY.DAT\n");
  QByteArray zip = "  12300 ";
  EXPECT_EQ(GetCityForZip(zip), padded("ALDER CREEK, NY"));
  EXPECT_EQ(zip, "12300");
}

// Without a file the answer is the text of an unnamed run, not the one for an unknown prefix.
TEST_F(UsCityTest, NoConfiguredFileGivesNoAssociatedCityAndNoLines) {
  folder.build(kCities);
  for (const QByteArray& ini : {QByteArray("[Rating]\n"), QByteArray("[Rating]\nCity State File=MISSING.DAT\n")}) {
    platform::resetProgramState();
    folder.writeIni(ini);
    QByteArray zip = "12300";
    EXPECT_EQ(GetCityForZip(zip), "* No Associated City *        ");
    QList<QByteArray> lines{"stale"};
    EXPECT_EQ(FindUsZip3Cities("123", lines), 0);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(GetCityStateFileName(), "NONE");
  }
  EXPECT_FALSE(folder.exists("MISSING.DAT"));
  EXPECT_FALSE(folder.exists("NONE"));
}

// The result is the number of lines. The unnamed run 06 to 07 is left out but still moves the next
// start, so BIRCH HOLLOW begins at 08. A run of one code, such as 12400, is shown without a range.
TEST_F(UsCityTest, ListsThePrefixWithSingleZipsAndRanges) {
  folder.build(kCities);
  folder.writeIni("[Rating]\nCity State File=USCITY.DAT\n");
  QList<QByteArray> lines;
  EXPECT_EQ(FindUsZip3Cities("123", lines), 2);
  EXPECT_EQ(lines, (QList<QByteArray>{"ALDER CREEK, NY  12300-05", "BIRCH HOLLOW, NY  12308-99"}));
  EXPECT_EQ(FindUsZip3Cities("124", lines), 2);
  EXPECT_EQ(lines, (QList<QByteArray>{"DUNE FLATS, NY  12400", "CEDAR POINT, NY  12401-99"}));
  EXPECT_EQ(FindUsZip3Cities("125", lines), 0);
  EXPECT_TRUE(lines.isEmpty());
}

// A file that is not whole names no city and lists none, not even of its whole blocks: a block
// running off the end of the file, a file cut by a byte, one filled with NULs.
TEST_F(UsCityTest, ADamagedFileNamesNoCity) {
  folder.build(kCities);
  // Taken before the loop, since the rounds overwrite the file.
  const QByteArray whole = folder.read("USCITY.DAT");
  const struct {
    const char* what;
    QByteArray content;  // empty: built from the fixture with a last block lacking its run 99
  } damages[] = {
      {"a block without its run 99", {}},
      {"cut by a byte", whole.left(whole.size() - 1)},
      {"NUL-filled", QByteArray(whole.size(), '\0')},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    platform::resetProgramState();
    // Prefix 126 ends at 05 with no run up to 99, so reading its block runs past the end of the
    // file.
    if (d.content.isEmpty()) folder.build(kCities + "prefix 126\n05 \"EDGE TOWN, NY\"\n");
    else folder.write("USCITY.DAT", d.content);
    folder.writeIni("[Rating]\nCity State File=USCITY.DAT\n");
    // 12300 belongs to a block that is whole in the first round, 12650 to the broken one; both
    // must fail, because the file is judged as a whole.
    for (const QByteArray& code : {QByteArray("12300"), QByteArray("12650")}) {
      QByteArray zip = code;
      EXPECT_EQ(GetCityForZip(zip), padded("-1 City-State Access Failed")) << code.constData();
    }
    QList<QByteArray> lines{"stale"};
    EXPECT_EQ(FindUsZip3Cities("123", lines), 0);
    EXPECT_TRUE(lines.isEmpty());
  }
}

// Number 1 stands for the Rating section and 2 for Speed Sheet. The two are set to opposite
// values, so a write to the wrong section would show.
TEST_F(UsCityTest, ShowCityNameSwitchKeepsItsSection) {
  folder.writeIni("[Rating]\nShow City Name=yes\n");
  EXPECT_TRUE(GetShowCityName(1));
  // A switch missing from its section reads as off.
  EXPECT_FALSE(GetShowCityName(2));
  EXPECT_TRUE(SetShowCityName(true, 2));
  EXPECT_TRUE(SetShowCityName(false, 1));
  EXPECT_FALSE(GetShowCityName(1));
  EXPECT_TRUE(GetShowCityName(2));
  // The value is written in capitals, though small letters are read as well.
  EXPECT_EQ(platform::readSetting("Speed Sheet", "Show City Name", ""), "YES");
  EXPECT_EQ(platform::readSetting("Rating", "Show City Name", ""), "NO");
}

}  // namespace

// The data files that the lane set-up reads are kept open between lanes; a file replaced on disk
// between two lanes gives its new answer at the next lane, and a removed one what a missing file
// always gave. Each case types three lanes on a copy of the demo folder: the first with the demo's
// file, the second after the file was replaced, the third after it was removed. The lanes differ at
// both ends, so that no kept answer for a point stands in for the file.
#include "tests/ratingui/input_fixture.h"

#include <functional>

namespace {

struct Lane {
  const char* origin;
  const char* dest;
};

// NY -> GA lanes of the demo tariff: Harbor Supply Co by the profile control file, with a lane of
// its lane file for each.
constexpr Lane kNewYorkToAtlanta[3] = {{"10001", "30303"}, {"10010", "30305"}, {"10016", "30309"}};

QString destTerminal() { return RatingFormControls().lblRatingDestTerm->text(); }
QString serviceTime() { return RatingFormControls().lblRatingServiceTime->text(); }
QString destCity() { return RatingFormControls().lblRatingDestCityState->text().trimmed() + " / slot \"" + shipmentFieldText(ShipmentSlot::DestCity).trimmed() + '"'; }
QString destDirect() { return RatingFormControls().lblRatingDestDirect->text(); }
QString profileShown() { return RatingFormControls().cboRatingProfile->currentText(); }
QString discountBoxes() {
  return QStringList{RatingFormControls().txtRatingMCDiscount->text(), RatingFormControls().txtRatingLTLDiscount->text(),
                     RatingFormControls().txtRatingTLDiscount->text(), RatingFormControls().txtRatingAMC->text()}
      .join(' ');
}

struct Case {
  const char* file;
  QByteArray replacement;  // the new file's text, or the builder's description of it (from "@")
  const Lane* lanes;       // three lanes
  std::function<QString()> seen;
  QString withDemoFile, replaced, removed;
};

class ReplacedDataFilesTest : public RatingInputTest {};

TEST_F(ReplacedDataFilesTest, NextLaneReadsTheNewFileAndAMissingOneAsBefore) {
  // Lakeshore City's terminal (3) serves the GA prefixes 300-303 in the new ZIP terminal file.
  const QByteArray zipTerminals = "@zipterminals ZIPTERM.DAT\nzip 10000-10499 1 0\nzip 30000-30399 3 0\n";
  const QByteArray terminals =
      "@terminals TERMDATA.DAT\n1 HBC \"HARBOR CITY\" NY 2125550140\n2 MGT \"MAGNOLIA TOWN\" GA 4045550199\n";
  const QByteArray serviceDays = "@servicematrix SVCTIME.DAT\n1 2 5\n";
  const QByteArray cities = "@uscity USCITY.DAT\nprefix 100\n99 \"HARBOR CITY, NY\"\nprefix 303\n99 \"PEACH CITY, GA\"\n";
  const QByteArray directPoints = "@directpoints DIRECTPT.DAT\nsize = 99999\n10001-10036 1\n30303-30309 2\n";
  // The NY -> GA lines now name Lone Star Fixtures (position 2 of the list).
  const QByteArray controlFile = "10000109993000039999   2\r\n";
  // Harbor Supply Co's first lane with new discounts.
  const QByteArray lanes = "@lanes Harbor Supply Co.lan\nlane 10001 10099 30002 30399\nmc = 30\nltl = 70\ntl = 50\namc = 90\n";

  const Case cases[] = {
      // A point's terminal number, its terminal's name, the lane's days, the city, the direct code.
      {"ZIPTERM.DAT", zipTerminals, kNewYorkToAtlanta, destTerminal, "MAGNOLIA CITY, GA 404-555-0172",
       "LAKESHORE CITY, IL 312-555-0118", "   "},
      {"TERMDATA.DAT", terminals, kNewYorkToAtlanta, destTerminal, "MAGNOLIA CITY, GA 404-555-0172",
       "MAGNOLIA TOWN, GA 404-555-0199", "   "},
      {"SVCTIME.DAT", serviceDays, kNewYorkToAtlanta, serviceTime, "Service Time:  3 days", "Service Time:  5 days", ""},
      {"USCITY.DAT", cities, kNewYorkToAtlanta, destCity, "MAGNOLIA CITY, GA / slot \"MAGNOLIA CITY, GA\"",
       "PEACH CITY, GA / slot \"PEACH CITY, GA\"", " / slot \"\""},
      {"DIRECTPT.DAT", directPoints, kNewYorkToAtlanta, destDirect, "Direct", "Partner", "Not Direct"},
      // A missing control file leaves the profile the last lane chose.
      {"PROFCTL.TXT", controlFile, kNewYorkToAtlanta, profileShown, "Harbor Supply Co", "Lone Star Fixtures",
       "Lone Star Fixtures"},
      // Without its lane file a profile's boxes keep what they showed.
      {"Harbor Supply Co.lan", lanes, kNewYorkToAtlanta, discountBoxes, "25.00 68.00 45.00 80.00",
       "30.00 70.00 50.00 90.00", "30.00 70.00 50.00 90.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    resetRatingProgramState();
    useDemoFolder();
    loadActive();
    typePair(c.lanes[0].origin, c.lanes[0].dest);
    EXPECT_EQ(c.seen(), c.withDemoFile);
    if (c.replacement.startsWith('@')) folder.build(c.replacement);
    else folder.write(c.file, c.replacement);
    typePair(c.lanes[1].origin, c.lanes[1].dest);
    EXPECT_EQ(c.seen(), c.replaced);
    ASSERT_TRUE(QFile::remove(folder.filePath(c.file)));
    typePair(c.lanes[2].origin, c.lanes[2].dest);
    EXPECT_EQ(c.seen(), c.removed);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
    ui.clear();
  }
}

// The profile chosen by the pair is read from the file as it is now: another order of the records
// does not give one profile's discounts under another's name. Removed, the file is made again with
// the default profile alone, as at any start without it.
TEST_F(ReplacedDataFilesTest, ProfilesFileReplacedOrRemovedBetweenLanes) {
  useDemoFolder();
  loadActive();
  typePair("10001", "30303");
  ASSERT_EQ(profileShown(), "Harbor Supply Co");
  // Lone Star Fixtures now second, with new discounts, where Harbor Supply Co was.
  folder.build(
      "@profiles Profiles.dat\nprofile -Default-\n"
      "profile \"Lone Star Fixtures\"\n"
      "single = 1000 4000 4000 4000 4000 4000 4000 2000 2000 2000\nsingle_amc = 5000\n"
      "joint = 1000 4000 4000 4000 4000 4000 4000 2000 2000 2000\njoint_amc = 5000\n"
      "profile \"Harbor Supply Co\"\nprofile \"Prairie Feed & Grain\"\n");
  // Dallas to anywhere but the Chicago area is Lone Star Fixtures' (no lane file).
  typePair("75201", "30303");
  EXPECT_EQ(profileShown(), "Lone Star Fixtures");
  EXPECT_EQ(discountBoxes(), "10.00 40.00 20.00 50.00");
  EXPECT_EQ(currentProfile().Name.trimmed(), "Lone Star Fixtures");
  EXPECT_EQ(currentProfile().SingleLine[2], 4000);

  ASSERT_TRUE(QFile::remove(folder.filePath("Profiles.dat")));
  typePair("10001", "30303");
  EXPECT_EQ(profileShown(), "Harbor Supply Co");
  EXPECT_EQ(folder.read("Profiles.dat").size(), ProfileRecord::kRecordLength);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
}

}  // namespace

// The AMC table's amount for a pair, as the lane rating of both programs reads it. That both programs
// rate alike is shown in tests/apps/both_programs_rating_test.cpp.
#include "engine/lane_rating.h"

#include "engine/installed_set.h"
#include "engine/startup_tables.h"
#include "platform/program_state.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows given in the file's order: the first row holding the pair's prefixes wins.
TEST(AmcTableAmount, TheDirectAmountOrTheFirstRowHoldingThePairOrTheDefault) {
  StartupTables tables;
  tables.AmcDirectAmount = 6500;
  tables.AmcDefaultAmount = 8500;
  tables.AmcOriginLow = {100, 100, 750};
  tables.AmcOriginHigh = {109, 199, 759};
  tables.AmcDestLow = {300, 300, 600};
  tables.AmcDestHigh = {309, 399, 609};
  tables.AmcAmount = {7500, 7000, 9000};
  tables.AmcRowCount = 3;
  setStartupTables(tables);
  const struct {
    const char* origin;
    const char* dest;
    bool direct;
    int32_t amount;
  } cases[] = {
      {"10001", "30303", true, 6500},    // direct, whatever rows match
      {"10001", "30303", false, 7500},   // rows 1 and 2 both hold it
      {"10999", "30999", false, 7500},   // the bounds belong to the row
      {"11001", "39999", false, 7000},   // row 2 only
      {"75201", "60601", false, 9000},   // row 3
      {"60601", "75201", false, 8500},   // the rows are not turned round
      {"K7L1A1", "30303", false, 8500},  // a Canadian code's prefix is 0
      {"10", "303", false, 8500},        // a prefix of two digits is 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " " + c.dest);
    EXPECT_EQ(AmcTableAmount(c.origin, c.dest, c.direct), c.amount);
  }
  // A row beyond the count is not one.
  tables.AmcRowCount = 2;
  setStartupTables(tables);
  EXPECT_EQ(AmcTableAmount("75201", "60601", false), 8500);
}

// Both programs rate through one lane rating: once another copy has begun or ended an
// installation of data files, it refuses before it reads a rate, whichever program asks.
TEST(RateLane, RefusesOnceTheInstalledSetIsNoLongerTheOneLoaded) {
  platform::resetProgramState();
  ProgramFolder folder;
  folder.write("FILE_VERSIONS.TXT", "KST001BR.261,1\r\n");
  ASSERT_TRUE(noteLoadedSet(installedSetStamp()));
  const QString installing = "An update of the data files is being installed, or was cut off, by another copy of the "
                             "rater.\r\nClose this program and start it again when the update has ended.";
  const QString installed = "The data files were updated by another copy of the rater since this program started.\r\n"
                            "Close this program and start it again to rate with the new files.";
  const struct {
    const char* what;
    QByteArray versions;
    bool record;
    QString refusal;  // empty: the rating goes on (to the tariff files, which this folder lacks)
  } cases[] = {
      {"the set loaded", "KST001BR.261,1\r\n", false, ""},
      {"an installation's record", "KST001BR.261,1\r\n", true, installing},
      {"an installation ended", "KST001BR.261,2\r\n", false, installed},
      {"ended, and another begun", "KST001BR.261,2\r\n", true, installing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("FILE_VERSIONS.TXT", c.versions);
    if (c.record) folder.write(".UPDATE.JNL", "");
    else QFile::remove(folder.filePath(".UPDATE.JNL"));
    ArticleTable articles;
    articles.at(1, ArticleTable::Weight) = "300";
    articles.at(1, ArticleTable::FreightClass) = "100 ";
    const LaneRating rating = RateLane("10001", "10451", articles, {.profile = [] { return ProfileRecord(); }});
    EXPECT_EQ(rating.stop == LaneRatingStop::SetChanged, !c.refusal.isEmpty());
    EXPECT_EQ(rating.changedSet, c.refusal);
  }
  platform::resetProgramState();
}

}  // namespace

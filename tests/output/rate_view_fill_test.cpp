// The rate views: the minimum-charge lines of each kind of tariff, what the rate view and the
// package rate view show of a lane, and the two windows of lanes typed into the rating window of
// the demo folder and of a small built tariff.
#include "output/rate_view_fill.h"

#include "tests/output/frm_pkg_rate_view_test_access.h"
#include "tests/output/frm_rate_view_test_access.h"
#include "tests/ratingui/input_fixture.h"

#include <QTableWidget>

namespace {

// Sets the fields that these tests vary: the id, the date as a yyyymmdd number and the minimum
// flag. The other fields keep their defaults.
TariffSpec spec(const char* id, int32_t date, const char* flag) {
  TariffSpec s;
  s.TariffId = id;
  s.EffectiveDate = date;
  s.WeightMinimumFlag = flag;
  return s;
}

// Minimum charges sit in rows 1 and 2 of the rate table from column 22 on. In the layout with
// eight brackets row 1 holds the first four, up to 250 lb, and row 2 the other four. Cells not
// passed in keep the table's default.
RateTable minimums(std::initializer_list<int32_t> row1, std::initializer_list<int32_t> row2 = {}) {
  RateTable table;
  int column = 22;
  for (int32_t value : row1) table.at(1, column++) = value;
  column = 22;
  for (int32_t value : row2) table.at(2, column++) = value;
  return table;
}

// Neighbouring cases differ in one input, so together they mark where the format changes: the last
// day of 1994 against the first of 1995, a rate base of 8999 against 9000, a domestic lane against
// a Canadian one. For BRISKA the fourth value in row 1 picks the weight breaks, 1 for 101 and 251
// pounds, 0 for 150 and 300. When no graded form applies, the first minimum stands alone without
// padding.
TEST(MinimumChargeLines, EachKindOfTariff) {
  const struct Case {
    const char* name;
    TariffSpec spec;
    int32_t rateBase;
    RateTable rates;
    bool canadian;
    MinimumChargeLines lines;
  } cases[] = {
      {"graded from 1995", spec("ABC123", 19950101, "Y"), 4000, minimums({4500, 5200, 6100}), false,
       {"  4500  - less than 150 lbs.", "  5200 - 150 lbs. to 299 lbs.", "  6100 - 300 lbs. and over"}},
      {"graded before 1995", spec("ABC123", 19941231, "Y"), 4000, minimums({4500, 5200, 6100}), false,
       {"  4500  - less than 300 lbs.", "  5200 - 300 lbs. to 399 lbs.", "  6100 - 400 lbs. and over"}},
      {"DWZ500 has two", spec("DWZ500", 19950101, "Y"), 4000, minimums({4500, 5200, 6100}), false,
       {"  4500  - less than 150 lbs.", "  5200 - 150 lbs. and over", ""}},
      {"a small value is padded to six", spec("ABC123", 19950101, "Y"), 4000, minimums({12, 5200, 6100}), false,
       {"    12  - less than 150 lbs.", "  5200 - 150 lbs. to 299 lbs.", "  6100 - 300 lbs. and over"}},
      {"graded, but a rate base of 5000", spec("ABC123", 19950101, "Y"), 5000, minimums({4500, 5200, 6100}), false,
       {"4500", "", ""}},
      {"graded, but a Canadian lane", spec("ABC123", 19950101, "Y"), 4000, minimums({4500, 5200, 6100}), true,
       {"4500", "", ""}},
      {"BRISKA at 101 pounds", spec("BRISKA", 20260105, "N"), 4000, minimums({3000, 3300, 3600, 1}), false,
       {"  3000  - less than 101 lbs.", "  3300 - 101 lbs. to 250 lbs.", "  3600 - 251 lbs. and over"}},
      {"BRISKA at 150 pounds", spec("BRISKA", 20260105, "N"), 4000, minimums({3000, 3300, 3600, 0}), false,
       {"  3000  - less than 150 lbs.", "  3300 - 150 lbs. to 299 lbs.", "  3600 - 300 lbs. and over"}},
      {"BRISKA without a second minimum", spec("BRISKA", 20260105, "N"), 4000, minimums({3000, 0, 3600, 1}), false,
       {"3000", "", ""}},
      {"HJQ777, eight brackets", spec("HJQ777", 20260105, "N"), 100, minimums({100, 150, 200, 250}, {300, 400, 500, 600}),
       false, {"<=100# 100  <=150# 150", "<=200# 200  <=250# 250  <=300# 300", "<=400# 400  <=500# 500  >500# 600"}},
      {"HJQ777 on a Canadian lane", spec("HJQ777", 20260105, "N"), 100, minimums({100, 150, 200, 250}, {300, 400, 500, 600}),
       true, {"100", "", ""}},
      {"any tariff at a rate base of 8000 to 8999", spec("KST001", 20260105, "N"), 8999,
       minimums({100, 150, 200, 250}, {300, 400, 500, 600}), false,
       {"<=100# 100  <=150# 150", "<=200# 200  <=250# 250  <=300# 300", "<=400# 400  <=500# 500  >500# 600"}},
      {"rate base 9000: the lane minimum", spec("KST001", 20260105, "N"), 9000,
       minimums({100, 150, 200, 250}, {300, 400, 500, 600}), false, {"100", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MinimumChargeLines lines = minimumChargeLines(c.spec, c.rateBase, c.rates, c.canadian);
    // The three lines are compared one by one so that a failure shows which of them differs.
    EXPECT_EQ(lines.mc1, c.lines.mc1);
    EXPECT_EQ(lines.mc2, c.lines.mc2);
    EXPECT_EQ(lines.mc3, c.lines.mc3);
  }
}

// A lane from 10001 to 30303 whose class rates read 1000 + 100 x group + class column, the last
// class without a rate in the lightest group.
RateViewLane lane() {
  RateViewLane l;
  l.origin = "10001";
  l.dest = "30303";
  // This is just above the range of 8000 to 8999 that brings the eight brackets, so with the specs
  // named KST001 the lane shows a single minimum.
  l.rateBase = 9000;
  for (int g = 1; g <= 9; ++g) {
    // Weight group g is stored in row g + 1, because row 1 belongs to the minimum charges. Group 2
    // with class column 18, for example, is at (3, 18) and reads 1218.
    for (int c = 1; c <= 18; ++c) l.rates.at(g + 1, c) = 1000 + 100 * g + c;
  }
  // Row 2 is the lightest group, so this is the cell the grid shows at its top left.
  l.rates.at(2, 18) = kNoRate;
  l.rates.at(1, 22) = 4500;
  return l;
}

// Grid row r shows class column 19 - r: row 1 is column 18, row 10 is column 9 and row 18 is
// column 1. Row 1 in the second group is therefore 1000 + 200 + 18 = 1218, with a blank in front.
// A missing rate gives an empty text, not a number.
TEST(RateViewDisplay, TheGridRunsFromTheLastClassUpAndTheGroupsAcross) {
  const RateViewDisplay display = rateViewDisplay(lane(), spec("KST001", 20260105, "N"), LaneTerms{});
  EXPECT_EQ(display.title, "Rate View - From 10001 To 30303");
  const struct {
    int row;  // grid row, 1 the last class of the list
    int column;
    const char* text;
  } cells[] = {
      {1, 1, ""},        // the last class, lightest group: no rate
      {1, 2, " 1218"},   // the last class, group 2
      {18, 1, " 1101"},  // the first class, lightest group
      {18, 9, " 1901"},
      {10, 5, " 1509"},  // row 10 shows class column 9
  };
  // The table above counts from 1 as the window's grid does, while the display's cells count from
  // 0.
  for (const auto& c : cells) EXPECT_EQ(display.cells[c.row - 1][c.column - 1], c.text) << c.row << "," << c.column;
  EXPECT_EQ(display.minimums, (MinimumChargeLines{"4500", "", ""}));
}

// The two results are independent: the note follows the discount term and the button follows the
// zone, which has to be above 0.
TEST(RateViewDisplay, TheNoteAndThePackageButtonFollowTheTermsAndTheZone) {
  const struct Case {
    const char* name;
    bool discountsInRates;
    int32_t zone;
    bool noteShown;
    bool packageEnabled;
  } cases[] = {
      {"plain rates, no package zone", false, 0, false, false},
      {"discounts in the rates", true, 0, true, false},
      {"a package zone", false, 5, false, true},
      {"a negative zone is none", false, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RateViewLane l = lane();
    // Cell (0, 0) of the package table holds the zone number, not a rate.
    l.packageRates.at(0, 0) = c.zone;
    LaneTerms terms;
    terms.discountsInRates = c.discountsInRates;
    const RateViewDisplay display = rateViewDisplay(l, spec("KST001", 20260105, "N"), terms);
    EXPECT_EQ(display.discountedShown, c.noteShown);
    EXPECT_EQ(display.packageEnabled, c.packageEnabled);
  }
}

TEST(RateViewDisplay, TheMinimumLinesAreThoseOfTheLanesTariffAndPoints) {
  RateViewLane l = lane();
  // A rate base of 4000 is one at which a flagged tariff shows graded minimums. lane() has already
  // put 4500 in column 22, so the two values below complete the three steps.
  l.rateBase = 4000;
  l.rates.at(1, 23) = 5200;
  l.rates.at(1, 24) = 6100;
  const TariffSpec graded = spec("ABC123", 19950101, "Y");
  const MinimumChargeLines gradedLines{"  4500  - less than 150 lbs.", "  5200 - 150 lbs. to 299 lbs.",
                                       "  6100 - 300 lbs. and over"};
  EXPECT_EQ(rateViewDisplay(l, graded, LaneTerms{}).minimums, gradedLines);
  // The same lane and tariff fall back to the single minimum once the lane is Canadian, so the
  // flag has to reach the minimum lines through the lane.
  l.canadian = true;
  EXPECT_EQ(rateViewDisplay(l, graded, LaneTerms{}).minimums, (MinimumChargeLines{"4500", "", ""}));
}

// The same brackets are used for every case, so the zone number alone decides whether they are
// shown.
TEST(PackageRateViewDisplay, TheBracketsOfAZoneAndNothingWithoutOne) {
  RateViewLane l = lane();
  for (int i = 1; i <= 19; ++i) {
    // Row 1 holds the weights, 1, 11, 21 and so on up to 181, and row 2 the rates in cents. Table
    // column i becomes element i - 1 of the display.
    l.packageRates.at(1, i) = 10 * i - 9;
    l.packageRates.at(2, i) = 1000 + 105 * i;
  }
  const struct Case {
    int32_t zone;
    bool hasZone;
    const char* title;
  } cases[] = {
      {5, true, "Package Rates Zone 5 - From 10001 To 30303"},
      {12, true, "Package Rates Zone 12 - From 10001 To 30303"},
      {0, false, ""},
      {-3, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    l.packageRates.at(0, 0) = c.zone;
    const PackageRateViewDisplay display = packageRateViewDisplay(l);
    EXPECT_EQ(display.hasZone, c.hasZone);
    EXPECT_EQ(display.title, c.title);
    if (!c.hasZone) {
      // Without a zone the result must equal an untouched display, even though the table still
      // holds 19 filled brackets.
      EXPECT_EQ(display, PackageRateViewDisplay{});
      continue;
    }
    // Cents as dollars with two decimals: 1105 is 11.05, 2995 is 29.95.
    EXPECT_EQ(display.weights[0], "1");
    EXPECT_EQ(display.rates[0], "11.05");
    EXPECT_EQ(display.weights[18], "181");
    EXPECT_EQ(display.rates[18], "29.95");
  }
}

class RateViewTest : public RatingInputTest {
protected:
  // The folder has to be chosen first, since loadActive() works on whichever one is set at that
  // moment.
  void openDemo() {
    useDemoFolder();
    loadActive();
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Use this where a window is expected to open, because it hands back a reference to the loaded
  // one. The test for a lane without rates clicks the button itself for that reason.
  static frmRateView& viewRates() {
    click(RatingFormControls().cmdRatingViewRates);
    frmRateView* view = frmRateView::loaded();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // Grid row 0 holds the weight headings and column 0 the class names, so rates start at (1, 1).
  static QString cell(frmRateView& view, int row, int column) {
    return frmRateViewTestAccess(view).grdRateViewGrid->item(row, column)->text();
  }
  // Leaves out the class name in column 0, so the result holds one text for each weight column.
  static QStringList row(frmRateView& view, int r) {
    QStringList cells;
    for (int c = 1; c <= frmRateView::kWeightColumns; ++c) cells << cell(view, r, c);
    return cells;
  }
};

TEST_F(RateViewTest, ADefaultProfileLaneShowsTheTariffsRates) {
  openDemo();
  typePair("10001", "10451");
  frmRateView& view = viewRates();
  const frmRateViewTestAccess controls(view);
  // The message texts are streamed out so that an unexpected box is named in the failure.
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Rate View - From 10001 To 10451");
  QStringList headings;
  for (int c = 1; c <= frmRateView::kWeightColumns; ++c) headings << cell(view, 0, c);
  EXPECT_EQ(headings, (QStringList{"L5C", "5C", "1M", "2M", "5M", "10M", "20M", "30M", "40M"}));
  // The classes run from 50 at the top to 500 at the bottom, the reverse of their columns in the
  // rate table, where class 500 comes first.
  EXPECT_EQ(cell(view, 1, 0), "50");
  EXPECT_EQ(cell(view, 18, 0), "500");
  EXPECT_EQ(row(view, 1), (QStringList{" 3536", " 3196", " 2788", " 2380", " 1972", " 1632", " 1428", " 1292", " 1156"}));
  EXPECT_EQ(cell(view, 18, 1), " 15080");
  // This lane has one minimum, so the other two labels must be emptied and not keep their design
  // text.
  EXPECT_EQ(controls.lblRateViewMC1->text(), "8500");
  EXPECT_EQ(controls.lblRateViewMC2->text(), "");
  EXPECT_EQ(controls.lblRateViewMC3->text(), "");
  EXPECT_FALSE(controls.cmdPackage->isEnabled());
  EXPECT_TRUE(controls.lblRatesAreDiscounted->isHidden());
  for (int c = 0; c <= frmRateView::kWeightColumns; ++c) EXPECT_EQ(controls.grdRateViewGrid->columnWidth(c), 50);
}

TEST_F(RateViewTest, AProfileWithDiscountsInTheRatesShowsThemDiscounted) {
  openDemo();
  typePair("75201", "60601");
  // The figures below are right for this profile's discounts alone. If the typed ZIP codes brought
  // up another profile, comparing them would say nothing, so the test stops here.
  ASSERT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Prairie Feed & Grain");
  frmRateView& view = viewRates();
  const frmRateViewTestAccess controls(view);
  // The 20M rate of 1326 is above the 10M rate of 1122, so a discounted row need not fall from
  // left to right.
  EXPECT_EQ(row(view, 1), (QStringList{" 2264", " 2050", " 1775", " 1666", " 1360", " 1122", " 1326", " 1193", " 1061"}));
  // 8743.5 goes to the even 8744.
  EXPECT_EQ(row(view, 18), (QStringList{" 9657", " 8744", " 7569", " 7105", " 5800", " 4785", " 5655", " 5090", " 4524"}));
  EXPECT_EQ(controls.lblRateViewMC1->text(), "<=100# 9350  <=150# 9775");
  EXPECT_EQ(controls.lblRateViewMC2->text(), "<=200# 10200  <=250# 10625  <=300# 5850");
  EXPECT_EQ(controls.lblRateViewMC3->text(), "<=400# 6075  <=500# 6300  >500# 6525");
  EXPECT_FALSE(controls.lblRatesAreDiscounted->isHidden());
  EXPECT_EQ(controls.lblRatesAreDiscounted->text(), "Rates per CWT are discounted");
}

TEST_F(RateViewTest, PackageShowsTheLanesPackageBrackets) {
  openDemo();
  typePair("10001", "30303");
  frmRateView& view = viewRates();
  const frmRateViewTestAccess controls(view);
  // A disabled button ignores the click, and the test would then fail further down with a less
  // clear cause.
  ASSERT_TRUE(controls.cmdPackage->isEnabled());
  click(controls.cmdPackage);
  frmPkgRateView* package = frmPkgRateView::loaded();
  ASSERT_NE(package, nullptr);
  const frmPkgRateViewTestAccess packageControls(*package);
  EXPECT_TRUE(package->isVisible());
  EXPECT_EQ(package->windowTitle(), "Package Rates Zone 5 - From 10001 To 30303");
  // The first, a middle and the last of the 19 brackets, counted from 0.
  const struct {
    int bracket;
    const char* weight;
    const char* rate;
  } brackets[] = {{0, "1", "17.90"}, {10, "51", "38.70"}, {18, "176", "87.70"}};
  for (const auto& b : brackets) {
    EXPECT_EQ(packageControls.lblWeight[b.bracket]->text(), b.weight);
    EXPECT_EQ(packageControls.lblRate[b.bracket]->text(), b.rate);
  }
  // The rate view stays open behind the package view, so it can still be closed afterwards through
  // its own button.
  click(packageControls.cmdClose);
  EXPECT_EQ(frmPkgRateView::loaded(), nullptr);
  click(controls.cmdRateViewClose);
  EXPECT_EQ(frmRateView::loaded(), nullptr);
}

TEST_F(RateViewTest, ALaneWithoutRatesOpensNoWindow) {
  openDemo();
  typePair("10001", "30303");
  // The valid pair is entered first and the origin is then emptied, so the lane stops being usable
  // after it had been complete.
  focus(RatingFormControls().txtRatingFormOriginZip);
  RatingFormControls().txtRatingFormOriginZip->clear();
  // The answer has to be queued before the click, because the box comes up while the click is
  // being handled.
  ui.answerNext(platform::MsgResult::OK);
  click(RatingFormControls().cmdRatingViewRates);
  // last() needs a list that is not empty. It is used instead of the first message because an
  // earlier box is allowed here.
  ASSERT_FALSE(ui.messages().isEmpty());
  EXPECT_EQ(ui.messages().last().text, "Rates not found for this pair of ZIP Codes");
  EXPECT_EQ(ui.messages().last().title, "Error");
  EXPECT_EQ(frmRateView::loaded(), nullptr);
  // After the message the user is put back in the field that has to be filled in.
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
}

// A built lane: class 500 has no L5C rate, and every other class rate is 1000 + 100 x group +
// class column; the -Default- profile takes 25 % off, built into the rates.
TEST_F(RateViewTest, AMissingRateStaysEmptyUnderBuiltInDiscounts) {
  // The two ZIP codes map to points 1 and 2, and the lane from 1 to 2 leads to exception record 1,
  // so every rate in the window comes from the record filled in below.
  QByteArray tariff =
      "@tariffspec TST001.SPC\nTariffName = TEST LTL\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = TST001\n"
      "@zippoints TST001ZB.261\n10001 1 1 1 0\n30303 2 2 2 0\n"
      "@pointmatrix TST001MX.261\npoints = 2 2 2 1\nlane 1 2 = exception 1\n"
      "@exceptionrates TST001ER.261\nrecord 1\nratebase 100\nmin 8000\n";
  for (int g = 1; g <= 9; ++g) {
    tariff += "group " + QByteArray::number(g);
    // Class column 1 is class 500 and group 1 is L5C, so the first number of the first group is
    // the missing rate.
    for (int c = 1; c <= 18; ++c) tariff += ' ' + QByteArray::number(g == 1 && c == 1 ? 9999999 : 1000 + 100 * g + c);
    tariff += '\n';
  }
  folder.build(tariff);
  // The discounts are in hundredths of a percent, so 2500 is 25 %. All ten values are alike for
  // single and joint, so the expected figures do not depend on which of them is picked.
  folder.build("@profiles Profiles.dat\nprofile -Default-\napply = R\n"
               "single = 2500 2500 2500 2500 2500 2500 2500 2500 2500 2500\n"
               "joint = 2500 2500 2500 2500 2500 2500 2500 2500 2500 2500\n");
  folder.writeIni("[Rating]\r\nTariff Spec File=TST001.SPC\r\nHelp Desk On Startup=NO\r\n");
  loadActive();
  RatingFormControls().txtRatingFormOriginZip->setText("10001");
  RatingFormControls().txtRatingFormDestZip->setText("30303");
  frmRateView& view = viewRates();
  const frmRateViewTestAccess controls(view);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  // The discount must not be worked out on the missing rate, or a large number would appear where
  // the cell has to stay empty.
  EXPECT_EQ(cell(view, 18, 1), "");
  // 1201 at 25 % off is 900.75; 1118 is 838.5, to the even 838.
  EXPECT_EQ(cell(view, 18, 2), " 901");
  // Row 1 is class column 18, so the lightest group holds 1000 + 100 + 18 = 1118 before the
  // discount.
  EXPECT_EQ(cell(view, 1, 1), " 838");
  // The minimum takes the same discount: 8000 less 25 % is 6000.
  EXPECT_EQ(controls.lblRateViewMC1->text(), "6000");
  EXPECT_FALSE(controls.lblRatesAreDiscounted->isHidden());
  // The lane's rates stay undiscounted for the next rating.
  EXPECT_EQ(laneRateCache().Rates.at(3, 1), 1201);
}

}  // namespace

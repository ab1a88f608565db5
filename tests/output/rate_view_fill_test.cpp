// The rate views: the minimum-charge lines of each kind of tariff, and the rate and package rate
// windows of lanes typed into the rating window of the demo folder and of a small built tariff.
#include "output/rate_view_fill.h"

#include "output/frm_pkg_rate_view.h"
#include "output/frm_rate_view.h"
#include "tests/ratingui/input_fixture.h"

#include <QTableWidget>

namespace {

TariffSpec spec(const char* id, int32_t date, const char* flag) {
  TariffSpec s;
  s.TariffId = id;
  s.EffectiveDate = date;
  s.WeightMinimumFlag = flag;
  return s;
}

RateTable minimums(std::initializer_list<int32_t> row1, std::initializer_list<int32_t> row2 = {}) {
  RateTable table;
  int column = 22;
  for (int32_t value : row1) table.at(1, column++) = value;
  column = 22;
  for (int32_t value : row2) table.at(2, column++) = value;
  return table;
}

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
    EXPECT_EQ(lines.mc1, c.lines.mc1);
    EXPECT_EQ(lines.mc2, c.lines.mc2);
    EXPECT_EQ(lines.mc3, c.lines.mc3);
  }
}

class RateViewTest : public RatingInputTest {
protected:
  void openDemo() {
    useDemoFolder();
    loadActive();
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static frmRateView& viewRates() {
    click(RatingFormControls().cmdRatingViewRates);
    frmRateView* view = frmRateView::loaded();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static QString cell(const frmRateView& view, int row, int column) {
    return view.grdRateViewGrid->item(row, column)->text();
  }
  static QStringList row(const frmRateView& view, int r) {
    QStringList cells;
    for (int c = 1; c <= frmRateView::kWeightColumns; ++c) cells << cell(view, r, c);
    return cells;
  }
};

TEST_F(RateViewTest, ADefaultProfileLaneShowsTheTariffsRates) {
  openDemo();
  typePair("10001", "10451");
  frmRateView& view = viewRates();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.windowTitle(), "Rate View - From 10001 To 10451");
  QStringList headings;
  for (int c = 1; c <= frmRateView::kWeightColumns; ++c) headings << cell(view, 0, c);
  EXPECT_EQ(headings, (QStringList{"L5C", "5C", "1M", "2M", "5M", "10M", "20M", "30M", "40M"}));
  EXPECT_EQ(cell(view, 1, 0), "50");
  EXPECT_EQ(cell(view, 18, 0), "500");
  EXPECT_EQ(row(view, 1), (QStringList{" 3536", " 3196", " 2788", " 2380", " 1972", " 1632", " 1428", " 1292", " 1156"}));
  EXPECT_EQ(cell(view, 18, 1), " 15080");
  EXPECT_EQ(view.lblRateViewMC1->text(), "8500");
  EXPECT_EQ(view.lblRateViewMC2->text(), "");
  EXPECT_EQ(view.lblRateViewMC3->text(), "");
  EXPECT_FALSE(view.cmdPackage->isEnabled());
  EXPECT_TRUE(view.lblRatesAreDiscounted->isHidden());
  for (int c = 0; c <= frmRateView::kWeightColumns; ++c) EXPECT_EQ(view.grdRateViewGrid->columnWidth(c), 50);
}

TEST_F(RateViewTest, AProfileWithDiscountsInTheRatesShowsThemDiscounted) {
  openDemo();
  typePair("75201", "60601");
  ASSERT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Prairie Feed & Grain");
  frmRateView& view = viewRates();
  EXPECT_EQ(row(view, 1), (QStringList{" 2264", " 2050", " 1775", " 1666", " 1360", " 1122", " 1326", " 1193", " 1061"}));
  // 8743.5 goes to the even 8744.
  EXPECT_EQ(row(view, 18), (QStringList{" 9657", " 8744", " 7569", " 7105", " 5800", " 4785", " 5655", " 5090", " 4524"}));
  EXPECT_EQ(view.lblRateViewMC1->text(), "<=100# 9350  <=150# 9775");
  EXPECT_EQ(view.lblRateViewMC2->text(), "<=200# 10200  <=250# 10625  <=300# 5850");
  EXPECT_EQ(view.lblRateViewMC3->text(), "<=400# 6075  <=500# 6300  >500# 6525");
  EXPECT_FALSE(view.lblRatesAreDiscounted->isHidden());
  EXPECT_EQ(view.lblRatesAreDiscounted->text(), "Rates per CWT are discounted");
}

TEST_F(RateViewTest, PackageShowsTheLanesPackageBrackets) {
  openDemo();
  typePair("10001", "30303");
  frmRateView& view = viewRates();
  ASSERT_TRUE(view.cmdPackage->isEnabled());
  click(view.cmdPackage);
  frmPkgRateView* package = frmPkgRateView::loaded();
  ASSERT_NE(package, nullptr);
  EXPECT_TRUE(package->isVisible());
  EXPECT_EQ(package->windowTitle(), "Package Rates Zone 5 - From 10001 To 30303");
  const struct {
    int bracket;
    const char* weight;
    const char* rate;
  } brackets[] = {{0, "1", "17.90"}, {10, "51", "38.70"}, {18, "176", "87.70"}};
  for (const auto& b : brackets) {
    EXPECT_EQ(package->lblWeight[b.bracket]->text(), b.weight);
    EXPECT_EQ(package->lblRate[b.bracket]->text(), b.rate);
  }
  click(package->cmdClose);
  EXPECT_EQ(frmPkgRateView::loaded(), nullptr);
  click(view.cmdRateViewClose);
  EXPECT_EQ(frmRateView::loaded(), nullptr);
}

TEST_F(RateViewTest, ALaneWithoutRatesOpensNoWindow) {
  openDemo();
  typePair("10001", "30303");
  focus(RatingFormControls().txtRatingFormOriginZip);
  RatingFormControls().txtRatingFormOriginZip->clear();
  ui.answerNext(platform::MsgResult::OK);
  click(RatingFormControls().cmdRatingViewRates);
  ASSERT_FALSE(ui.messages().isEmpty());
  EXPECT_EQ(ui.messages().last().text, "Rates not found for this pair of ZIP Codes");
  EXPECT_EQ(ui.messages().last().title, "Error");
  EXPECT_EQ(frmRateView::loaded(), nullptr);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
}

// A built lane: class 500 has no L5C rate, and every other class rate is 1000 + 100 x group +
// class column; the -Default- profile takes 25 % off, built into the rates.
TEST_F(RateViewTest, AMissingRateStaysEmptyUnderBuiltInDiscounts) {
  QByteArray tariff =
      "@tariffspec TST001.SPC\nTariffName = TEST LTL\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = TST001\n"
      "@zippoints TST001ZB.261\n10001 1 1 1 0\n30303 2 2 2 0\n"
      "@pointmatrix TST001MX.261\npoints = 2 2 2 1\nlane 1 2 = exception 1\n"
      "@exceptionrates TST001ER.261\nrecord 1\nratebase 100\nmin 8000\n";
  for (int g = 1; g <= 9; ++g) {
    tariff += "group " + QByteArray::number(g);
    for (int c = 1; c <= 18; ++c) tariff += ' ' + QByteArray::number(g == 1 && c == 1 ? 9999999 : 1000 + 100 * g + c);
    tariff += '\n';
  }
  folder.build(tariff);
  folder.build("@profiles Profiles.dat\nprofile -Default-\napply = R\n"
               "single = 2500 2500 2500 2500 2500 2500 2500 2500 2500 2500\n"
               "joint = 2500 2500 2500 2500 2500 2500 2500 2500 2500 2500\n");
  folder.writeIni("[Rating]\r\nTariff Spec File=TST001.SPC\r\nHelp Desk On Startup=NO\r\n");
  loadActive();
  RatingFormControls().txtRatingFormOriginZip->setText("10001");
  RatingFormControls().txtRatingFormDestZip->setText("30303");
  frmRateView& view = viewRates();
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(cell(view, 18, 1), "");
  // 1201 at 25 % off is 900.75; 1118 is 838.5, to the even 838.
  EXPECT_EQ(cell(view, 18, 2), " 901");
  EXPECT_EQ(cell(view, 1, 1), " 838");
  EXPECT_EQ(view.lblRateViewMC1->text(), "6000");
  EXPECT_FALSE(view.lblRatesAreDiscounted->isHidden());
  // The lane's rates stay undiscounted for the next rating.
  EXPECT_EQ(laneRateCache().Rates.at(3, 1), 1201);
}

}  // namespace

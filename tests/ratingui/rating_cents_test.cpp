// Whole ratings checked to the cent: each shipment below is rated from a builder-made tariff
// through the rating run, and every figure it writes and shows was worked out by hand. The cases
// are those where a cent is easily lost: products and percentages that end in a half, a percent
// whose floating-point product lies just under a whole number, discounts worked into the rates
// (halves to the even number), the declared value charge (halves to the even number), the fuel
// switch at 20000 lb, and an exchange rate held in single precision.
#include "engine/built_in_discounts.h"
#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "ratingui/compute_rating.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/rating_results.h"
#include "tests/ratingui/rating_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Rates (cents per hundredweight) of tariff "TST001" between 10001 and 30303, by weight group
// L5C..40M. A class not named here takes the first column.
//   group        1     2     3     4-9
//   other     5137  4213  4000  3000
//   150 (c7)  4206  4213  4000  3000
//   85 (c12)  4000  3200  3000  2500
//   70 (c14)  3733  2987  2900  2000
//   65 (c15)  5137  3723  4000  3000
// Minimum charge 80.02, the tariff's absolute minimum 50.00, deficit weight at the lowest rate.
QByteArray groupLine(int group) {
  const bool heavy = group >= 4;
  std::map<int, int> rates;
  const int other[] = {5137, 4213, 4000};
  rates[0] = heavy ? 3000 : other[group - 1];
  if (group == 1) rates[7] = 4206;
  const int c85[] = {4000, 3200, 3000};
  rates[12] = heavy ? 2500 : c85[group - 1];
  const int c70[] = {3733, 2987, 2900};
  rates[14] = heavy ? 2000 : c70[group - 1];
  if (group == 2) rates[15] = 3723;
  QByteArray line = "group " + QByteArray::number(group);
  for (int column = 1; column <= 18; ++column)
    line += ' ' + QByteArray::number(rates.count(column) ? rates[column] : rates[0]);
  return line + '\n';
}

QByteArray tariffDescription() {
  QByteArray d =
      "@tariffspec TST001.SPC\n"
      "TariffName = CENTS LTL\n"
      "EffectiveDate = 20260105\n"
      "TariffId = TST001\n"
      "DeficitRateBasis = L\n"
      "AbsoluteMinimumCharge = 5000\n"
      "WeightMinimumFlag = N\n"
      "LtlWeightGroupCount = 6\n"
      "@zippoints TST001ZB.261\n"
      "10001 1 1 1 0\n"
      "30303 2 2 2 0\n"
      "@pointmatrix TST001MX.261\n"
      "points = 2 2 2 1\n"
      "lane 1 1 = exception 1\n"
      "lane 1 2 = exception 1\n"
      "lane 2 2 = exception 1\n"
      "@exceptionrates TST001ER.261\n"
      "record 1\n"
      "ratebase 100\n"
      "min 8002\n";
  for (int g = 1; g <= 9; ++g) d += groupLine(g);
  return d;
}

using Slots = std::map<int, QString>;

struct Line {
  QString description;
  QString amount;
  bool bold;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << '"' << line.description.toStdString() << "\" \"" << line.amount.toStdString() << '"'
             << (line.bold ? " bold" : "");
}
bool operator==(const Line& a, const Line& b) {
  return a.description == b.description && a.amount == b.amount && a.bold == b.bold;
}

// The rated-as line as the user reads it.
struct RatedAsLine {
  QString literal;
  QString weight;
  QString amount;
  bool bold;
};
bool operator==(const RatedAsLine& a, const RatedAsLine& b) {
  return a.literal == b.literal && a.weight == b.weight && a.amount == b.amount && a.bold == b.bold;
}
std::ostream& operator<<(std::ostream& out, const RatedAsLine& line) {
  return out << '"' << line.literal.toStdString() << "\" \"" << line.weight.toStdString() << "\" \""
             << line.amount.toStdString() << '"' << (line.bold ? " bold" : "");
}

class RatingCentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    writeIni("LTL Fuel Surcharge=12.5\n");
    folder.build(tariffDescription());
    useDefaultProfile();
  }

  void writeIni(const QByteArray& ratingKeys) {
    folder.writeIni("[Rating]\nTariff Spec File=TST001.SPC\n" + ratingKeys);
  }

  static void useProfile(ProfileRecord profile) { ProfileHandler(kProfileSetCurrent, profile); }

  // Types the article rows (weight, class) into the window; the other rows are emptied.
  static void typeArticles(std::initializer_list<std::pair<const char*, const char*>> rows) {
    frmRatingFormTestAccess form = RatingFormControls();
    for (int r = 0; r < frmRatingForm::kArticleRows; ++r) {
      form.txtRatingFormWeight[r]->clear();
      form.txtRatingClass[r]->clear();
    }
    int r = 0;
    for (const auto& [weight, cls] : rows) {
      form.txtRatingFormWeight[r]->setText(QString::fromLatin1(weight));
      form.txtRatingClass[r]->setText(QString::fromLatin1(cls));
      ++r;
    }
  }

  bool rate() {
    RatingFormControls().txtRatingFormOriginZip->setText("10001");
    RatingFormControls().txtRatingFormDestZip->setText("30303");
    return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), total);
  }

  static void expectSlots(const Slots& expected) {
    for (const auto& [slot, text] : expected) EXPECT_EQ(shipmentFieldText(int16_t(slot)), text) << "slot " << slot;
  }

  // The breakdown lines a user sees, top to bottom.
  static std::vector<Line> shownLines() {
    std::vector<Line> lines;
    frmRatingFormTestAccess form = RatingFormControls();
    for (int k = 0; k < frmRatingForm::kDescriptionLines; ++k) {
      QLabel* description = form.lblRatingDescription[k];
      if (description->isHidden()) continue;
      lines.push_back({description->text(), form.lblRatingAmount[k]->text(), description->font().bold()});
    }
    return lines;
  }

  static RatedAsLine ratedAsLine() {
    frmRatingFormTestAccess form = RatingFormControls();
    return {form.lblRatingRatedAsLit->text(), form.lblRatingRatedAsWeight->text(),
            form.lblRatingRatedAsAmt->text(), form.lblRatingRatedAsAmt->font().bold()};
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
  int32_t total = -1;
};

}  // namespace

// 300 lb of class 100 and 150 lb of class 70: 450 lb in the L5C group.
//   L5C: 300 x 51.37 = 154.11; 150 x 37.33 = 55.995 -> 56.00; total 210.11.
//   5C with 50 lb deficit: 300 x 42.13 = 126.39; 150 x 29.87 = 44.805 -> 44.81; the deficit at the
//   lowest rate 29.87 (class 70) = 14.935 -> 14.94; total 186.14, the cheapest group.
//   1M with 550 lb deficit: 120.00 + 43.50 + 159.50 = 323.00; heavier groups cost more still.
// Fuel 12.5 % of 186.14 = 23.2675 -> 23.27. Declared 11,835.00 against a covered value of
// 300 x 19.75 + 150 x 6.00 = 6,825.00: 5,010.00 / 100 x .85 = 42.585, in cents 4258.5, a half
// that goes to the even 42.58. COD 1,234.50 at 3 % = 37.035 -> 37.04. Hazardous 17.50.
TEST_F(RatingCentsTest, DeficitWeightOfTwoArticlesWithSpecialServices) {
  typeArticles({{"300", "100"}, {"150", "70"}});
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtDeclared->setText("11835");
  form.txtCOD->setText("1234.50");
  form.chkHazMat->setChecked(true);
  ASSERT_TRUE(rate());
  EXPECT_TRUE(boxes.messages().isEmpty());
  expectSlots({{11, "300"},   {12, "100 "},  {13, "42.13"},  {14, "126.39"}, {15, "150"},    {16, "70  "},
               {17, "29.87"}, {18, "44.81"}, {19, ""},       {20, "    "},   {21, "0"},      {22, "0"},
               {51, "450"},   {52, "171.2"}, {53, "D"},      {54, "50"},     {55, "70  "},   {56, "29.87"},
               {57, "14.94"}, {58, "500"},   {59, "186.14"}, {60, "0"},      {61, "0"},      {63, "186.14"},
               {0, "186.14"}, {64, "12.5"},  {65, "23.27"},  {66, "209.41"}, {62, "97.12"}});
  EXPECT_EQ(total, 4258 + 3704 + 1750);
  EXPECT_EQ(form.lblDeclared->text(), "42.58");
  EXPECT_EQ(form.lblCOD->text(), "37.04");
  EXPECT_EQ(form.lblHazMat->text(), "17.50");

  EXPECT_EQ(form.lblRatingFormRate[0]->text(), "$42.13");
  EXPECT_EQ(form.lblRatingFormCharge[0]->text(), "$126.39");
  EXPECT_EQ(form.lblRatingFormRate[1]->text(), "$29.87");
  EXPECT_EQ(form.lblRatingFormCharge[1]->text(), "$44.81");
  EXPECT_EQ(form.lblRatingFormRate[2]->text(), "");
  EXPECT_EQ(form.lblRatingTotalWeight->text(), "450");
  EXPECT_EQ(form.lblRatingChargeSum->text(), "$171.20");
  EXPECT_EQ(form.lblRatingDeficitWeight->text(), "50");
  EXPECT_EQ(form.lblRatingDeficitClass->text(), "70  ");
  EXPECT_EQ(form.lblRatingDeficitRate->text(), "$29.87");
  EXPECT_EQ(form.lblRatingDeficitCharge->text(), "$14.94");
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Subtotal", "500", "$186.14", false}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 12.5% fuel surcharge", "$23.27", false},
                                             {"Accessorial Charge", "$97.12", false},
                                             {"Total", "$306.53", true}}));
}

// 100 lb of class 85 with 25 % off every group and off the minimum: the L5C group nets 30.00,
// the minimum charge 80.02 less 25 % (20.005 -> 20.01) nets 60.01, so the minimum stands, above
// the absolute minimum of 50.00 (the lower of the profile's 55.00 and the tariff's 50.00).
// Fuel 12.5 % of 60.01 = 7.50125 -> 7.50.
// With 50 % off the minimum nets 40.01; the profile's absolute minimum of 45.00, below the
// tariff's, is then the charge, with fuel 12.5 % of 45.00 = 5.625 -> 5.63.
TEST_F(RatingCentsTest, MinimumChargeAfterDiscountThenTheProfilesAbsoluteMinimum) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.JointLine.fill(2500);
  profile.JointLineAMC = 5500;
  useProfile(profile);
  typeArticles({{"100", "85"}});
  ASSERT_TRUE(rate());
  expectSlots({{13, "0"}, {14, "0"}, {51, "100"}, {52, "0"}, {53, "M"}, {54, "0"}, {55, "0"}, {56, "0"},
               {57, "0"}, {58, "0"}, {59, "80.02"}, {60, "25"}, {61, "20.01"}, {63, "60.01"}, {0, "60.01"},
               {64, "12.5"}, {65, "7.5"}, {66, "67.51"}, {62, "."}});
  EXPECT_EQ(RatingFormControls().lblRatingFormRate[0]->text(), "");
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Minimum", "", "$80.02", false}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Less 25% discount", "($20.01)", false},
                                             {"Subtotal", "$60.01", false},
                                             {"Plus 12.5% fuel surcharge", "$7.50", false},
                                             {"Total", "$67.51", true}}));

  profile.JointLine.fill(5000);
  profile.JointLineAMC = 4500;
  useProfile(profile);
  ASSERT_TRUE(rate());
  expectSlots({{52, "0"}, {53, "B"}, {54, "0"}, {58, "100"}, {59, "45"}, {60, "0"}, {61, "0"}, {63, "45"},
               {0, "45"}, {64, "12.5"}, {65, "5.63"}, {66, "50.63"}});
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Absolute MC", "", "$45.00", true}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 12.5% fuel surcharge", "$5.63", false}, {"Total", "$50.63", true}}));
}

// Discounts built into the rates round each discounted rate to the nearest cent, a half to the
// even cent: with 25 % off, the L5C rate 42.06 of class 150 becomes 31.545 -> 31.54 (not 31.55),
// the 5C rate 42.13 becomes 31.5975 -> 31.60, the minimum 80.02 becomes 60.015 -> 60.02. 300 lb
// then cost 94.62 on their weight (5C with deficit: 158.00); no discount line, the note says the
// rates are discounted. Fuel 12.5 % of 94.62 = 11.8275 -> 11.83.
TEST_F(RatingCentsTest, DiscountsWorkedIntoTheRatesRoundHalvesToEven) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.DiscountsApply = "R";
  profile.JointLine.fill(2500);
  useProfile(profile);
  typeArticles({{"300", "150"}});
  ASSERT_TRUE(rate());
  expectSlots({{13, "31.54"}, {14, "94.62"}, {51, "300"}, {52, "94.62"}, {53, "A"}, {58, "300"}, {59, "94.62"},
               {60, "0"}, {61, "0"}, {63, "94.62"}, {0, "94.62"}, {64, "12.5"}, {65, "11.83"}, {66, "106.45"}});
  EXPECT_EQ(RatingFormControls().lblRatingFormRate[0]->text(), "$31.54");
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Subtotal", "300", "$94.62", false}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 12.5% fuel surcharge", "$11.83", false}, {"Total", "$106.45", true}}));
  EXPECT_FALSE(RatingFormControls().lblRatesAreDiscounted->isHidden());
  EXPECT_EQ(RatingFormControls().lblRatesAreDiscounted->text(), "Rates per CWT are discounted");

  // The minimum is lowered with the rates: 100 lb of class 85 at 30.00 come to 30.00, below 60.02.
  typeArticles({{"100", "85"}});
  ASSERT_TRUE(rate());
  expectSlots({{53, "M"}, {59, "60.02"}, {60, "0"}, {61, "0"}, {63, "60.02"}});
}

// Two articles of 19999 lb in all stay in the 10M group (12000 lb of class 100 at 30.00 = 3,600.00;
// 7999 lb of class 85 at 25.00 = 1,999.75; the 20M group adds a 1 lb deficit of .25) and take the
// LTL percent, 6 %: 33,598.50 cents -> 335.99. With 8000 lb of class 85 the 20000 lb take the TL
// percent, 5.1 %, whose product with 5,600.00 lies just under 285.60 in floating point and is
// 285.60 on its decimal text.
TEST_F(RatingCentsTest, FuelPercentOfTheLastPoundBeforeAndAtTruckload) {
  writeIni("LTL Fuel Surcharge=6\nTL Fuel Surcharge=5.1\n");
  struct Case {
    const char* secondWeight;
    Slots fields;
  };
  const Case cases[] = {
      {"7999",
       {{14, "3600"}, {18, "1999.75"}, {51, "19999"}, {53, "A"}, {58, "19999"}, {63, "5599.75"},
        {64, "6"}, {65, "335.99"}, {66, "5935.74"}}},
      {"8000",
       {{14, "3600"}, {18, "2000"}, {51, "20000"}, {53, "A"}, {58, "20000"}, {63, "5600"}, {64, "5.1"},
        {65, "285.6"}, {66, "5885.6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondWeight);
    typeArticles({{"12000", "100"}, {c.secondWeight, "85"}});
    ASSERT_TRUE(rate());
    expectSlots(c.fields);
  }
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 5.1% fuel surcharge", "$285.60", false}, {"Total", "$5,885.60", true}}));

  // Raised to a lane minimum of 6,000.00 the surcharge is worked out again on it: 5.1 % is 306.00
  // on the decimal text (305.99999999999996 in floating point).
  StartupTables tables;
  tables.LaneMinOriginLow = {"10001"};
  tables.LaneMinOriginHigh = {"10001"};
  tables.LaneMinDestLow = {"30303"};
  tables.LaneMinDestHigh = {"30303"};
  tables.LaneMinCharge = {600000};
  tables.LaneMinCount = 1;
  setStartupTables(tables);
  ASSERT_TRUE(rate());
  expectSlots({{52, "0"}, {53, "B"}, {58, "20000"}, {59, "6000"}, {63, "6000"}, {64, "5.1"}, {65, "306"}, {66, "6306"}});
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Absolute MC", "", "$6,000.00", true}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 5.1% fuel surcharge", "$306.00", false}, {"Total", "$6,306.00", true}}));
  setStartupTables(StartupTables());

  // A percent text of 10.125 is 1012.5 hundredths, a half that goes to the even 1012: 10.12 % of
  // 5,599.75 = 566.6947 -> 566.69.
  writeIni("LTL Fuel Surcharge=10.125\n");
  typeArticles({{"12000", "100"}, {"7999", "85"}});
  ASSERT_TRUE(rate());
  expectSlots({{63, "5599.75"}, {64, "10.12"}, {65, "566.69"}, {66, "6166.44"}});
  EXPECT_EQ(shownLines()[0], (Line{"Plus 10.12% fuel surcharge", "$566.69", false}));
}

// The exchange rate is a single-precision number: 1.3 is held as 1.29999995..., so 186.15 US
// dollars are 241.9949... in the other currency, 241.99, where 1.3 exactly would give 241.995.
// 500 lb of class 65 at 37.23 in the 5C group: 186.15.
TEST_F(RatingCentsTest, OtherCurrencyFromASinglePrecisionRate) {
  writeIni("Conversion Value=1.3\n");
  typeArticles({{"500", "65"}});
  RatingFormControls().cmdRatingAccessorials->setEnabled(true);
  ASSERT_TRUE(rate());
  expectSlots({{13, "37.23"}, {14, "186.15"}, {53, "A"}, {63, "186.15"}, {64, "0"}, {65, "0"}, {66, "0"},
               {67, "241.99"}, {68, "1.3"}});
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Total US", "500", "$186.15", true}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Total Canadian", "$241.99", true}}));
  EXPECT_FALSE(RatingFormControls().lblRatesAreDiscounted->isHidden());
  EXPECT_EQ(RatingFormControls().lblRatesAreDiscounted->text(), "Currency Exchange Rate  1.3");
  EXPECT_FALSE(RatingFormControls().cmdRatingAccessorials->isEnabled());

  // With 6 % fuel (11.169 -> 11.17) the other currency is worked out on 197.32: 256.5159... -> 256.52,
  // and it stands inside the total's description.
  writeIni("Conversion Value=1.3\nLTL Fuel Surcharge=6\n");
  ASSERT_TRUE(rate());
  expectSlots({{65, "11.17"}, {66, "197.32"}, {67, "256.52"}, {68, "1.3"}});
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Subtotal", "500", "$186.15", false}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 6% fuel surcharge", "$11.17", false},
                                             {"Total    CAN  $256.52       US", "$197.32", true}}));
}

// A heavier group wins on its own, larger discount: 400 lb of class 100 with 50 % off the L5C
// group and 62.5 % off the 5C group.
//   L5C: 400 x 51.37 = 205.48, less 102.74 = 102.74.
//   5C with 100 lb deficit: 400 x 42.13 = 168.52 and 100 x 42.13 = 42.13, total 210.65, less
//   62.5 % = 131.65625 -> 131.66, net 78.99: rated on the deficit weight, above the minimum
//   (80.02 less 33.33 % = 26.670666 -> 26.67, 53.35).
// Fuel 12.5 % of 78.99 = 9.87375 -> 9.87; hazardous materials 17.50; the destination's delivery
// surcharge 12.50: all four further charges, every line of the breakdown.
TEST_F(RatingCentsTest, DeficitGroupChosenOnItsOwnDiscountWithEveryFurtherCharge) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.JointLine.fill(2000);
  profile.JointLine[1] = 3333;
  profile.JointLine[2] = 5000;
  profile.JointLine[3] = 6250;
  useProfile(profile);
  StartupTables tables;
  tables.DeliverySurchargeZips = {"30303"};
  tables.DeliverySurchargeAmounts = {"1250"};
  tables.DeliverySurchargeCount = 1;
  setStartupTables(tables);
  typeArticles({{"400", "100"}});
  RatingFormControls().chkHazMat->setChecked(true);
  ASSERT_TRUE(rate());
  expectSlots({{13, "42.13"}, {14, "168.52"}, {51, "400"}, {52, "168.52"}, {53, "D"}, {54, "100"},
               {55, "100 "}, {56, "42.13"}, {57, "42.13"}, {58, "500"}, {59, "210.65"}, {60, "62.5"},
               {61, "131.66"}, {63, "78.99"}, {0, "78.99"}, {64, "12.5"}, {65, "9.87"}, {66, "88.86"},
               {62, "17.5"}, {69, "1250"}});
  EXPECT_EQ(total, 1750);
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Subtotal", "500", "$210.65", false}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Less 62.5% discount", "($131.66)", false},
                                             {"Subtotal", "$78.99", false},
                                             {"Plus 12.5% fuel surcharge", "$9.87", false},
                                             {"Accessorial Charge", "$17.50", false},
                                             {"Delivery Surcharge", "$12.50", false},
                                             {"Total", "$118.86", true}}));
}

// 150 lb without a class on a package lane: step 4 (from 150 lb) at 16.00, raised to the package
// minimum of 17.00; fuel 12.5 % = 2.125 -> 2.13. Declared 2,085.00 against the 75.00 that 150 lb
// cover: 2,010.00 of excess is beyond the package steps, 17.085, in cents 1708.5, a half that goes
// to the even 17.08. COD 2,000.55 at the package 1 % = 20.0055 -> 20.01, above the least 16.50.
TEST_F(RatingCentsTest, PackageShipmentWithDeclaredValueAndCod) {
  folder.build(smallPackageTariff());
  StartupTables tables;
  tables.PackageMinCharge = 1700;
  tables.PackageMinZips = {"30303"};
  tables.PackageMinCount = 1;
  setStartupTables(tables);
  typeArticles({{"150", ""}});
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtDeclared->setText("2085");
  form.txtCOD->setText("2000.55");
  ASSERT_TRUE(rate());
  EXPECT_TRUE(boxes.messages().isEmpty());
  expectSlots({{11, "150"}, {12, "    "}, {13, "0"}, {14, "0"}, {51, "150"}, {52, "0"}, {53, "P"}, {58, "150"},
               {59, "17"}, {60, "0"}, {61, "0"}, {63, "17"}, {0, "17"}, {64, "12.5"}, {65, "2.13"}, {66, "19.13"},
               {62, "37.09"}});
  EXPECT_EQ(total, 1708 + 2001);
  EXPECT_EQ(form.lblDeclared->text(), "17.08");
  EXPECT_EQ(form.lblCOD->text(), "20.01");
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Package Rate", "", "$17.00", false}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Plus 12.5% fuel surcharge", "$2.13", false},
                                             {"Accessorial Charge", "$37.09", false},
                                             {"Total", "$56.22", true}}));

  // Alone and in another currency the package rate is shown as a minimum: 17.00 at 1.3 (held as
  // 1.29999995...) is 22.0999992 -> 22.10.
  writeIni("Conversion Value=1.3\n");
  form.txtDeclared->clear();
  form.txtCOD->clear();
  ASSERT_TRUE(rate());
  expectSlots({{53, "P"}, {63, "17"}, {64, "0"}, {65, "0"}, {66, "0"}, {67, "22.1"}, {68, "1.3"}});
  EXPECT_EQ(ratedAsLine(), (RatedAsLine{"Minimum US", "", "$17.00", true}));
  EXPECT_EQ(shownLines(), (std::vector<Line>{{"Minimum Canadian", "$22.10", true}}));
}

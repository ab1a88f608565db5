#include "engine/built_in_discounts.h"
#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "output/save_shipment_line.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "ratingui/compute_rating.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/lane_labels.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/rating_results.h"
#include "tests/ratingui/rating_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>

namespace {

// A small class-rate tariff "TST001" effective 2026-01-05. Every lane is exception record 1 except
// 10001 <-> 60601, which has no rate, and 60601 <-> 60601 (record 2, below). Rates (cents per hundredweight) of class 100 (column 10) by
// weight group L5C..40M: 5000 4000 3000 2500 2000 1500 1200 1100 1000; class 85 (column 12): 4000
// 3200 2400 2000 1600 1200 1000 900 800; the other classes as class 100. Minimum charge 8000,
// the tariff's absolute minimum 5000, deficit rated at the lowest rate.
QByteArray groupLine(int group, int rate100, int rate85) {
  QByteArray line = "group " + QByteArray::number(group);
  for (int column = 1; column <= 18; ++column) line += ' ' + QByteArray::number(column == 12 ? rate85 : rate100);
  return line + '\n';
}

QByteArray tariffDescription() {
  QByteArray d =
      "@tariffspec TST001.SPC\n"
      "TariffName = TEST LTL\n"
      "EffectiveDate = 20260105\n"
      "TariffId = TST001\n"
      "DeficitRateBasis = L\n"
      "AbsoluteMinimumCharge = 5000\n"
      "WeightMinimumFlag = N\n"
      "LtlWeightGroupCount = 6\n"
      "@zippoints TST001ZB.261\n"
      "10001 1 1 1 0\n"
      "30303 2 2 2 0\n"
      "60601 3 3 3 0\n"
      "@pointmatrix TST001MX.261\n"
      "points = 3 3 3 1\n"
      "lane 1 1 = exception 1\n"
      "lane 1 2 = exception 1\n"
      "lane 1 3 = norate\n"
      "lane 2 2 = exception 1\n"
      "lane 2 3 = exception 1\n"
      "lane 3 3 = exception 2\n"
      "@exceptionrates TST001ER.261\n"
      "record 1\n"
      "ratebase 100\n"
      "min 8000\n";
  const int rates100[] = {5000, 4000, 3000, 2500, 2000, 1500, 1200, 1100, 1000};
  const int rates85[] = {4000, 3200, 2400, 2000, 1600, 1200, 1000, 900, 800};
  for (int g = 1; g <= 9; ++g) d += groupLine(g, rates100[g - 1], rates85[g - 1]);
  // Record 2 (60601 - 60601): class 85 has no rate in any group.
  d += "record 2\nratebase 100\nmin 8000\n";
  for (int g = 1; g <= 9; ++g) d += groupLine(g, rates100[g - 1], 9999999);
  return d;
}


using Slots = std::map<int, QString>;

class RatingRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder.writeIni(
        "[Rating]\n"
        "Tariff Spec File=TST001.SPC\n"
        "LTL Fuel Surcharge=12.5\n"
        "TL Fuel Surcharge=5\n");
    folder.build(tariffDescription());
    useDefaultProfile();
  }

  static void useProfile(ProfileRecord profile) { ProfileHandler(kProfileSetCurrent, profile); }

  // Types the article rows (weight, class) into the window.
  static void typeArticles(std::initializer_list<std::pair<const char*, const char*>> rows) {
    frmRatingFormTestAccess form = RatingFormControls();
    int r = 0;
    for (const auto& [weight, cls] : rows) {
      form.txtRatingFormWeight[r]->setText(QString::fromLatin1(weight));
      form.txtRatingClass[r]->setText(QString::fromLatin1(cls));
      ++r;
    }
  }

  bool rate(const char* origin, const char* dest) {
    RatingFormControls().txtRatingFormOriginZip->setText(origin);
    RatingFormControls().txtRatingFormDestZip->setText(dest);
    return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), total);
  }

  static void expectSlots(const Slots& expected) {
    for (const auto& [slot, text] : expected) EXPECT_EQ(shipmentFieldText(int16_t(slot)), text) << "slot " << slot;
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
  int32_t total = -1;
};

}  // namespace

// 1000 lb of class 100 falls in the 1M group at 30.00 a hundredweight: 300.00. The 2M group with
// 1000 lb deficit costs 250 + 250 = 500.00, so the actual weight wins. Fuel 12.5 % = 37.50.
TEST_F(RatingRunTest, ActualWeightRatingFillsEverySlot) {
  typeArticles({{" 1000 ", "100"}});
  RatingFormControls().cboRatingProfile->addItem("-Default-");
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{10, "-Default-"}, {11, "1000"}, {12, "100 "}, {13, "30"},   {14, "300"},  {15, ""},   {16, "    "},
               {17, "0"},         {18, "0"},    {39, ""},     {40, ""},     {41, "0"},    {42, "0"},  {51, "1000"},
               {52, "300"},       {53, "A"},    {54, "0"},    {55, "0"},    {56, "0"},    {57, "0"},  {58, "1000"},
               {59, "300"},       {60, "0"},    {61, "0"},    {62, "."},    {63, "300"},  {0, "300"}, {64, "12.5"},
               {65, "37.5"},      {66, "337.5"}, {67, "0"},   {68, "0"}});
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(boxes.messages().isEmpty());
}

// 1800 lb of class 100: 1M group 540.00; the 2M group (200 lb deficit at 25.00) 450 + 50 = 500.00.
// With 50 % off every group: 250.00 rated as deficit weight.
TEST_F(RatingRunTest, DeficitWeightRatingWithDiscountOffTheCharges) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.JointLine.fill(5000);
  useProfile(profile);
  typeArticles({{"1800", "100"}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{13, "25"},  {14, "450"}, {51, "1800"}, {52, "450"}, {53, "D"}, {54, "200"}, {55, "100 "},
               {56, "25"},  {57, "50"},  {58, "2000"}, {59, "500"}, {60, "50"}, {61, "250"}, {63, "250"},
               {0, "250"}, {64, "12.5"}, {65, "31.25"}, {66, "281.25"}});
}

// 100 lb of class 85 at 40.00 is 40.00, below the minimum charge of 80.00.
TEST_F(RatingRunTest, ShipmentBelowTheMinimumChargeIsRatedAtIt) {
  typeArticles({{"100", "85"}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{13, "0"}, {14, "0"}, {51, "100"}, {52, "0"}, {53, "M"}, {58, "0"}, {59, "80"}, {63, "80"},
               {64, "12.5"}, {65, "10"}, {66, "90"}});
}

// With 50 % off, the minimum charge nets 40.00, below the absolute minimum (the lower of the
// profile's 90.00 and the tariff's 50.00). A lane minimum of 65.00 for the pair then raises it
// (rated "B" again) and the fuel follows: 12.5 % of 65.00 = 8.125 -> 8.13.
TEST_F(RatingRunTest, AbsoluteMinimumThenLaneMinimum) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.JointLine.fill(5000);
  profile.JointLineAMC = 9000;
  useProfile(profile);
  typeArticles({{"100", "85"}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{52, "0"}, {53, "B"}, {58, "100"}, {59, "50"}, {60, "0"}, {61, "0"}, {63, "50"}, {64, "12.5"},
               {65, "6.25"}, {66, "56.25"}});

  StartupTables tables;
  // Given destination first: the row matches either way round.
  tables.LaneMinOriginLow = {"30000"};
  tables.LaneMinOriginHigh = {"30399"};
  tables.LaneMinDestLow = {"10000"};
  tables.LaneMinDestHigh = {"10099"};
  tables.LaneMinCharge = {6500};
  tables.LaneMinCount = 1;
  setStartupTables(tables);
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{53, "B"}, {59, "65"}, {63, "65"}, {0, "65"}, {64, "12.5"}, {65, "8.13"}, {66, "73.13"}});
}

// 120 lb without a class on a package lane: step 3 (from 100 lb) at 12.00, raised to the package
// minimum of 15.00 of the destination; fuel on 15.00 = 1.875 -> 1.88.
TEST_F(RatingRunTest, PackageRatingRaisedToThePackageMinimum) {
  folder.build(smallPackageTariff());
  StartupTables tables;
  tables.PackageMinCharge = 1500;
  tables.PackageMinZips = {"30303"};
  tables.PackageMinCount = 1;
  setStartupTables(tables);
  typeArticles({{"120", ""}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{11, "120"}, {12, "    "}, {13, "0"}, {14, "0"}, {51, "120"}, {52, "0"}, {53, "P"}, {58, "120"},
               {59, "15"}, {60, "0"}, {61, "0"}, {63, "15"}, {0, "15"}, {64, "12.5"}, {65, "1.88"}, {66, "16.88"}});

  // The other way round the listed ZIP is the origin, which the minimum looks at as well.
  ASSERT_TRUE(rate("30303", "10001"));
  expectSlots({{53, "P"}, {63, "15"}});
}

// Declared value, COD and hazardous materials on a freight shipment of 1000 lb class 100 (covered
// 19.75 x 1000 = 19,750.00). Declared 30,000: 102.50 x .85 = 87.125 -> 87.12; COD 500: 3 % = 15.00,
// raised to 35.00; hazardous 17.50. Total 139.62.
TEST_F(RatingRunTest, SpecialServicesOfAFreightShipment) {
  typeArticles({{"1000", "100"}});
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtDeclared->setText(" 30000 ");
  form.txtCOD->setText("500");
  form.chkHazMat->setChecked(true);
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(total, 8712 + 3500 + 1750);
  EXPECT_EQ(form.lblDeclared->text(), "87.12");
  EXPECT_EQ(form.lblCOD->text(), "35.00");
  EXPECT_EQ(form.lblHazMat->text(), "17.50");
  expectSlots({{62, "139.62"}});

  // Above the highest value: the box is cut back to 100,000 and that is priced.
  form.txtCOD->clear();
  form.chkHazMat->setChecked(false);
  form.txtDeclared->setText("150000");
  boxes.answerNext(platform::MsgResult::OK);
  ASSERT_TRUE(rate("10001", "30303"));
  ASSERT_EQ(boxes.messageTexts(), QStringList{"Maximum Declared Value is $100,000.00 Per Shipment"});
  EXPECT_EQ(boxes.messages()[0].title, "Declared Value");
  EXPECT_EQ(form.txtDeclared->text(), "100000.00");
  EXPECT_EQ(total, 68212);  // 802.50 x .85 = 682.125 -> 682.12
  expectSlots({{62, "682.12"}});
}

// A package shipment of 120 lb takes the package rules: declared value capped at 25,000 (covered
// 60.00, excess 24,940.00 x .85 / 100 = 211.99) and COD at 1 % with at least 16.50.
TEST_F(RatingRunTest, SpecialServicesOfAPackageShipment) {
  folder.build(smallPackageTariff());
  typeArticles({{"120", ""}});
  frmRatingFormTestAccess form = RatingFormControls();
  form.txtDeclared->setText("30000");
  form.txtCOD->setText("500");
  boxes.answerNext(platform::MsgResult::OK);
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Maximum Declared Value Is $25,000.00"});
  EXPECT_EQ(form.txtDeclared->text(), "25000.00");
  EXPECT_EQ(total, 21199 + 1650);
  EXPECT_EQ(form.lblDeclared->text(), "211.99");
  EXPECT_EQ(form.lblCOD->text(), "16.50");
  EXPECT_EQ(form.lblHazMat->text(), "");
}

// Below 20000 lb billed the LTL percent applies (12.5 %), from 20000 lb the TL percent (5 %); a
// deficit rating lifted to 20000 lb is billed as truckload.
TEST_F(RatingRunTest, FuelSurchargeSwitchesAtTwentyThousandPounds) {
  struct Case {
    const char* weight;
    const char* ratedAs;
    const char* billed;
    const char* charge;
    const char* percent;
    const char* fuel;
  };
  const Case cases[] = {
      {"15000", "A", "15000", "2250", "12.5", "281.25"},  // 10M group at 15.00
      {"19999", "D", "20000", "2400", "5", "120"},        // 20M group at 12.00 with 1 lb deficit
      {"20000", "A", "20000", "2400", "5", "120"},
  };
  for (const Case& c : cases) {
    typeArticles({{c.weight, "100"}});
    ASSERT_TRUE(rate("10001", "30303"));
    expectSlots({{53, c.ratedAs}, {58, c.billed}, {63, c.charge}, {64, c.percent}, {65, c.fuel}});
  }
}

// The other currency: 337.50 with fuel at 1.3 is 438.75; with no rate both slots read 0 again.
TEST_F(RatingRunTest, CurrencySlots) {
  typeArticles({{"1000", "100"}});
  folder.writeIni(
      "[Rating]\nTariff Spec File=TST001.SPC\nLTL Fuel Surcharge=12.5\nConversion Value=1.3\n");
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{67, "438.75"}, {68, "1.3"}});
  folder.writeIni("[Rating]\nTariff Spec File=TST001.SPC\nLTL Fuel Surcharge=12.5\nConversion Value=.75\n");
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{67, "253.13"}, {68, ".75"}});  // 253.125 rounded half up
  folder.writeIni("[Rating]\nTariff Spec File=TST001.SPC\nLTL Fuel Surcharge=12.5\n");
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{67, "0"}, {68, "0"}});
}

TEST_F(RatingRunTest, PairWithoutRatesWritesNothingAndSavesNothing) {
  RatingFormControls().mnuRatingOptionsSaveAll->setChecked(true);
  int saves = 0;
  setSaveShipmentLineForTests([&saves] { return ++saves > 0; });
  typeArticles({{"1000", "100"}});
  putShipmentField(ShipmentSlot::RatedAs, "X");
  putShipmentField(ShipmentSlot::Charge, "earlier");
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_TRUE(rate("10001", "60601"));
  setSaveShipmentLineForTests({});
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Rates not found for this pair of ZIP Codes"});
  EXPECT_EQ(boxes.messages()[0].title, "Error");
  EXPECT_EQ(total, 0);
  expectSlots({{53, "X"}, {0, "earlier"}, {51, ""}, {63, ""}});
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(RatingFormControls().lblRatingSave->text().isEmpty());
}

// Rows are looked at by the rate computation; what it cannot rate is refused with nothing written.
TEST_F(RatingRunTest, ArticlesThatCannotBeRatedAreRefused) {
  typeArticles({{"500", "13"}});  // no such class and too heavy for the package rates
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_FALSE(rate("10001", "30303"));
  EXPECT_EQ(boxes.messageTexts(), QStringList{"You must supply the weight and class of each article"});
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedAs), "");
}

// Discounts built into the rates work on a copy: rating the lane twice gives the same charge.
// 50 % off: the 1M rate of class 100 is 15.00, so 1000 lb cost 150.00.
TEST_F(RatingRunTest, DiscountsBuiltIntoTheRatesApplyOncePerRating) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.DiscountsApply = "R";
  profile.JointLine.fill(5000);
  useProfile(profile);
  typeArticles({{"1000", "100"}});
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(rate("10001", "30303"));
    expectSlots({{13, "15"}, {14, "150"}, {53, "A"}, {60, "0"}, {63, "150"}});
  }
  EXPECT_FALSE(RatingFormControls().lblRatesAreDiscounted->isHidden());
  // The minimum charge is lowered with the rates: 100 lb of class 85 at 20.00 is 20.00, below the
  // minimum of 80.00 less 50 %.
  typeArticles({{"100", "85"}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{53, "M"}, {59, "40"}, {60, "0"}, {61, "0"}, {63, "40"}});
}

// Both ends direct (code 1) take the single-line discounts, otherwise the joint-line ones.
TEST_F(RatingRunTest, DirectPointsChooseSingleOrJointLineDiscounts) {
  folder.build("@directpoints DP.DAT\n10001 1\n30303 1\n60601 0\n");
  folder.writeIni("[Rating]\nTariff Spec File=TST001.SPC\nDirect Points File=DP.DAT\n");
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.SingleLine.fill(2000);
  profile.JointLine.fill(4550);
  useProfile(profile);
  typeArticles({{"1000", "100"}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{60, "20"}, {61, "60"}, {63, "240"}});
  ASSERT_TRUE(rate("30303", "60601"));
  expectSlots({{60, "45.5"}, {61, "136.5"}, {63, "163.5"}});
}

// The automatic save comes after the special services (slot 62) and the delivery surcharge (slot
// 69) of this shipment are written, and the label tells whether the line was saved.
TEST_F(RatingRunTest, SaveAllSavesTheWholeShipmentAndSaysWhetherItWasSaved) {
  StartupTables tables;
  tables.DeliverySurchargeZips = {"30303"};
  tables.DeliverySurchargeAmounts = {"12.50"};
  tables.DeliverySurchargeCount = 1;
  setStartupTables(tables);
  frmRatingFormTestAccess form = RatingFormControls();
  form.chkHazMat->setChecked(true);
  typeArticles({{"1000", "100"}});

  // Save All off: nothing saved, the label untouched.
  int saves = 0;
  Slots atSave;
  setSaveShipmentLineForTests([&] {
    ++saves;
    atSave = {{62, shipmentFieldText(ShipmentSlot::AccessorialTotal)}, {69, shipmentFieldText(ShipmentSlot::DeliverySurcharge)}, {63, shipmentFieldText(ShipmentSlot::RatedCharge)}};
    return true;
  });
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(form.lblRatingSave->isHidden());

  form.mnuRatingOptionsSaveAll->setChecked(true);
  putShipmentField(ShipmentSlot::AccessorialTotal, "0.00");  // as the result clearing leaves them
  putShipmentField(ShipmentSlot::DeliverySurcharge, "0");
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(atSave, (Slots{{62, "17.5"}, {69, "12.50"}, {63, "300"}}));
  EXPECT_FALSE(form.lblRatingSave->isHidden());
  EXPECT_EQ(form.lblRatingSave->text(), "Saved");

  setSaveShipmentLineForTests([] { return false; });
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(form.lblRatingSave->text(), "Not Saved");
  setSaveShipmentLineForTests({});
  // The shipment is shown whether or not it was saved.
  expectSlots({{53, "A"}, {62, "17.5"}, {69, "12.50"}});
}

// A weight below 0 is no article: it adds no weight and no charge, though its texts are kept.
TEST_F(RatingRunTest, NegativeWeightIsNotAnArticle) {
  typeArticles({{"1000", "100"}, {"-50", "85"}});
  ASSERT_TRUE(rate("10001", "30303"));
  expectSlots({{14, "300"}, {15, "-50"}, {16, "85  "}, {17, "0"}, {18, "0"}, {51, "1000"}, {63, "300"}});

  typeArticles({{"-1000", "100"}});
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_FALSE(rate("10001", "30303"));
  EXPECT_EQ(boxes.messageTexts(), QStringList{"You must supply the weight and class of each article"});
}

// Discounts built into the rates leave the no-rate marker alone: with 50 % off, 1000 lb of class
// 100 in the 1M group cost 15.00 a hundredweight, 150.00; 100 lb of class 85 without a rate are
// still charged 100,000.00 at 99,999.99 (a discounted marker would read 50,000.00). Every heavier
// group carries the same no-rate line and costs more.
TEST_F(RatingRunTest, DiscountsInTheRatesKeepTheNoRateMarker) {
  ProfileRecord profile = newProfileRecord("-Default-");
  profile.DiscountsApply = "R";
  profile.JointLine.fill(5000);
  useProfile(profile);
  typeArticles({{"1000", "100"}, {"100", "85"}});
  ASSERT_TRUE(rate("60601", "60601"));
  expectSlots({{13, "15"}, {14, "150"}, {17, "99999.99"}, {18, "100000"}, {51, "1100"}, {53, "A"},
               {63, "100150"}});
}

// The next-day offer: 15 % of the charge, at least 25.00; and the dollars label replaces it.
TEST_F(RatingRunTest, NextDayOfferAndDollarsLabel) {
  typeArticles({{"1000", "100"}});
  ShowLaneServiceTime(RatingForm(), {"NEXT DAY LANE", ServiceTimeLook::NextDay, true});
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(RatingFormControls().Label3->text(), "ZEP it for $45.00 to guarantee next day service!");
  EXPECT_FALSE(RatingFormControls().picHJQ->isHidden());

  folder.writeIni("[Rating]\nTariff Spec File=TST001.SPC\nShow US/Canadian Dollars Label=yes\n");
  ASSERT_TRUE(rate("10001", "30303"));
  EXPECT_EQ(RatingFormControls().Label3->text(), "Rates and charges are in US dollars");
}

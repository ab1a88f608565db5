// Accepting the points on the rating window: the point labels, the service time and next-day
// lane, the profile chosen by the point pair, the lane discount of the profile's lane file, the
// AMC table and the lane's rates.
#include "tests/ratingui/input_fixture.h"

namespace {

class LaneSetupTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    // Without direct points every point has code 0, and the single line discounts show. The
    // alternative logo and the profile control file are switched on by the tests about them.
    setting("Rating", "Direct Points File", "NONE");
    setting("Rating", "HJQ Alt Logo", "NONE");
    setting("Rating", "Profile Control File", "NONE");
  }
  QStringList discountBoxes() const {
    return {RatingFormControls().txtRatingMCDiscount->text(), RatingFormControls().txtRatingLTLDiscount->text(), RatingFormControls().txtRatingTLDiscount->text(),
            RatingFormControls().txtRatingAMC->text()};
  }
};

TEST_F(LaneSetupTest, PointsShowTheirCityAndTerminalAndTheLaneItsServiceTime) {
  setting("Rating", "Service Time Shown For", "0,0");
  loadActive();
  typePair("10001", "30303");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(focused(), RatingFormControls().txtRatingMCDiscount);
  EXPECT_EQ(RatingFormControls().lblRatingOriginCityState->text().trimmed(), "HARBOR CITY, NY");
  EXPECT_EQ(RatingFormControls().lblRatingDestCityState->text().trimmed(), "MAGNOLIA CITY, GA");
  EXPECT_EQ(RatingFormControls().lblRatingOriginTerm->text(), "HARBOR CITY, NY 212-555-0140");
  EXPECT_EQ(RatingFormControls().lblRatingDestTerm->text(), "MAGNOLIA CITY, GA 404-555-0172");
  EXPECT_EQ(RatingFormControls().lblRatingServiceTime->text(), "Service Time:  3 days");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), "10001");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginCity).trimmed(), "HARBOR CITY, NY");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginTerminal), "HARBOR CITY, NY 212-555-0140");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "30303");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestCity).trimmed(), "MAGNOLIA CITY, GA");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestTerminal), "MAGNOLIA CITY, GA 404-555-0172");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::ServiceTime), "3");
  // The lane's rates are in the one-pair cache.
  EXPECT_EQ(laneRateCache().OriginZip, "10001");
  EXPECT_EQ(laneRateCache().DestZip, "30303");

  // Typing in the origin box blanks its labels and the service time, once.
  focus(RatingFormControls().txtRatingFormOriginZip);
  QTest::keyClick(RatingFormControls().txtRatingFormOriginZip, Qt::Key_End);
  EXPECT_FALSE(RatingFormControls().lblRatingOriginTerm->text().isEmpty());  // moving the cursor is no edit
  type(RatingFormControls().txtRatingFormOriginZip, "9");
  EXPECT_TRUE(RatingFormControls().lblRatingOriginTerm->text().isEmpty());
  EXPECT_TRUE(RatingFormControls().lblRatingOriginCityState->text().isEmpty());
  EXPECT_TRUE(RatingFormControls().lblRatingServiceTime->text().isEmpty());
  EXPECT_FALSE(RatingFormControls().lblRatingDestTerm->text().isEmpty());
}

TEST_F(LaneSetupTest, AOneDayLaneBetweenListedTerminalsIsANextDayLane) {
  setting("Rating", "Service Time Shown For", "0,0");
  setting("Rating", "HJQ Alt Logo", "alt.bmp");
  writePictures(folder, {"alt.bmp"});
  folder.write("SSTERMS.TXT", "MAGNOLIA CITY, GA\r\nHARBOR CITY, NY\r\n");
  loadActive();
  typePair("10001", "10451");
  QLabel* time = RatingFormControls().lblRatingServiceTime;
  EXPECT_EQ(time->text(), "NEXT DAY LANE");
  EXPECT_TRUE(time->font().bold());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::ServiceTime), "1");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "alt.bmp");

  // Two days is a plain service time, not bold.
  typeInto(RatingFormControls().txtRatingFormDestZip, "60601");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(time->text(), "Service Time:  2 days");
  EXPECT_FALSE(time->font().bold());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::ServiceTime), "2");
}

TEST_F(LaneSetupTest, NextDayNeedsExactLinesOfTheTerminalFile) {
  setting("Rating", "Service Time Shown For", "0,0");
  setting("Rating", "HJQ Alt Logo", "alt.bmp");
  folder.write("SSTERMS.TXT", "Harbor City, NY\r\nHARBOR CITY, NY \r\n");
  loadActive();
  typePair("10001", "10451");
  EXPECT_EQ(RatingFormControls().lblRatingServiceTime->text(), "Service Time:  1 day");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::ServiceTime), "1");
}

TEST_F(LaneSetupTest, ThePairChoosesItsProfileAndTheProfilesLaneGivesTheDiscounts) {
  // Positions in the list: 0 -Default-, 1 Harbor Supply Co, 2 Lone Star Fixtures, 3 Prairie Feed & Grain.
  folder.write("PROFCTL.TXT",
               "10000109993000039999   1\r\n"
               "10000199996000069999   3\r\n"
               "00000999990000099999   2\r\n");
  setting("Rating", "Profile Control File", "PROFCTL.TXT");
  loadActive();
  ASSERT_EQ(RatingFormControls().cboRatingProfile->currentText(), "-Default-");

  typePair("10001", "30303");
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Harbor Supply Co");
  // The first lane of Harbor Supply Co.lan: MC 25, LTL 68, TL 45, AMC 80.
  EXPECT_EQ(discountBoxes(), (QStringList{"25.00", "68.00", "45.00", "80.00"}));
  ProfileRecord profile = currentProfile();
  EXPECT_EQ(profile.Name.trimmed(), "Harbor Supply Co");
  EXPECT_EQ(profile.SingleLine[1], 2500);
  EXPECT_EQ(profile.SingleLine[2], 6800);
  EXPECT_EQ(profile.JointLine[10], 4500);
  EXPECT_EQ(profile.SingleLineAMC, 8000);
  // The points just checked stay: no default point of the chosen profile.
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "10001");
  EXPECT_EQ(RatingFormControls().txtRatingFormDestZip->text(), "30303");
  EXPECT_FALSE(RatingFormControls().lblRatingDestCityState->text().isEmpty());

  // Prairie Feed & Grain has a destination default point and no lanes: its own discounts show
  // (single line, as no direct points file is in use) and the destination typed stays.
  typeInto(RatingFormControls().txtRatingFormDestZip, "60601");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Prairie Feed & Grain");
  EXPECT_EQ(discountBoxes(), (QStringList{"15.00", "VAR", "35.00", "78.00"}));
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "10001");
  EXPECT_EQ(RatingFormControls().txtRatingFormDestZip->text(), "60601");

  // The last line takes every other pair.
  typeInto(RatingFormControls().txtRatingFormOriginZip, "30303");
  enter(RatingFormControls().txtRatingFormOriginZip);
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Lone Star Fixtures");
}

TEST_F(LaneSetupTest, WithoutAMatchingLineTheListGoesBackToDefaultAndTheAmcTableApplies) {
  folder.write("PROFCTL.TXT", "10000109993000039999   1\r\n");
  setting("Rating", "Profile Control File", "PROFCTL.TXT");
  loadActive();
  typePair("10001", "30303");
  ASSERT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Harbor Supply Co");

  // 30303 -> 60601 matches no line; the AMC table row 300-309 -> 600-609 gives 70.00.
  typeInto(RatingFormControls().txtRatingFormOriginZip, "30303");
  enter(RatingFormControls().txtRatingFormOriginZip);
  typeInto(RatingFormControls().txtRatingFormDestZip, "60601");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "-Default-");
  EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), "70.00");
  EXPECT_EQ(currentProfile().SingleLineAMC, 7000);
  EXPECT_EQ(currentProfile().JointLineAMC, 7000);
  // The AMC table's default for a pair without a row.
  typeInto(RatingFormControls().txtRatingFormDestZip, "30309");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), "85.00");
}

TEST_F(LaneSetupTest, AMissingControlFileLeavesTheChosenProfile) {
  setting("Rating", "Profile Control File", "NOSUCH.TXT");
  loadActive();
  RatingFormControls().cboRatingProfile->setCurrentText("Lone Star Fixtures");
  form().cboRatingProfile_Click();
  typePair("10001", "30303");
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Lone Star Fixtures");
  EXPECT_EQ(discountBoxes(), (QStringList{"", "45.00", "25.00", ""}));
}

TEST_F(LaneSetupTest, ANewOriginUnderAnAcceptedDestinationSetsUpTheNewLane) {
  loadActive();
  RatingFormControls().cboRatingProfile->setCurrentText("Harbor Supply Co");
  form().cboRatingProfile_Click();
  typeInto(RatingFormControls().txtRatingFormDestZip, "30303");
  enter(RatingFormControls().txtRatingFormDestZip);
  typeInto(RatingFormControls().txtRatingFormOriginZip, "10001");
  enter(RatingFormControls().txtRatingFormOriginZip);
  EXPECT_EQ(discountBoxes(), (QStringList{"25.00", "68.00", "45.00", "80.00"}));
  EXPECT_EQ(laneRateCache().OriginZip, "10001");
  // 10501 lies outside every lane of the profile: its own discounts come back.
  typeInto(RatingFormControls().txtRatingFormOriginZip, "10502");
  enter(RatingFormControls().txtRatingFormOriginZip);
  EXPECT_EQ(discountBoxes(), (QStringList{"20.00", "62.50", "40.00", "85.00"}));
  EXPECT_EQ(currentProfile().SingleLine[2], 6250);
  EXPECT_EQ(laneRateCache().OriginZip, "10502");

  // Leaving the same origin again keeps a shown result.
  RatingFormControls().txtRatingFormWeight[0]->setText("500");
  RatingFormControls().txtRatingClass[0]->setText("70");
  RatingFormControls().cmdRatingCompute->click();
  ASSERT_FALSE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());
  focus(RatingFormControls().txtRatingFormOriginZip);
  focus(RatingFormControls().txtRatingFormWeight[1]);
  EXPECT_FALSE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());

  // Picking a profile (here with an alternative logo, so the points stay) and leaving the same
  // origin: the new profile's lanes apply.
  setting("Rating", "HJQ Alt Logo", "alt.bmp");
  RatingFormControls().cboRatingProfile->setCurrentText("Lone Star Fixtures");
  form().cboRatingProfile_Click();
  typeInto(RatingFormControls().txtRatingFormOriginZip, "10001");
  enter(RatingFormControls().txtRatingFormOriginZip);
  focus(RatingFormControls().txtRatingFormWeight[1]);
  ASSERT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "45.00");
  RatingFormControls().cboRatingProfile->setCurrentText("Harbor Supply Co");
  form().cboRatingProfile_Click();
  EXPECT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "62.50");
  focus(RatingFormControls().txtRatingFormOriginZip);
  focus(RatingFormControls().txtRatingFormWeight[1]);
  EXPECT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "68.00");
}

TEST_F(LaneSetupTest, APairWithoutRatesIsReportedOnTheOriginAndTheDestinationKeepsTheFocus) {
  loadActive();
  typePair("30303", "30601");
  ASSERT_EQ(ui.messageTexts(), QStringList{"Rates not found for this pair of ZIP Codes"});
  EXPECT_EQ(ui.messages()[0].title, "Error");
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->selectedText(), "30303");
  // The destination itself was taken over.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "30601");
}

TEST_F(LaneSetupTest, ADestinationAloneIsTakenOverWithoutALane) {
  setting("Rating", "Service Time Shown For", "0,0");
  loadActive();
  typeInto(RatingFormControls().txtRatingFormDestZip, "30303");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "30303");
  EXPECT_FALSE(RatingFormControls().lblRatingDestTerm->text().isEmpty());
  EXPECT_TRUE(RatingFormControls().lblRatingServiceTime->text().isEmpty());
  EXPECT_TRUE(RatingFormControls().txtRatingAMC->text().isEmpty());
  EXPECT_TRUE(laneRateCache().DestZip.isEmpty());
}

TEST_F(LaneSetupTest, TheAlternativeLogoFollowsTheDestinationPrefixForADirectOrigin) {
  setting("Rating", "HJQ Alt Logo2", "alt2.bmp");
  folder.build("@directpoints MYDP.DAT\n10001 1\n");
  setting("Rating", "Direct Points File", "MYDP.DAT");
  writePictures(folder, {"alt2.bmp", "kestrel.bmp"});
  loadActive();
  ASSERT_EQ(LookupDirectPointCode("10001"), 1);
  typePair("10001", "30303");  // prefix 303: outside the ranges
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "kestrel.bmp");
  typeInto(RatingFormControls().txtRatingFormDestZip, "60601");  // 606 lies in 600-658
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "alt2.bmp");
}

}  // namespace

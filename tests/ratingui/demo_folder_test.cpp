// The demo program folder as a new user meets it: the lanes its README names show their direct
// point labels, terminals, service times, next-day lane, alternative logo, the profile the point
// pair picks and a computed shipment. With KOLT_DEMO_SHOTS naming a folder, the window is also
// saved there as pictures after each step, to look at.
#include "tests/ratingui/input_fixture.h"

#include "engine/direct_points.h"
#include "platform/numbers.h"
#include "ratingui/frm_accessorials.h"

#include <QDir>

namespace {

class DemoFolderTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    loadActive();
  }
  // One article row typed and the shipment computed by Enter on the next, empty, row.
  void typeArticleAndCompute(const QString& weight, const QString& cls) {
    typeInto(RatingFormControls().txtRatingFormWeight[0], weight);
    enter(focused());
    typeInto(RatingFormControls().txtRatingClass[0], cls);
    enter(focused());
    enter(focused());
  }
  static QStringList pointLabels() {
    return {RatingFormControls().lblRatingOriginDirect->text(), RatingFormControls().lblRatingDestDirect->text(),
            RatingFormControls().lblRatingOriginTerm->text(), RatingFormControls().lblRatingDestTerm->text()};
  }
  static void shot(const QString& name) {
    const QString dir = qEnvironmentVariable("KOLT_DEMO_SHOTS");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    form().grab().save(QDir(dir).filePath(name + ".png"), "PNG");
  }
};

TEST_F(DemoFolderTest, ANextDayLaneInsideNewYork) {
  typePair("10001", "10451");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(pointLabels(), (QStringList{"Direct", "Not Direct", "HARBOR CITY, NY 212-555-0140",
                                        "HARBOR CITY, NY 212-555-0140"}));
  EXPECT_EQ(RatingFormControls().lblRatingServiceTime->text(), "NEXT DAY LANE");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "zep.bmp");
  // No line of the profile control file: the -Default- profile with the AMC table's default.
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "-Default-");
  EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), "85.00");
  shot("01_next_day_lane");

  typeArticleAndCompute("500", "70");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  // Rate base 1200, group 5C: class 70 at 82 % of 47.00.
  EXPECT_EQ(platform::numericValue(shipmentFieldText(ShipmentSlot::articleRate(1))), 38.54);
  EXPECT_FALSE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());
  // 15 % of the $192.70 charge for the guaranteed next day.
  EXPECT_EQ(RatingFormControls().Label3->text(), "ZEP it for $28.91 to guarantee next day service!");
  EXPECT_FALSE(RatingFormControls().picHJQ->isHidden());
  shot("02_next_day_lane_rated");
}

TEST_F(DemoFolderTest, TheHarborSupplyLaneToAtlanta) {
  typePair("10001", "30303");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(pointLabels(), (QStringList{"Direct", "Direct", "HARBOR CITY, NY 212-555-0140",
                                        "MAGNOLIA CITY, GA 404-555-0172"}));
  EXPECT_EQ(RatingFormControls().lblRatingServiceTime->text(), "Service Time:  3 days");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "kestrel.bmp");
  // The pair picks Harbor Supply Co, whose lane file gives this lane its own discounts.
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Harbor Supply Co");
  EXPECT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "68.00");
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "10001");
  EXPECT_EQ(RatingFormControls().txtRatingFormDestZip->text(), "30303");
  EXPECT_TRUE(DirectPointDiscountsApply("10001", "30303"));
  shot("03_harbor_supply_lane");

  typeArticleAndCompute("1200", "85");
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_FALSE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::ServiceTime), "3");
  shot("04_harbor_supply_rated");
}

TEST_F(DemoFolderTest, DallasToChicagoAndAPartnerPoint) {
  // Both ends direct: extra days of the Dallas area on top of the terminals' two days.
  typePair("75201", "60601");
  EXPECT_EQ(RatingFormControls().lblRatingServiceTime->text(), "Service Time:  4 days");
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Prairie Feed & Grain");
  EXPECT_TRUE(DirectPointDiscountsApply("75201", "60601"));
  // From a direct point into the express network's area: its logo.
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "kestrelx.bmp");
  shot("05_dallas_chicago");

  // East Texas is a partner point: no single-line discounts, and no service time between two
  // points Kestrel does not serve itself.
  typeInto(RatingFormControls().txtRatingFormOriginZip, "75401");
  enter(RatingFormControls().txtRatingFormOriginZip);
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "Partner");
  EXPECT_FALSE(DirectPointDiscountsApply("75401", "60601"));
  EXPECT_EQ(RatingFormControls().lblRatingServiceTime->text(), "Service Time:  4 days");
  typeInto(RatingFormControls().txtRatingFormDestZip, "60706");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(RatingFormControls().lblRatingDestDirect->text(), "Not Direct");
  EXPECT_TRUE(RatingFormControls().lblRatingServiceTime->text().isEmpty());
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Prairie Feed & Grain");
  shot("06_partner_point");
}

TEST_F(DemoFolderTest, ResidentialDeliveryOnALightShipmentSuggestsRatingAt500Pounds) {
  typePair("10001", "30303");
  typeArticleAndCompute("300", "85");
  ASSERT_TRUE(RatingFormControls().cmdRatingAccessorials->isEnabled());
  QString ticked;
  ui.answerNextModal([&](QDialog& shown) {
    auto& dialog = static_cast<frmAccessorials&>(shown);
    ticked = dialog.chkAccessorialCharge[3]->text();
    dialog.chkAccessorialCharge[3]->setChecked(true);
    ui.answerNext(platform::MsgResult::OK);
    dialog.cmdAccessorialOk_Click();
    return int(QDialog::Accepted);
  });
  form().cmdRatingAccessorials_Click();
  EXPECT_EQ(ticked, "RESIDENTIAL DELIVERY");
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].title, "Single Shipment Charge Options");
  EXPECT_EQ(platform::numericValue(shipmentFieldText(ShipmentSlot::AccessorialTotal)), 65);
  shot("07_residential_delivery");
}

TEST_F(DemoFolderTest, ACanadianPostalCodeIsNotServed) {
  typeInto(RatingFormControls().txtRatingFormOriginZip, "k7l 1a1");
  enter(RatingFormControls().txtRatingFormOriginZip);
  ASSERT_EQ(ui.messageTexts(),
            QStringList{QString(10, ' ') + "Not served by Kestrel Freight Lines" + QString(8, ' ')});
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "K7L 1A1");
}

}  // namespace

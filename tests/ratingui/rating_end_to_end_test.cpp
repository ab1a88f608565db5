// The rating program started on the demo program folder, a shipment typed into its window as a
// user types it, and the charge breakdown and the current shipment record it leaves.
#include "tests/ratingui/input_fixture.h"

#include "platform/numbers.h"
#include "ratingui/rating_program.h"

namespace {

class RatingEndToEndTest : public RatingInputTest {
protected:
  // The program started on the demo folder as at a first start: its help desk box closed by OK.
  void startOnDemoFolder() {
    useDemoFolder();
    setting("Rating", "Help Desk On Startup", "YES");
    ui.answerNextModal([](QDialog& dialog) {
      dialog.accept();
      return int(QDialog::Accepted);
    });
    ASSERT_EQ(MainModuleMain(folder.path()), StartupStatus::Running);
    QApplication::setActiveWindow(&form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  }
};

// The amount a label shows, without its currency sign and thousands separators.
double shown(const QLabel* label) {
  return platform::numericValue(QString(label->text()).remove('$').remove(',').trimmed());
}

TEST_F(RatingEndToEndTest, ATypedShipmentIsRatedAndShown) {
  ASSERT_NO_FATAL_FAILURE(startOnDemoFolder());
  ASSERT_EQ(RatingFormControls().cboRatingProfile->currentText(), "-Default-");

  // Origin and destination, each confirmed with Enter.
  focus(RatingFormControls().txtRatingFormOriginZip);
  type(RatingFormControls().txtRatingFormOriginZip, "10001");
  enter(focused());
  type(focused(), "10451");
  enter(focused());
  ASSERT_EQ(focused(), RatingFormControls().txtRatingMCDiscount);
  // A direct origin and a destination that is not: the -Default- profile takes the AMC table's
  // default for a pair without a row.
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "Direct");
  EXPECT_EQ(RatingFormControls().lblRatingDestDirect->text(), "Not Direct");
  EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), "85.00");
  EXPECT_EQ(RatingFormControls().lblRatingOriginCityState->text().trimmed(), "HARBOR CITY, NY");

  // Two articles: 500 lb of class 70 and 250 lb of class "92".
  focus(RatingFormControls().txtRatingFormWeight[0]);
  for (const char* text : {"500", "70", "250", "92"}) {
    type(focused(), text);
    enter(focused());
  }
  EXPECT_EQ(RatingFormControls().txtRatingClass[1]->text(), "92.5");
  ASSERT_EQ(focused(), RatingFormControls().txtRatingFormWeight[2]);
  enter(focused());  // an empty row computes
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();

  // Rate base 1200, weight group 5C (base 47.00 a hundredweight): class 70 at 82 % and class
  // 92.5 at 95 % of it.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), "10001");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "10451");
  EXPECT_EQ(platform::numericValue(shipmentFieldText(ShipmentSlot::articleRate(1))), 38.54);
  EXPECT_EQ(platform::numericValue(shipmentFieldText(ShipmentSlot::articleCharge(1))), 192.70);
  EXPECT_EQ(platform::numericValue(shipmentFieldText(ShipmentSlot::articleRate(2))), 44.65);
  EXPECT_EQ(platform::numericValue(shipmentFieldText(ShipmentSlot::TotalWeight)), 750);
  // What the window shows is what the record holds.
  EXPECT_EQ(shown(RatingFormControls().lblRatingFormRate[0]), 38.54) << RatingFormControls().lblRatingFormRate[0]->text().toStdString();
  EXPECT_EQ(shown(RatingFormControls().lblRatingFormCharge[0]), 192.70);
  EXPECT_EQ(shown(RatingFormControls().lblRatingFormRate[1]), 44.65);
  EXPECT_EQ(shown(RatingFormControls().lblRatingTotalWeight), 750);
  EXPECT_EQ(shown(RatingFormControls().lblRatingRatedAsAmt), platform::numericValue(shipmentFieldText(ShipmentSlot::RatedAsCharge)));
  EXPECT_GT(platform::numericValue(shipmentFieldText(ShipmentSlot::RatedAsCharge)), 85);
  EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);

  // The first key after the result clears it.
  type(focused(), "1");
  EXPECT_TRUE(RatingFormControls().lblRatingRatedAsAmt->text().isEmpty());
}

// The README's steps, typed exactly as written into the started program: they end in a total.
TEST_F(RatingEndToEndTest, TheReadmeStepsRateAShipment) {
  ASSERT_NO_FATAL_FAILURE(startOnDemoFolder());
  EXPECT_EQ(ui.modalCount(), 1);  // the help desk box, closed with OK

  type(focused(), "10001");
  enter(focused());
  type(focused(), "30303");
  enter(focused());
  QLineEdit* weight = RatingFormControls().txtRatingFormWeight[0];
  QTest::mouseClick(weight, Qt::LeftButton, {}, QPoint(4, weight->height() / 2));
  type(focused(), "500");
  enter(focused());
  type(focused(), "70");
  enter(focused());
  enter(focused());

  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(shown(RatingFormControls().lblRatingTotalWeight), 500);
  EXPECT_GT(shown(RatingFormControls().lblRatingRatedAsAmt), 0) << RatingFormControls().lblRatingRatedAsAmt->text().toStdString();
}

}  // namespace

/*
 * Checks what the rating window shows around a finished rating: the next day offer, the special
 * service charges with their labels and total, and the line naming the currency. Each test puts
 * known text into the controls, calls the display functions on the window that RatingForm()
 * returns, then reads back labels, shipment slots and return values. The steps within a test build
 * on each other, because control contents and settings carry over from one call to the next.
 */
#include "ratingui/rating_window_charges.h"

#include "engine/charges_after_rating.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/lane_labels.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class RatingWindowChargesTest : public ::testing::Test {
protected:
  void SetUp() override { folder.writeIni("[Rating]\nLTL Fuel Surcharge=12.5\nTL Fuel Surcharge=5\n"); }

  // Only the rating kind and the charge vary between cases; both weights stay at 100.
  static RatedCharges rated(const char* as, int32_t charge) {
    RatedCharges r;
    r.RatedAs = as;
    r.RatedCharge = charge;
    r.BilledWeight = 100;
    r.TotalWeight = 100;
    r.FuelSurcharge = 111;  // what the rate computation left
    r.FuelPercent = 222;
    r.ChargeWithFuel = 333;
    return r;
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
};

}  // namespace

TEST_F(RatingWindowChargesTest, NextDayOffer) {
  frmRatingFormTestAccess form = RatingFormControls();
  // A marker text: finding it unchanged later proves that the call left the label alone, which an
  // empty label could not show.
  form.Label3->setText("before");
  ShowLaneServiceTime(RatingForm(), {"Service Time:  1", ServiceTimeLook::Days, false});
  ShowNextDayOffer(RatingForm(), rated("A", 20000));
  EXPECT_EQ(form.Label3->text(), "before");
  EXPECT_TRUE(form.picHJQ->isHidden());

  // ShowNextDayOffer is given no lane, so the offer depends on what this call left behind; the
  // order of the two calls matters.
  ShowLaneServiceTime(RatingForm(), {"NEXT DAY LANE", ServiceTimeLook::NextDay, true});
  ShowNextDayOffer(RatingForm(), rated("A", 20000));  // no "zep.bmp": the offer is shown all the same
  EXPECT_EQ(form.Label3->text(), "ZEP it for $30.00 to guarantee next day service!");
  // isHidden() reports the widget's own hidden flag, so it works without the window being on
  // screen, where isVisible() would be false.
  EXPECT_FALSE(form.picHJQ->isHidden());
  EXPECT_FALSE(form.Label3->isHidden());
}

TEST_F(RatingWindowChargesTest, SpecialServicesAndTheirLabels) {
  frmRatingFormTestAccess form = RatingFormControls();
  const ArticleTable articles;
  form.lblDeclared->setText("earlier");
  form.lblCOD->setText("earlier");

  // Nothing asked: the labels stay, slot 62 reads "." (nothing in the "####.##" mask).
  form.txtDeclared->setText("0");
  // Blanks alone count as no COD, just as "0" counts as no declared value.
  form.txtCOD->setText("  ");
  EXPECT_EQ(ApplySpecialServiceCharges(RatingForm(), rated("A", 10000), articles), 0);
  EXPECT_EQ(form.lblDeclared->text(), "earlier");
  EXPECT_EQ(form.lblCOD->text(), "earlier");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), ".");

  // Only hazardous materials.
  form.chkHazMat->setChecked(true);
  EXPECT_EQ(ApplySpecialServiceCharges(RatingForm(), rated("A", 10000), articles), 1750);
  EXPECT_EQ(form.lblHazMat->text(), "17.50");
  // The return value is in cents and the label keeps two decimals, but the slot's mask drops
  // trailing zeros: 1750 gives "17.50" on the label and "17.5" in the slot.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "17.5");

  // A declared value covered by nothing at the least charge, and a COD: 42.50 + 35.00 + 17.50.
  form.txtDeclared->setText("100");
  form.txtCOD->setText("100");
  // The hazardous materials box is still checked from the step before, hence the 1750 in the sum;
  // 9500 cents then reads "95." in the slot, with the point kept.
  EXPECT_EQ(ApplySpecialServiceCharges(RatingForm(), rated("A", 10000), articles), 4250 + 3500 + 1750);
  EXPECT_EQ(form.lblDeclared->text(), "42.50");
  EXPECT_EQ(form.lblCOD->text(), "35.00");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "95.");

  // A package shipment whose declared value is covered: "N/A".
  form.chkHazMat->setChecked(false);
  form.txtCOD->clear();
  form.txtDeclared->setText("40");
  EXPECT_EQ(ApplySpecialServiceCharges(RatingForm(), rated("P", 1500), articles), 0);
  EXPECT_EQ(form.lblDeclared->text(), "N/A");
}

TEST_F(RatingWindowChargesTest, DollarsLabel) {
  frmRatingFormTestAccess form = RatingFormControls();
  form.Label3->setText("offer");
  ShowDollarsLabel(RatingForm(), "K1A0B1", "M5V");  // setting off by default
  EXPECT_EQ(form.Label3->text(), "offer");

  // The new setting takes effect at the next call, with no reset in between.
  folder.writeIni("[Rating]\nShow US/Canadian Dollars Label=Yes\n");
  ShowDollarsLabel(RatingForm(), "K1A0B1", "M5V");
  EXPECT_EQ(form.Label3->text(), "Rates and charges are in Canadian dollars");
  // One US end is enough for US dollars; Canadian dollars need a Canadian postal code at both
  // ends.
  ShowDollarsLabel(RatingForm(), "K1A0B1", "10001");
  EXPECT_EQ(form.Label3->text(), "Rates and charges are in US dollars");
  ShowDollarsLabel(RatingForm(), "10001", "30303");
  EXPECT_EQ(form.Label3->text(), "Rates and charges are in US dollars");
}

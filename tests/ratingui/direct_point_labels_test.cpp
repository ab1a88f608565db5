/*
 * Checks how the code a direct points file gives a ZIP becomes a label on the rating window and a
 * one-letter field of the shipment. Each test writes a small points file and the settings that
 * name it, then calls ShowDirectPointLabel for the origin or destination end and reads back both
 * results. The last test adds ClearPointLabel, whose effect depends on whether a label has been
 * shown since the last clear, so the order of its calls matters.
 */
#include "ratingui/direct_point_labels.h"

#include "engine/direct_points.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "ratingui/lane_labels.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "tests/support/program_folder.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class DirectPointLabelsTest : public ::testing::Test {
protected:

  // A direct points file DP.DAT with the given body and the settings naming it.
  void useFile(const QByteArray& body, const QByteArray& moreSettings = "") {
    // The file name here has to match the Direct Points File setting below.
    folder.build("@directpoints DP.DAT\n" + body);
    folder.writeIni("[Rating]\nDirect Points File=DP.DAT\n" + moreSettings);
  }

  ProgramFolder folder;
};

}  // namespace

TEST_F(DirectPointLabelsTest, LabelsAndTheirLetterInTheShipment) {
  useFile("10001 1\n20002 0\n30003 2\n40004 3\n");
  frmRatingFormTestAccess form = RatingFormControls();
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "10001");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "Direct");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "D");
  ShowDirectPointLabel(RatingForm(), PointEnd::Dest, "20002");
  EXPECT_EQ(form.lblRatingDestDirect->text(), "Not Direct");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "N");
  ShowDirectPointLabel(RatingForm(), PointEnd::Dest, "30003");  // code 2 has no label
  EXPECT_EQ(form.lblRatingDestDirect->text(), "");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "");
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "40004");  // no label for a code above 2
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "");
}

TEST_F(DirectPointLabelsTest, ConfiguredLabelsAndLabelsSwitchedOff) {
  useFile("10001 1\n20002 2\n", "DP Label 1=direct service\nDP Label 2=Partner\n");
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "10001");
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "direct service");
  // The lower-case label reaches the window as configured, while the shipment still gets a capital
  // D.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "D");
  ShowDirectPointLabel(RatingForm(), PointEnd::Dest, "20002");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "P");

  // Only the settings change: the points file stays and still lists 10001 with code 1.
  folder.writeIni("[Rating]\nDirect Points File=DP.DAT\nShow Direct Points=no\n");
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "10001");
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "");
  // Labels switched off leave one space in the shipment, not the empty text of a code without a
  // label.
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), " ");
}

TEST_F(DirectPointLabelsTest, ClearBlanksTheLabelOnceUntilReArmed) {
  useFile("10001 1\n");
  frmRatingFormTestAccess form = RatingFormControls();
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "10001");
  ClearPointLabel(RatingForm(), PointEnd::Origin, PointLabel::Direct, "CLEAR");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "");
  // Text set directly on the label does not arm the clear, so the next CLEAR must leave it.
  form.lblRatingOriginDirect->setText("kept");
  ClearPointLabel(RatingForm(), PointEnd::Origin, PointLabel::Direct, "CLEAR");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "kept");
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "10001");  // showing a label re-arms the clear
  ClearPointLabel(RatingForm(), PointEnd::Origin, PointLabel::Direct, "CLEAR");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "");

  ShowDirectPointLabel(RatingForm(), PointEnd::Dest, "10001");
  // The ignored call must not use up the armed clear, since the CLEAR after it still has to blank
  // the label.
  ClearPointLabel(RatingForm(), PointEnd::Dest, PointLabel::Direct, "clear");  // only "CLEAR" clears
  EXPECT_EQ(form.lblRatingDestDirect->text(), "Direct");
  ClearPointLabel(RatingForm(), PointEnd::Dest, PointLabel::Direct, "CLEAR");
  EXPECT_EQ(form.lblRatingDestDirect->text(), "");
}

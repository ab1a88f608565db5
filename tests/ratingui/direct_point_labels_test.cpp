#include "ratingui/direct_point_labels.h"

#include "engine/direct_points.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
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
    folder.build("@directpoints DP.DAT\n" + body);
    folder.writeIni("[Rating]\nDirect Points File=DP.DAT\n" + moreSettings);
  }

  ProgramFolder folder;
};

}  // namespace

TEST_F(DirectPointLabelsTest, LabelsAndTheirLetterInTheShipment) {
  useFile("10001 1\n20002 0\n30003 2\n40004 3\n");
  frmRatingFormTestAccess form = RatingFormControls();
  ShowDirectPointLabel("O", "10001");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "Direct");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "D");
  ShowDirectPointLabel("D", "20002");
  EXPECT_EQ(form.lblRatingDestDirect->text(), "Not Direct");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "N");
  ShowDirectPointLabel("x", "30003");  // any word but "O" is the destination; code 2 has no label
  EXPECT_EQ(form.lblRatingDestDirect->text(), "");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "");
  ShowDirectPointLabel("O", "40004");  // no label for a code above 2
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "");
}

TEST_F(DirectPointLabelsTest, ConfiguredLabelsAndLabelsSwitchedOff) {
  useFile("10001 1\n20002 2\n", "DP Label 1=direct service\nDP Label 2=Partner\n");
  ShowDirectPointLabel("O", "10001");
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "direct service");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "D");
  ShowDirectPointLabel("D", "20002");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "P");

  folder.writeIni("[Rating]\nDirect Points File=DP.DAT\nShow Direct Points=no\n");
  ShowDirectPointLabel("O", "10001");
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), " ");
}

TEST_F(DirectPointLabelsTest, ClearBlanksTheLabelOnceUntilReArmed) {
  useFile("10001 1\n");
  frmRatingFormTestAccess form = RatingFormControls();
  ShowDirectPointLabel("O", "10001");
  ClearOriginDPLabel("CLEAR");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "");
  form.lblRatingOriginDirect->setText("kept");
  ClearOriginDPLabel("CLEAR");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "kept");
  ShowDirectPointLabel("O", "10001");  // showing a label re-arms the clear
  ClearOriginDPLabel("CLEAR");
  EXPECT_EQ(form.lblRatingOriginDirect->text(), "");

  ShowDirectPointLabel("D", "10001");
  ClearDestDPLabel("clear");  // only "CLEAR" clears
  EXPECT_EQ(form.lblRatingDestDirect->text(), "Direct");
  ClearDestDPLabel("CLEAR");
  EXPECT_EQ(form.lblRatingDestDirect->text(), "");
}

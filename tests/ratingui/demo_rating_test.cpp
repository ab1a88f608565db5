// Ratings on the demo program folder: its start-up tables raise a package shipment to the package
// minimum and a light Chicago - Dallas shipment to the lane minimum, and charge the delivery
// surcharge of an Atlanta ZIP; its accessorial file and its direct points file read as described.
#include "engine/accessorials.h"
#include "engine/built_in_discounts.h"
#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/profile_record.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "profiles/profile_store.h"
#include "ratingui/compute_rating.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/rating_results.h"
#include "tests/ratingui/rating_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QByteArray sourceFile(const char* name) {
  QByteArray content;
  EXPECT_TRUE(platform::readWholeFile(QStringLiteral(KOLT_SOURCE_DIR "/sample/") + QLatin1String(name), content))
      << name;
  return content;
}

class DemoRatingTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* desc : {"spec.desc", "tariff.desc", "accessorials.desc", "directpoints.desc"})
      folder.build(sourceFile(desc));
    for (const char* plain : {"KOLT.INI", "AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT", "MCF.chg"})
      folder.write(QLatin1String(plain), sourceFile(plain));
    useDefaultProfile();
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
  }

  bool rate(const char* origin, const char* dest, const char* weight, const char* cls) {
    frmRatingFormTestAccess form = RatingFormControls();
    form.txtRatingFormOriginZip->setText(origin);
    form.txtRatingFormDestZip->setText(dest);
    form.txtRatingFormWeight[0]->setText(weight);
    form.txtRatingClass[0]->setText(cls);
    int32_t total = 0;
    return ComputeRating(RatingForm(), RatingForm().shipmentAsTyped(), total);
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
};

}  // namespace

// 3 lb from New York City to Atlanta is package zone 5, first weight step: 17.90, below the
// package minimum of 25.00 that PACKAGEMC.DAT sets for 10001.
TEST_F(DemoRatingTest, PackageShipmentRaisedToThePackageMinimum) {
  ASSERT_TRUE(rate("10001", "30303", "3", ""));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedAs), "P");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedCharge), "25");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::Charge), "25");
  // Between ZIPs not on the list the package rate stands: 30303 to 10010 is zone 5, 17.90, and
  // midtown New York adds its area's 1.50.
  ASSERT_TRUE(rate("30303", "10010", "3", ""));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedAs), "P");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedCharge), "19.4");
}

// Chicago - Dallas (rate base 8450) has a minimum charge of 110.00 from the CM table; the lane
// minimum row of DREKSAMC.DAT for 606xx - 752xx lifts it to 125.00.
TEST_F(DemoRatingTest, LightShipmentRaisedToTheLaneMinimum) {
  ASSERT_TRUE(rate("60601", "75201", "10", "50"));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedAs), "B");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedCharge), "125");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::ChargeSubtotal), "0");
  // Given the other way round the row matches too.
  ASSERT_TRUE(rate("75204", "60614", "10", "50"));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedAs), "B");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedCharge), "125");
}

TEST_F(DemoRatingTest, DeliverySurchargeOfTheDestination) {
  ASSERT_TRUE(rate("10001", "30305", "1000", "100"));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "1250");  // cents, as the table gives them
  putShipmentField(ShipmentSlot::DeliverySurcharge, "0");
  ASSERT_TRUE(rate("10001", "30309", "1000", "100"));
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "0");
}

TEST_F(DemoRatingTest, AccessorialAndDirectPointsFiles) {
  const QString file = GetAccessorialFileName();
  EXPECT_EQ(file, "ACCESS.DAT");
  ASSERT_EQ(AccessorialRecordCount(file), 8);
  const int methods[] = {1, 2, 3, 6, 7, 12, 14, 4};
  for (int n = 1; n <= 8; ++n) {
    AccessorialRecord r;
    ASSERT_TRUE(ReadAccessorialRecord(file, n, r));
    EXPECT_EQ(accessorialMethodCode(r), methods[n - 1]) << n;
  }
  AccessorialRecord stops;
  ASSERT_TRUE(ReadAccessorialRecord(file, 5, stops));
  EXPECT_EQ(stops.ChargeName.trimmed(), "ADDITIONAL STOPS");
  // 1000 lb, 3 stops: the first 15.00 raised to 20.00, two more at 10.00 raised to the 15.00 of
  // MCF.chg.
  EXPECT_EQ(AccessorialCharge(stops, AccessorialInputs{"1000", "1000", "0", "0", "3"}), 5000);

  // The four cities Kestrel serves itself are direct, East Texas is its partner's, the rest not
  // direct; single-line discounts only between two direct points.
  EXPECT_EQ(GetDirectPointsFileName(), "DIRECTPT.DAT");
  ShowDirectPointLabel(RatingForm(), PointEnd::Origin, "10001");
  ShowDirectPointLabel(RatingForm(), PointEnd::Dest, "30458");
  EXPECT_EQ(RatingFormControls().lblRatingOriginDirect->text(), "Direct");
  EXPECT_EQ(RatingFormControls().lblRatingDestDirect->text(), "Not Direct");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginDirect), "D");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "N");
  ShowDirectPointLabel(RatingForm(), PointEnd::Dest, "75401");
  EXPECT_EQ(RatingFormControls().lblRatingDestDirect->text(), "Partner");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestDirect), "P");
  EXPECT_TRUE(DirectPointDiscountsApply("60601", "75201"));
  EXPECT_FALSE(DirectPointDiscountsApply("60601", "75401"));
  EXPECT_FALSE(DirectPointDiscountsApply("60601", "60706"));
}

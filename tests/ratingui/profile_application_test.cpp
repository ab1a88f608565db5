// Picking a profile in the rating window's list: its default point, its discounts, the labels
// blanked first, Reload, and the default class of an empty class box.
#include "tests/ratingui/input_fixture.h"

#include "ratingui/profile_application.h"

namespace {

class ProfileApplicationTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    // The picks of the user alone: no direct points, no alternative logo (which keeps the points
    // of a pick) and no profile chosen by the point pair.
    setting("Rating", "Direct Points File", "NONE");
    setting("Rating", "HJQ Alt Logo", "NONE");
    setting("Rating", "Profile Control File", "NONE");
  }
  static void pick(const QString& name) {
    RatingFormControls().cboRatingProfile->setCurrentText(name);
    form().cboRatingProfile_Click();
  }
};

TEST_F(ProfileApplicationTest, APickedProfilePutsItsDefaultPointInAfterBlankingTheLabels) {
  loadActive();
  typeInto(RatingFormControls().txtRatingFormOriginZip, "30303");
  enter(RatingFormControls().txtRatingFormOriginZip);
  typeInto(RatingFormControls().txtRatingFormDestZip, "10451");
  enter(RatingFormControls().txtRatingFormDestZip);
  ASSERT_FALSE(RatingFormControls().lblRatingOriginTerm->text().isEmpty());

  // Prairie Feed & Grain: destination 60601.
  pick("Prairie Feed & Grain");
  EXPECT_EQ(RatingFormControls().txtRatingFormDestZip->text(), "60601");
  EXPECT_TRUE(RatingFormControls().txtRatingFormOriginZip->text().isEmpty());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "60601");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), "30303");  // the emptied box's slot keeps its value
  EXPECT_TRUE(RatingFormControls().lblRatingOriginTerm->text().isEmpty());
  EXPECT_TRUE(RatingFormControls().lblRatingOriginCityState->text().isEmpty());
  EXPECT_EQ(RatingFormControls().lblRatingDestCityState->text().trimmed(), "LAKESHORE CITY, IL");
  EXPECT_EQ(RatingFormControls().lblRatingDestTerm->text(), "LAKESHORE CITY, IL 312-555-0118");
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "15.00");
  EXPECT_FALSE(RatingFormControls().cmdReload->isEnabled());

  // Picking it again changes nothing, not even a typed box.
  RatingFormControls().txtRatingFormOriginZip->setText("10001");
  pick("Prairie Feed & Grain");
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "10001");

  // A profile without a default point leaves both boxes alone.
  pick("Lone Star Fixtures");
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "10001");
  EXPECT_EQ(RatingFormControls().txtRatingFormDestZip->text(), "60601");
  EXPECT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "45.00");

  // Reload applies the stored profile again without its default point.
  pick("Harbor Supply Co");
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "10001");
  EXPECT_TRUE(RatingFormControls().txtRatingFormDestZip->text().isEmpty());
  RatingFormControls().txtRatingFormDestZip->setText("30303");
  typeInto(RatingFormControls().txtRatingMCDiscount, "33");
  tab(RatingFormControls().txtRatingMCDiscount);
  ASSERT_EQ(currentProfile().SingleLine[1], 3300);
  RatingFormControls().cmdReload->click();
  EXPECT_EQ(currentProfile().SingleLine[1], 2000);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "20.00");
  EXPECT_EQ(RatingFormControls().txtRatingFormDestZip->text(), "30303");
  EXPECT_FALSE(RatingFormControls().cmdReload->isEnabled());
}

TEST_F(ProfileApplicationTest, WithAnAlternativeLogoOnlyTheDiscountsChange) {
  setting("Rating", "HJQ Alt Logo", "alt.bmp");
  loadActive();
  typeInto(RatingFormControls().txtRatingFormOriginZip, "30303");
  enter(RatingFormControls().txtRatingFormOriginZip);
  pick("Prairie Feed & Grain");
  EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), "30303");
  EXPECT_TRUE(RatingFormControls().txtRatingFormDestZip->text().isEmpty());
  EXPECT_FALSE(RatingFormControls().lblRatingOriginTerm->text().isEmpty());
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "15.00");
}

TEST_F(ProfileApplicationTest, AProfileTheStoreDoesNotHoldIsANewProfile) {
  loadActive();
  bool applyDefaultZip = true;
  EXPECT_FALSE(ApplyProfileToRatingForm(RatingForm(), "Nobody", applyDefaultZip));
  EXPECT_FALSE(applyDefaultZip);
  const ProfileRecord current = currentProfile();
  const ProfileRecord fresh = newProfileRecord("Nobody");
  EXPECT_EQ(current.Name, fresh.Name);
  EXPECT_EQ(current.Flag, fresh.Flag);
  EXPECT_EQ(current.ClassException, fresh.ClassException);
  EXPECT_EQ(current.DiscountsApply, fresh.DiscountsApply);
}

}  // namespace

// The menu entries of the rating window as a user picks them while a box is being edited: the
// box's check runs first, and a refused value stops the command without moving a check mark.
#include "tests/ratingui/input_fixture.h"

#include <QAction>

namespace {

class MenuCommandsTest : public RatingInputTest {};

TEST_F(MenuCommandsTest, ARefusedBoxLeavesTheCheckItemsAsTheyWere) {
  useDemoFolder();
  setting("Save Shipments", "Saving Shipments", "YES");
  setting("Save Shipments", "Save All Shipments", "NO");
  loadActive();
  ASSERT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isEnabled());
  ASSERT_TRUE(RatingFormControls().mnuShowCityState->isChecked());

  typeInto(RatingFormControls().txtRatingAMC, "100000");
  RatingFormControls().mnuRatingOptionsSaveAll->trigger();
  RatingFormControls().mnuShowCityState->trigger();
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Invalid AMC               "});
  EXPECT_FALSE(RatingFormControls().mnuRatingOptionsSaveAll->isChecked());
  EXPECT_TRUE(RatingFormControls().mnuShowCityState->isChecked());
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save All Shipments", ""), "NO");
  EXPECT_EQ(platform::readSetting("Rating", "Show City Name", ""), "YES");

  // Corrected, the same entry toggles once and writes its setting.
  typeInto(RatingFormControls().txtRatingAMC, "50");
  RatingFormControls().mnuRatingOptionsSaveAll->trigger();
  EXPECT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isChecked());
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save All Shipments", ""), "YES");
}

}  // namespace

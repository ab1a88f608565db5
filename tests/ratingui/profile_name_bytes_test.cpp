// A profile whose name holds one of the Windows-1252 characters that Latin-1 lacks (a curly
// apostrophe, byte 0x92) is found again by the name its list entry shows: picked by the user and
// applied again when the lane falls outside its lane file.
#include "platform/text1252.h"
#include "tests/ratingui/input_fixture.h"

namespace {

const QByteArray kStoredName = "O\x92" "Brien Freight";

class ProfileNameBytesTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    setting("Rating", "Direct Points File", "NONE");
    setting("Rating", "HJQ Alt Logo", "NONE");
    setting("Rating", "Profile Control File", "NONE");
    folder.build("@profiles Extra.dat\nprofile \"" + kStoredName + "\"\nsingle = 1200 3300 3300 3300 3300 3300 3300 "
                 "4400 4400 4400\nsingle_amc = 5500\n"
                 "@lanes Lanes.dat\nlane 10001 10001 30303 30303\nmc = 25\n");
    folder.write("Profiles.dat", folder.read("Profiles.dat") + folder.read("Extra.dat"));
    folder.write(platform::fromWindows1252(kStoredName) + ".lan", folder.read("Lanes.dat"));
  }
};

}  // namespace

TEST_F(ProfileNameBytesTest, APickedProfileIsFoundByTheNameItsListShows) {
  loadActive();
  const QString shown = QString::fromUtf8("O\u2019Brien Freight");
  ASSERT_GE(RatingFormControls().cboRatingProfile->findText(shown), 0);
  RatingFormControls().cboRatingProfile->setCurrentText(shown);
  form().cboRatingProfile_Click();
  EXPECT_EQ(currentProfile().Name, kStoredName.leftJustified(30, ' '));
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "12.00");

  // The lane of its lane file, then a pair outside it: the profile's own discounts come back.
  typeInto(RatingFormControls().txtRatingFormOriginZip, "10001");
  enter(RatingFormControls().txtRatingFormOriginZip);
  typeInto(RatingFormControls().txtRatingFormDestZip, "30303");
  enter(RatingFormControls().txtRatingFormDestZip);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "25.00");
  typeInto(RatingFormControls().txtRatingFormOriginZip, "10502");
  enter(RatingFormControls().txtRatingFormOriginZip);
  EXPECT_EQ(RatingFormControls().txtRatingMCDiscount->text(), "12.00");
  EXPECT_EQ(currentProfile().Name, kStoredName.leftJustified(30, ' '));
  EXPECT_EQ(currentProfile().SingleLine[1], 1200);
}

// The advanced discount window over the profile in use, opened from the rating window's Advanced
// button and typed into as a user does: the box checks and their texts, AMC amounts that stay
// dollars, Fill down, Enter moves, and OK storing only a changed grid.
#include "tests/ratingui/input_fixture.h"

#include "ratingui/frm_advanced_discount.h"
#include "tests/ratingui/modal_windows.h"

namespace {

// A discount refused, with what a discount box takes.
const QString kInvalidDiscount =
    "          Invalid Discount          \n\n"
    "Type a discount from 0 to 99 percent, in digits with at most one decimal point, or VAR.";

class AdvancedDiscountTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
    loadActive();
  }

  // The profile in use: every break 5 % on single line and 6 % on joint line (so that leaving a
  // filled box reformats "05.00" to "5.00"), both minimum charges $1,500.
  static void useProfile(int32_t amcCents = 150000) {
    ProfileRecord profile = newProfileRecord("Grid Test");
    for (int k = 1; k <= 10; ++k) {
      profile.SingleLine[k] = 500 * k;
      profile.JointLine[k] = 600;
    }
    profile.SingleLine[0] = 77;
    profile.SingleLineAMC = amcCents;
    profile.JointLineAMC = amcCents;
    ProfileHandler(kProfileSetCurrent, profile);
  }

  // A result on the rating window that a clear would empty.
  static void showResult() {
    ClearRatingResults(RatingForm(), "NOT CLEARED");
    putShipmentField(62, "12.00");
  }
  static bool resultCleared() { return shipmentFieldText(62) == "0.00"; }

  // Presses Advanced on the rating window; the window, shown and active, is handed to act.
  void openAdvanced(const std::function<void(frmAdvancedDiscount&)>& act) {
    onNextModal<frmAdvancedDiscount>(ui, act);
    QTest::mouseClick(RatingFormControls().cmdRatingAdvanced, Qt::LeftButton);
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(AdvancedDiscountTest, BoxesShowTheGridAndTabbingThroughKeepsDollarAmounts) {
  useProfile();
  showResult();
  openAdvanced([&](frmAdvancedDiscount& w) {
    EXPECT_EQ(w.windowTitle(), "Advanced Discounts");
    EXPECT_EQ(w.txtSingleLine[0]->text(), "05.00");
    EXPECT_EQ(w.txtSingleLine[9]->text(), "50.00");
    EXPECT_EQ(w.txtJointLine[0]->text(), "06.00");
    EXPECT_EQ(w.txtSingleLineAMC->text(), "1500.00");
    EXPECT_EQ(w.lblAdvancedDiscountWeight[1]->text(), "L5C");
    EXPECT_EQ(w.lblAdvancedDiscountWeight[10]->text(), "AMC");
    focus(w.txtSingleLine[0]);
    for (int i = 0; i < 22; ++i) tab(focused());
    EXPECT_EQ(focused(), w.cmdAdvancedDiscountFill);  // Fill beside the grid, then OK
    tab(focused());
    EXPECT_EQ(focused(), w.cmdAdvancedDiscountOK);
    EXPECT_EQ(w.txtSingleLine[0]->text(), "5.00");
    EXPECT_EQ(w.txtSingleLineAMC->text(), "1500.00");
    EXPECT_EQ(w.txtJointLineAMC->text(), "1500.00");
    click(w.cmdAdvancedDiscountOK);
  });
  const ProfileRecord stored = currentProfile();
  EXPECT_EQ(stored.SingleLineAMC, 150000);
  EXPECT_EQ(stored.JointLineAMC, 150000);
  EXPECT_EQ(stored.SingleLine[1], 500);
  EXPECT_EQ(stored.SingleLine[0], 77);  // slot 0 is never shown or stored
  EXPECT_TRUE(resultCleared());
  EXPECT_TRUE(RatingFormControls().cmdReload->isEnabled());
  EXPECT_TRUE(ui.messages().isEmpty());
}

// An amount above what may be typed (99999) came from the file: a tab through it is no entry.
TEST_F(AdvancedDiscountTest, AnAmcAboveWhatMayBeTypedSurvivesATab) {
  useProfile(9999999);
  openAdvanced([&](frmAdvancedDiscount& w) {
    for (QLineEdit* box : {w.txtSingleLineAMC, w.txtJointLineAMC}) {
      EXPECT_EQ(box->text(), "99999.99");
      focus(box);
      tab(box);
      EXPECT_NE(focused(), box);
      EXPECT_EQ(box->text(), "99999.99");
    }
    click(w.cmdAdvancedDiscountOK);
  });
  EXPECT_EQ(currentProfile().SingleLineAMC, 9999999);
  EXPECT_EQ(currentProfile().JointLineAMC, 9999999);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(AdvancedDiscountTest, TypedTextsAreCheckedAndStored) {
  useProfile(0);
  struct Case {
    bool amc;
    QString typed;
    QString shown;      // the box after leaving it; empty when refused
    int32_t stored;     // cents or hundredths of a percent
    QString refusal;
  };
  const Case cases[] = {
      {true, "1000", "10.00", 1000, ""},
      {true, "999", "999.00", 99900, ""},
      {true, "99999", "999.99", 99999, ""},
      {true, "150.00", "150.00", 15000, ""},
      {true, "100000", "", 0, "          Invalid AMC               "},
      {false, "7", "7.00", 700, ""},
      {false, "45.5", "45.50", 4550, ""},
      {false, "VAR", "", 0, ""},
      {false, "0.00", "", 0, ""},
      {false, "100", "", 0, kInvalidDiscount},
      {false, "5%", "", 0, kInvalidDiscount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    useProfile(0);
    ui.clear();
    openAdvanced([&](frmAdvancedDiscount& w) {
      QLineEdit* box = c.amc ? w.txtSingleLineAMC : w.txtSingleLine[4];
      typeInto(box, c.typed);
      tab(box);
      if (!c.refusal.isEmpty()) {
        EXPECT_EQ(ui.messageTexts(), QStringList{c.refusal});
        EXPECT_EQ(focused(), box);
        EXPECT_EQ(box->selectedText(), c.typed);
        click(w.cmdAdvancedDiscountCancel);
        return;
      }
      EXPECT_EQ(box->text(), c.shown);
      click(w.cmdAdvancedDiscountOK);
    });
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(c.amc ? currentProfile().SingleLineAMC : currentProfile().SingleLine[5], c.stored);
    } else {
      EXPECT_EQ(currentProfile().SingleLine[5], 2500);  // Cancel stored nothing
    }
  }
}

TEST_F(AdvancedDiscountTest, OkWithoutAChangeStoresNothing) {
  useProfile();
  // OK leaves the first box, which has the focus: it shows "10.00" whether left or not.
  ProfileRecord start = currentProfile();
  start.SingleLine[1] = 1000;
  ProfileHandler(kProfileSetCurrent, start);
  showResult();
  openAdvanced([&](frmAdvancedDiscount& w) {
    // A change made behind the window's back shows whether OK stores the boxes.
    ProfileRecord profile = currentProfile();
    profile.SingleLine[3] = 1;
    ProfileHandler(kProfileSetCurrent, profile);
    click(w.cmdAdvancedDiscountOK);
  });
  EXPECT_EQ(currentProfile().SingleLine[3], 1);
  EXPECT_FALSE(resultCleared());
  EXPECT_FALSE(RatingFormControls().cmdReload->isEnabled());

  // A typed value and the typed box committed by OK itself: the last entry is never lost.
  openAdvanced([&](frmAdvancedDiscount& w) {
    typeInto(w.txtSingleLine[2], "7");
    click(w.cmdAdvancedDiscountOK);
  });
  EXPECT_EQ(currentProfile().SingleLine[3], 700);
  EXPECT_TRUE(resultCleared());

  // Esc is Cancel: nothing stored.
  openAdvanced([&](frmAdvancedDiscount& w) {
    typeInto(w.txtSingleLine[2], "9");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(currentProfile().SingleLine[3], 700);
}

TEST_F(AdvancedDiscountTest, FillCopiesTheLastBoxLeftDownItsColumn) {
  useProfile();
  openAdvanced([&](frmAdvancedDiscount& w) {
    // Nothing left with a value yet (the first box is emptied): Fill does nothing.
    w.txtSingleLine[0]->clear();
    click(w.cmdAdvancedDiscountFill);
    EXPECT_EQ(w.txtSingleLine[9]->text(), "50.00");
    // Fill takes the box just typed in as left.
    typeInto(w.txtSingleLine[3], "12.00");
    click(w.cmdAdvancedDiscountFill);
    for (int i = 1; i < 10; ++i) {
      EXPECT_EQ(w.txtSingleLine[i]->text(), i < 3 ? QString("%1.00").arg(5 * (i + 1)) : "12.00") << i;
    }
    EXPECT_EQ(w.txtJointLine[5]->text(), "06.00");
    EXPECT_EQ(focused(), w.txtSingleLineAMC);
    // A box left empty is not recorded: Fill still uses row 3.
    w.txtSingleLine[8]->setText("1.00");
    focus(w.txtSingleLine[0]);
    click(w.cmdAdvancedDiscountFill);
    EXPECT_EQ(w.txtSingleLine[8]->text(), "12.00");
    click(w.cmdAdvancedDiscountOK);
  });
  EXPECT_EQ(currentProfile().SingleLine[10], 1200);
  EXPECT_EQ(currentProfile().SingleLine[1], 0);

  // The last box is remembered across openings; the joint line column fills its own column.
  useProfile();
  ProfileRecord profile = currentProfile();
  profile.SingleLine[1] = 0;  // the box that has the focus first holds nothing to record
  ProfileHandler(kProfileSetCurrent, profile);
  openAdvanced([&](frmAdvancedDiscount& w) {
    click(w.cmdAdvancedDiscountFill);  // row 3 again, with the text it has now
    EXPECT_EQ(w.txtSingleLine[2]->text(), "15.00");
    EXPECT_EQ(w.txtSingleLine[9]->text(), "20.00");
    typeInto(w.txtJointLine[8], "3");
    click(w.cmdAdvancedDiscountFill);
    EXPECT_EQ(w.txtJointLine[9]->text(), "3.00");
    EXPECT_EQ(w.txtJointLine[7]->text(), "06.00");
    EXPECT_EQ(focused(), w.txtJointLineAMC);
    click(w.cmdAdvancedDiscountCancel);
  });
}

TEST_F(AdvancedDiscountTest, LockedAndDefaultProfiles) {
  ProfileRecord locked = newProfileRecord("Locked");
  locked.Flag = "N";
  locked.SingleLine[1] = 1000;
  ProfileHandler(kProfileSetCurrent, locked);
  openAdvanced([&](frmAdvancedDiscount& w) {
    EXPECT_FALSE(w.txtSingleLine[0]->isEnabled());
    EXPECT_FALSE(w.txtSingleLineAMC->isEnabled());
    EXPECT_TRUE(w.cmdAdvancedDiscountCancel->isHidden());
    EXPECT_TRUE(w.cmdAdvancedDiscountFill->isHidden());
    QTest::keyClick(&w, Qt::Key_Escape);  // no Cancel, so Esc does nothing
    EXPECT_TRUE(w.isVisible());
    click(w.cmdAdvancedDiscountOK);
  });

  // "-Default-" from the profile editor: the AMC boxes are locked and Enter skips them.
  ProfileHandler(kProfileSetCurrent, locked = newProfileRecord("-Default-"));
  AdvancedDiscountCaller("PUT", "PROFILE");
  onNextModal<frmAdvancedDiscount>(ui, [&](frmAdvancedDiscount& w) {
    EXPECT_FALSE(w.txtSingleLineAMC->isEnabled());
    focus(w.txtSingleLine[9]);
    enter(w.txtSingleLine[9]);
    EXPECT_EQ(focused(), w.cmdAdvancedDiscountOK);
    click(w.cmdAdvancedDiscountCancel);
  });
  ShowAdvancedDiscountWindow(form(), &form());
}

}  // namespace

/*
 * Drives the discount options window against the [Rating] settings and the rating window behind
 * it. Most tests write an ini into the fixture's folder, build the window over RatingForm(), call
 * Form_Load() and then a button handler directly, without showing the dialog. Results are read
 * back from the stored settings, the dialog result and the rating window's own label and boxes.
 * The last test goes through the menu handler instead, so there the program itself must load the
 * controls.
 */
#include "platform/settings.h"
#include "ratingui/frm_discount_options.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/rating_window_fixture.h"
#include "tests/support/program_folder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "tests/support/scripted_interaction.h"
#include <gtest/gtest.h>

namespace {

class DiscountOptionsTest : public ::testing::Test {
protected:
  void SetUp() override { startRatingProgram(); }
  // The fallback text tells a key that was never written from one stored with a value.
  QString setting(const char* key) const { return platform::readSetting("Rating", key, "<absent>"); }
  ProgramFolder folder;
};

// An empty section selects option 3, and an out-of-range 7 selects none. Lowercase "yes" leaves
// the box clear, so the comparison is case-sensitive.
TEST_F(DiscountOptionsTest, LoadSetsTheControlsFromTheSettings) {
  const struct {
    QByteArray ini;
    bool skip;
    int selected;  // 1 flat, 2 LTL and TL, 3 MC, LTL and TL, 0 none
    bool noTl;
  } cases[] = {
      {"", false, 3, false},
      {"Skip Discounts=YES\nDiscount Display=1\n", true, 1, false},
      {"Skip Discounts=yes\nDiscount Display=2\nShow Discounts=NOTL\n", false, 2, true},
      {"Discount Display=7\n", false, 0, false},
  };
  for (const auto& c : cases) {
    // Each write has to replace the earlier settings: the last case expects full captions right
    // after a case that set NOTL.
    folder.writeIni("[Rating]\n" + c.ini);
    frmDiscountOptions window(RatingForm());
    window.Form_Load();
    EXPECT_EQ(window.chkSkipDiscounts->isChecked(), c.skip) << c.ini.constData();
    EXPECT_EQ(window.optDiscountsFlat->isChecked(), c.selected == 1) << c.ini.constData();
    EXPECT_EQ(window.optDiscountsLTL_TL->isChecked(), c.selected == 2) << c.ini.constData();
    EXPECT_EQ(window.optDiscountsMC_LTL_TL->isChecked(), c.selected == 3) << c.ini.constData();
    // With NOTL the captions lose both TL and the & that marks the keyboard mnemonic.
    EXPECT_EQ(window.optDiscountsLTL_TL->text(), c.noTl ? "LTL" : "&LTL and TL");
    EXPECT_EQ(window.optDiscountsMC_LTL_TL->text(), c.noTl ? "MC and LTL" : "&MC, LTL and TL");
  }
}

TEST_F(DiscountOptionsTest, OkWritesSkipAlwaysAndTheDisplayOnlyWhenChanged) {
  // These controls belong to the one rating window shared by the blocks below, so label text and
  // enabled state carry over from block to block.
  frmRatingFormTestAccess form = RatingFormControls();
  const QList<QLineEdit*> boxes{form.txtRatingMCDiscount, form.txtRatingLTLDiscount, form.txtRatingTLDiscount,
                                form.txtRatingAMC};

  // Nothing changed: "Skip Discounts" is written, "Discount Display" stays absent, and the
  // window's discount display is not redrawn.
  folder.writeIni("[Rating]\n");
  // A marker text that a redraw would replace with a caption such as "MC %", so its survival shows
  // that none took place.
  form.lblRatingMCDiscount->setText("as drawn");
  {
    frmDiscountOptions window(RatingForm());
    window.Form_Load();
    window.cmdDiscountsOK_Click();
    EXPECT_EQ(setting("Skip Discounts"), "NO");
    EXPECT_EQ(setting("Discount Display"), "<absent>");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(form.lblRatingMCDiscount->text(), "as drawn");
  }
  // Skip checked and flat chosen: the boxes are disabled at once and both are written.
  {
    frmDiscountOptions window(RatingForm());
    window.Form_Load();
    window.chkSkipDiscounts->setChecked(true);
    // With no stored display the window loads as 3, so choosing flat is a change from 3 to 1 and
    // gets written.
    window.optDiscountsFlat->setChecked(true);
    window.cmdDiscountsOK_Click();
    EXPECT_EQ(setting("Skip Discounts"), "YES");
    EXPECT_EQ(setting("Discount Display"), "1");
    for (const QLineEdit* box : boxes) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // redrawn as one flat discount
    EXPECT_EQ(form.lblRatingMCDiscount->text(), "Flat %");
  }
  // Skipped discounts stay disabled through the redraw of a layout with more boxes.
  folder.writeIni("[Rating]\nDiscount Display=1\n");
  {
    frmDiscountOptions window(RatingForm());
    window.Form_Load();
    window.chkSkipDiscounts->setChecked(true);
    window.optDiscountsMC_LTL_TL->setChecked(true);
    window.cmdDiscountsOK_Click();
    EXPECT_EQ(setting("Discount Display"), "3");
    EXPECT_EQ(form.lblRatingMCDiscount->text(), "MC %");
    for (const QLineEdit* box : boxes) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  }
  // An unknown stored value shows no option; OK stores "3".
  folder.writeIni("[Rating]\nSkip Discounts=YES\nDiscount Display=9\n");
  {
    frmDiscountOptions window(RatingForm());
    window.Form_Load();
    window.chkSkipDiscounts->setChecked(false);
    window.cmdDiscountsOK_Click();
    EXPECT_EQ(setting("Skip Discounts"), "NO");
    EXPECT_EQ(setting("Discount Display"), "3");
    // The previous block left these boxes disabled, so this also shows that clearing the skip
    // check enables them again.
    for (const QLineEdit* box : boxes) EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(form.lblRatingMCDiscount->text(), "MC %");
  }
}

TEST_F(DiscountOptionsTest, CancelWritesNothing) {
  folder.writeIni("[Rating]\nDiscount Display=2\n");
  frmDiscountOptions window(RatingForm());
  window.Form_Load();
  // Both controls are moved away from what is stored, so a write on Cancel would show in either
  // key.
  window.chkSkipDiscounts->setChecked(true);
  window.optDiscountsFlat->setChecked(true);
  window.cmdDiscountsCancel_Click();
  EXPECT_EQ(setting("Skip Discounts"), "<absent>");
  EXPECT_EQ(setting("Discount Display"), "2");
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(DiscountOptionsTest, MenuEntryOpensTheDialog) {
  folder.writeIni("[Rating]\nDiscount Display=2\n");
  ScriptedInteraction ui;
  // Queued before the menu call, because a modal dialog holds up its caller until it is answered;
  // the returned value is the answer.
  ui.answerNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmDiscountOptions");
    EXPECT_TRUE(static_cast<frmDiscountOptions&>(dialog).optDiscountsLTL_TL->isChecked());
    return int(QDialog::Rejected);
  });
  RatingForm().mnuRatingDiscounts_Click();
  // Confirms that the dialog opened; without it the checks inside the callback could be skipped
  // unnoticed.
  EXPECT_EQ(ui.modalCount(), 1);
}

}  // namespace

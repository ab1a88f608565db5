/*
 * Tests the dialog that works out volume and density from three dimensions in inches and a weight
 * in pounds: length x width x height / 1728 gives cubic feet, and the weight divided by that gives
 * the density. Many tests call the handlers directly on a dialog that is never shown, while those
 * that depend on focus or closing show one of their own. The two result labels carry state between
 * steps: a calculation fills them, a key typed in a box empties them, and a refused calculation
 * leaves the volume label as it was.
 */
#include "ratingui/frm_density.h"
#include "ratingui/frm_rating_form.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

class DensityTest : public ::testing::Test {
protected:
  // Sets the texts directly, so no key handler runs and earlier results stay in the labels until
  // the next calculation.
  void type(const QString& length, const QString& width, const QString& height, const QString& weight) {
    window.txtLength->setText(length);
    window.txtWidth->setText(width);
    window.txtHeight->setText(height);
    window.txtWeight->setText(weight);
  }
  // Members are built in order of declaration, so the program folder is in place before the dialog
  // is constructed and outlives it.
  ProgramFolder folder;
  frmDensity window{RatingForm()};
};

// The density is taken from the unrounded volume: in the third case 3 / .6 would give 5, not 5.2.
// Rounding is for display only, and numbers below one lose their leading zero. The "less than"
// wording also depends on the unrounded density, .05 in the sixth case.
TEST_F(DensityTest, VolumeAndDensityTexts) {
  const struct {
    const char* length;
    const char* width;
    const char* height;
    const char* weight;
    QString cubic;
    QString density;
  } cases[] = {
      // exactly one cubic foot takes the singular
      {"12", "12", "12", "10", "1 cubic foot", "Density is 10 pounds per cubic foot"},
      {"48", "40", "36", "500", "40 cubic feet", "Density is 12.5 pounds per cubic foot"},
      // 1000 / 1728 = .5787..; 3 / .5787.. = 5.184
      {"10", "10", "10", "3", ".6 cubic feet", "Density is 5.2 pounds per cubic foot"},
      // 12 x 12 x 12.48 = 1.04 cubic feet, shown as 1 but not as the singular; 100 / 1.04 = 96.15..
      {"12", "12", "12.48", "100", "1 cubic feet", "Density is 96.2 pounds per cubic foot"},
      // 24 x 24 x 24 = 8 cubic feet; 1 / 8 = .125: the second decimal 2 does not round up
      {"24", "24", "24", "1", "8 cubic feet", "Density is .1 pounds per cubic foot"},
      {"12", "12", "12", "0.05", "1 cubic foot", "Density is less than .1 pound per cubic foot"},
      // 2 cubic feet at .2 lb is exactly .1 a foot: not less
      {"24", "12", "12", ".2", "2 cubic feet", "Density is .1 pounds per cubic foot"},
  };
  for (const auto& c : cases) {
    type(c.length, c.width, c.height, c.weight);
    window.cmdCalc_Click();
    EXPECT_EQ(window.lblCubic->text(), c.cubic) << c.length << "x" << c.width << "x" << c.height;
    EXPECT_EQ(window.lblDensity->text(), c.density) << c.length << "x" << c.width << "x" << c.height;
  }
}

TEST(DensityRoundedText, HalfUpOnTheSecondDecimalOfTheFifteenDigitText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.5787037037037037, ".6"}, {12.25, "12.3"}, {12.24, "12.2"}, {12.5, "12.5"},
      {40, "40"},                 {9.96, "10"},    {0.04, "0"},     {0.95, "1"},
      // 15 significant digits: 2.05 is stored as 2.04999.., whose 15-digit text is 2.05
      {2.05, "2.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(densityRoundedText(c.value), c.text) << c.value;
}

// The boxes are checked in the order length, width, height, weight, and the first failure ends the
// calculation, so four empty boxes give one message. Text without a number, a negative figure and
// zero count as missing too.
TEST_F(DensityTest, CalculationAsksForTheFirstMissingFigure) {
  const struct {
    const char* length;
    const char* width;
    const char* height;
    const char* weight;
    QString message;
  } cases[] = {
      {"", "", "", "", "Enter the article length."},
      {"10", "abc", "10", "5", "Enter the article width."},
      {"10", "10", "-3", "5", "Enter the article height."},
      {"10", "10", "10", "0", "Enter the article weight."},
  };
  for (const auto& c : cases) {
    ScriptedInteraction boxes;
    boxes.setAutoAcknowledge(true);
    // A marker text: if it is still there afterwards, the refused calculation did not touch the
    // volume label.
    window.lblCubic->setText("earlier");
    type(c.length, c.width, c.height, c.weight);
    window.cmdCalc_Click();
    ASSERT_EQ(boxes.messageTexts(), QStringList{c.message});
    EXPECT_EQ(window.lblCubic->text(), "earlier");
  }
}

// The empty length and the valid weight pass silently, while "x" and "0" are refused. Zero is
// therefore an invalid entry, although an empty box may be left.
TEST_F(DensityTest, LeavingABoxRefusesTextWithoutANumberButAcceptsAnEmptyBox) {
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  type("", "x", "0", "12");
  window.txtLength_LostFocus();
  window.txtWidth_LostFocus();
  window.txtHeight_LostFocus();
  window.txtWeight_LostFocus();
  EXPECT_EQ(boxes.messageTexts(), (QStringList{"Invalid width.", "Invalid height."}));
}

// The dialog shown and active, "x" typed into its width box.
void showWithInvalidWidth(frmDensity& shown) {
  shown.show();
  QApplication::setActiveWindow(&shown);
  // A failed ASSERT returns only from this helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
  shown.txtWidth->setFocus();
  QTest::keyClicks(shown.txtWidth, "x");
}

// Exit (clicked or by its key) and the close box close the shown dialog while a box holds a
// value its check would refuse; leaving that box for another one is still refused.
TEST_F(DensityTest, ExitAndTheCloseBoxCloseWhateverABoxHolds) {
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  // The three ways out are a click on Exit, Alt+X pressed while the width box has the focus, and
  // closing the window itself.
  const std::function<void(frmDensity&)> ways[] = {
      [](frmDensity& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); },
      [](frmDensity& w) { QTest::keyClick(w.txtWidth, Qt::Key_X, Qt::AltModifier); },
      [](frmDensity& w) { w.close(); },
  };
  for (const auto& exit : ways) {
    SCOPED_TRACE(&exit - ways);
    boxes.clear();
    // Each way needs a fresh dialog, since the one before it has been closed.
    frmDensity shown(RatingForm());
    ASSERT_NO_FATAL_FAILURE(showWithInvalidWidth(shown));
    exit(shown);
    QTest::qWait(300);  // a button's key shows it pressed a moment before it clicks
    EXPECT_FALSE(shown.isVisible());
    EXPECT_TRUE(boxes.messageTexts().isEmpty()) << boxes.messageTexts().join("|").toStdString();
  }
  // The counterpart: Tab out of the same invalid box must still bring the message and leave the
  // focus there. Without this, a dialog that had lost its check altogether would pass the loop
  // above.
  boxes.clear();
  frmDensity shown(RatingForm());
  ASSERT_NO_FATAL_FAILURE(showWithInvalidWidth(shown));
  QTest::keyClick(shown.txtWidth, Qt::Key_Tab);
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Invalid width."});
  EXPECT_EQ(QApplication::focusWidget(), shown.txtWidth);
}

// The key handlers take the key code by reference and set it to 0 to swallow the key. The tests
// therefore check the code after the call as well as the labels.
TEST_F(DensityTest, KeysInTheBoxes) {
  // The labels must hold results first, or finding them empty after a key would prove nothing.
  type("48", "40", "36", "500");
  window.cmdCalc_Click();
  ASSERT_FALSE(window.lblDensity->text().isEmpty());

  int key = '7';
  window.txtLength_KeyPress(key);
  EXPECT_EQ(key, '7');
  EXPECT_TRUE(window.lblCubic->text().isEmpty());
  EXPECT_TRUE(window.lblDensity->text().isEmpty());

  // Enter in a dimension box only moves on.
  key = 13;
  window.txtHeight_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(window.lblDensity->text().isEmpty());

  // Enter in the weight box calculates once the dimensions are there.
  key = 13;
  // The code stays 13 when the calculation runs; with a dimension missing, as further down, it
  // becomes 0 and nothing is calculated.
  window.txtWeight_KeyPress(key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(window.lblCubic->text(), "40 cubic feet");

  window.txtWidth->clear();
  // Emptied by hand, because clearing the width from code leaves the earlier "40 cubic feet"
  // standing. An empty label at the end then shows that no calculation ran.
  window.lblCubic->clear();
  key = 13;
  window.txtWeight_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(window.lblCubic->text().isEmpty());
}

TEST_F(DensityTest, OpensCentredOverTheRatingWindow) {
  frmRatingForm& form = RatingForm();
  form.move(100, 80);
  window.Form_Load();
  // Centres are whole pixels, so windows whose sizes differ by an odd number can't match exactly.
  // One pixel either way is allowed.
  const QPoint offset = window.geometry().center() - form.geometry().center();
  EXPECT_LE(qAbs(offset.x()), 1);
  EXPECT_LE(qAbs(offset.y()), 1);
}

TEST_F(DensityTest, MenuEntryAndToolbarPictureOpenTheDialog) {
  frmRatingForm& form = RatingForm();
  ScriptedInteraction ui;
  const std::function<void()> ways[] = {[&] { form.mnuRatingDensity_Click(); }, [&] { form.Picture13_MouseUp(); }};
  for (const auto& open : ways) {
    ui.answerNextModal([](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), "frmDensity");
      return int(QDialog::Rejected);
    });
    open();
  }
  // Counts both rounds together: the menu entry and the toolbar picture open one dialog each.
  EXPECT_EQ(ui.modalCount(), 2);
}

}  // namespace

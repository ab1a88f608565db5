// The print dialog of the bill of lading: its caption from the tariff, the state each opening
// starts in, the spin button's bounds and rounding, the copies box's selection on a click, and the
// PRO-number picture.
#include "ladingprint/frm_print.h"

#include "engine/tariff_spec.h"
#include "lading/frm_bol.h"
#include "platform/program_state.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// GoogleTest finds this overload through the global namespace, where QString is declared. Inside
// the unnamed namespace below it would be missed, and a failed comparison would not print the
// caption as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class FrmPrintTest : public ::testing::Test {
protected:
  // The name goes into the spec exactly as given, so a case can bring its own quotes and blanks.
  // The date is the year, month and day run together, or "0" for none.
  void useSpec(const char* name, const char* date) {
    folder.writeIni("[Rating]\r\nTariff Spec File=T.SPC\r\n");
    folder.build(QByteArray("@tariffspec T.SPC\nTariffName = ") + name + "\nEffectiveDate = " + date +
                 "\nDeficitRateBasis = N\nTariffId = T00001\n");
  }

  ProgramFolder folder;
  ScriptedInteraction ui;
};

}  // namespace

// The date is turned round and its year cut to two digits, so 20260105 reads 01-05-26, and a date
// of 0 leaves only "--". Quotes around the name and the blanks inside them are dropped.
TEST_F(FrmPrintTest, TheRatesCaptionNamesTheTariffAndItsDate) {
  const struct {
    const char* name;
    const char* date;
    const char* caption;
  } cases[] = {
      {"KESTREL LTL 500", "20260105", "Includes rates from KESTREL LTL 500 effective 01-05-26"},
      {"\"  SHORT  \"", "20241231", "Includes rates from SHORT effective 12-31-24"},
      {"KESTREL LTL 500", "0", "Includes rates from KESTREL LTL 500 effective --"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // The cases share one test and one fixture, so the program state is reset before the next spec
    // is written.
    platform::resetProgramState();
    useSpec(c.name, c.date);
    frmPrint dialog(frmBOL::instance());
    dialog.Form_Load();
    EXPECT_EQ(dialog.chkRates->text(), c.caption);
  }
}

TEST_F(FrmPrintTest, EachOpeningStartsWithOneCopyAndNothingShowing) {
  useSpec("KESTREL LTL 500", "20260105");
  for (int opening = 0; opening < 2; ++opening) {
    frmPrint dialog(frmBOL::instance());
    dialog.Form_Load();
    EXPECT_EQ(dialog.windowTitle(), "Print");
    EXPECT_EQ(dialog.txtCopies->text(), "1");
    // The dialog is not shown here, so isVisible would be false for every control. isHidden tells
    // whether the control itself is hidden.
    EXPECT_TRUE(dialog.fraPrinting->isHidden());
    EXPECT_TRUE(dialog.Picture1->isHidden());
    EXPECT_TRUE(dialog.chkRates->isChecked());
    EXPECT_TRUE(dialog.chkRates->isEnabled());
    // The first pass leaves 7 copies and a cleared check box behind. The second pass fails if
    // either reaches the next dialog.
    dialog.txtCopies->setText("7");
    dialog.chkRates->setChecked(false);
  }
}

TEST_F(FrmPrintTest, TheSpinButtonStepsWithinOneTo999) {
  useSpec("KESTREL LTL 500", "20260105");
  frmPrint dialog(frmBOL::instance());
  dialog.Form_Load();
  // The results fit a step first, then rounding, then the bounds: 2.5 goes up to 3.5 and becomes
  // 4, or down to 1.5 and becomes 2. Text without a number counts as 0, so "abc" gives 1 either
  // way.
  const struct {
    const char* from;
    bool up;
    const char* to;
  } cases[] = {
      {"1", false, "1"},   {"0", false, "1"},   {"abc", false, "1"}, {"999", true, "999"},
      {"2.5", true, "4"},  {"2.5", false, "2"}, {"1", true, "2"},    {"5000", false, "999"},
      {"abc", true, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.up ? " up" : " down"));
    dialog.txtCopies->setText(c.from);
    QTest::mouseClick(c.up ? dialog.SpinButton1Up : dialog.SpinButton1Down, Qt::LeftButton);
    EXPECT_EQ(dialog.txtCopies->text(), c.to);
  }
}

// A click into the copies box selects its text, so that the number typed replaces it.
TEST_F(FrmPrintTest, AClickIntoTheCopiesBoxSelectsItsText) {
  useSpec("KESTREL LTL 500", "20260105");
  frmPrint dialog(frmBOL::instance());
  dialog.Form_Load();
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // The focus is put elsewhere first, so that the click is what brings it into the copies box.
  dialog.cmdCancel->setFocus(Qt::TabFocusReason);
  QLineEdit* copies = dialog.txtCopies;
  // The click lands near the right edge, beyond the single digit, where an ordinary click would
  // only place the cursor.
  QTest::mouseClick(copies, Qt::LeftButton, {}, QPoint(copies->width() - 4, copies->height() / 2));
  EXPECT_EQ(copies->selectedText(), "1");
  // Without the selection the typed 3 would join the 1 already there instead of replacing it.
  QTest::keyClicks(copies, "3");
  EXPECT_EQ(copies->text(), "3");
}

TEST_F(FrmPrintTest, ThePictureComesFromPronumBmpAndMayBeMissing) {
  useSpec("KESTREL LTL 500", "20260105");
  {
    // This dialog opens before the picture file is written and must load without it. Its scope
    // closes before the second dialog is made.
    frmPrint dialog(frmBOL::instance());
    dialog.Form_Load();
    EXPECT_TRUE(dialog.proNumberPicture().isNull());
  }
  QImage picture(40, 12, QImage::Format_RGB32);
  picture.fill(Qt::black);
  ASSERT_TRUE(picture.save(folder.filePath("PRONUM.BMP"), "BMP"));  // found whatever its letter case
  frmPrint dialog(frmBOL::instance());
  dialog.Form_Load();
  EXPECT_EQ(dialog.proNumberPicture().size(), QSize(40, 12));
}

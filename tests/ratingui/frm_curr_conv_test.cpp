/*
 * Tests the dialog that edits the conversion rate stored in the settings under Rating, Conversion
 * Value. A typical test writes that setting into a test program folder, builds the dialog over the
 * rating window and runs Form_Load to fill the box. It then presses OK or Cancel, through the
 * handler or with real input. The outcome is read from two places outside the dialog: the stored
 * setting, and a rating result field that drops from 12.00 to 0.00 when the results are cleared.
 */
#include "engine/shipment_fields.h"
#include "platform/settings.h"
#include "ratingui/frm_curr_conv.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_results.h"
#include "tests/support/program_folder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "tests/support/scripted_interaction.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

class CurrConvTest : public ::testing::Test {
protected:
  // A shown result that a clear would empty.
  void showResult() {
    // The clear has to come first, since it would reset the 12.00 put in the field next.
    ClearRatingResults(RatingForm(), "NOT CLEARED");
    putShipmentField(ShipmentSlot::AccessorialTotal, "12.00");
  }
  // Reads the setting afresh, so a test compares what was stored and not what the box holds. A
  // missing key comes back as "<absent>", which can't be confused with a stored 0.
  QByteArray storedValue() const { return platform::readSetting("Rating", "Conversion Value", "<absent>").toLatin1(); }
  ProgramFolder folder;
};

// The box drops a leading zero and shows at most four decimals, rounded: 1.23456 becomes 1.2346.
// Zero, text that is no number and a missing key all leave it empty.
TEST_F(CurrConvTest, ShowsTheStoredValueWithTheMask) {
  const struct {
    QByteArray ini;
    QString shown;
  } cases[] = {
      {"Conversion Value=1.3456\n", "1.3456"},
      {"Conversion Value=1.5\n", "1.5"},
      {"Conversion Value=0.75\n", ".75"},
      {"Conversion Value=1.23456\n", "1.2346"},
      {"Conversion Value=0\n", ""},
      {"Conversion Value=abc\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    folder.writeIni("[Rating]\n" + c.ini);
    frmCurrConv window(RatingForm());
    window.Form_Load();
    EXPECT_EQ(window.txtCurrConv->text(), c.shown) << c.ini.constData();
  }
}

// The old and new rates are compared as numbers, so "1.50" over a stored 1.5 writes nothing and
// keeps the result. An emptied box counts as zero and is written as "0".
TEST_F(CurrConvTest, OkWritesOnlyAChangedValueAndThenClearsTheResult) {
  const struct {
    QByteArray stored;
    QString typed;
    QByteArray written;  // empty: nothing written, the result stays
  } cases[] = {
      {"1.5", "1.50", ""},
      {"1.5", "1.5", ""},
      {"1.5", "", "0"},
      {"1.5", "0", "0"},
      {"1.5", "1.3456", "1.3456"},
      {"0", "0", ""},
  };
  for (const auto& c : cases) {
    folder.writeIni("[Rating]\nConversion Value=" + c.stored + "\n");
    showResult();
    frmCurrConv window(RatingForm());
    window.Form_Load();
    window.txtCurrConv->setText(c.typed);
    window.Command1_Click();
    const bool changed = !c.written.isEmpty();
    EXPECT_EQ(storedValue(), changed ? c.written : c.stored) << c.typed.toStdString();
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), changed ? "0.00" : "12.00") << c.typed.toStdString();
    // OK accepts the dialog even when there was nothing to write.
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
}

// A text that is not a number is refused on the shown dialog and the stored rate stays.
TEST_F(CurrConvTest, OkRefusesATextThatIsNotANumber) {
  folder.writeIni("[Rating]\nConversion Value=1.35\n");
  ScriptedInteraction ui;
  ui.setAutoAcknowledge(true);
  for (const char* typed : {"abc", "1.25 CAD", "1,35", "-1"}) {
    SCOPED_TRACE(typed);
    ui.clear();
    showResult();
    frmCurrConv window(RatingForm());
    window.Form_Load();
    // The dialog is really shown and active here, because the refusal is judged by its visibility
    // and by the selection in the box, after real keys and a real click.
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.txtCurrConv->setFocus();
    QTest::keyClicks(window.txtCurrConv, typed);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text.trimmed(), "Invalid Conversion Value");
    EXPECT_EQ(ui.messages()[0].title, "Error");
    EXPECT_TRUE(window.isVisible());
    // The selection equals the typed text alone, so typing replaced the loaded 1.35 and the
    // refusal selected the whole entry for retyping.
    EXPECT_EQ(window.txtCurrConv->selectedText(), typed);
    EXPECT_EQ(storedValue(), "1.35");
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "12.00");
  }
}

TEST_F(CurrConvTest, CancelStoresNothing) {
  folder.writeIni("[Rating]\nConversion Value=1.5\n");
  showResult();
  frmCurrConv window(RatingForm());
  window.Form_Load();
  window.txtCurrConv->setText("2");
  window.Command2_Click();
  EXPECT_EQ(storedValue(), "1.5");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "12.00");
}

TEST_F(CurrConvTest, OpensAtItsOffsetFromTheRatingWindow) {
  // The rating window is moved before the dialog is built and loaded, as the expected position is
  // worked out from this one.
  RatingForm().move(150, 90);
  frmCurrConv window(RatingForm());
  window.Form_Load();
  // 2130 and 1140 twips at 15 twips a pixel
  EXPECT_EQ(window.pos(), QPoint(150 + 142, 90 + 76));
}

TEST_F(CurrConvTest, MenuEntryAndToolbarPictureOpenTheDialog) {
  folder.writeIni("[Rating]\nConversion Value=1.5\n");
  frmRatingForm& form = RatingForm();
  ScriptedInteraction ui;
  const std::function<void()> ways[] = {[&] { form.mnuCurrencyConversion_Click(); }, [&] { form.Picture12_MouseUp(); }};
  for (const auto& open : ways) {
    // The answer must be queued before the entry is opened, because it is given while the modal
    // dialog runs.
    ui.answerNextModal([](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), "frmCurrConv");
      EXPECT_EQ(static_cast<frmCurrConv&>(dialog).txtCurrConv->text(), "1.5");
      return int(QDialog::Rejected);
    });
    open();
  }
  EXPECT_EQ(ui.modalCount(), 2);
}

}  // namespace

// One reset of the program state puts both programs back at their start: a user's session in each
// (lanes rated, a search, the rate view, an update found, a bill filled in, what tests put in place
// of the program's own), then the reset, and each program shows and rates as it did at first.
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "output/frm_rate_view.h"
#include "platform/dates.h"
#include "platform/gui/printer.h"
#include "platform/program_state.h"
#include "tests/ratingui/input_fixture.h"
#include "tests/support/recording_printer.h"
#include "webupdate/rater_update_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// What a user sees of a window: each named control's text, state and whether it is shown and
// enabled, in the window's order.
QStringList windowContents(const QWidget& window) {
  QStringList contents;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
    QString text;
    if (auto* box = qobject_cast<const QLineEdit*>(w)) text = box->text();
    else if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text() + (button->isChecked() ? " [x]" : "");
    else if (auto* combo = qobject_cast<const QComboBox*>(w)) text = combo->currentText() + QString(" (%1)").arg(combo->count());
    else if (auto* page = qobject_cast<const QPlainTextEdit*>(w)) text = page->toPlainText();
    else continue;
    contents << QStringLiteral("%1 %2%3: %4")
                    .arg(w->objectName(), w->isVisibleTo(&window) ? "shown" : "hidden", w->isEnabled() ? "" : " disabled", text);
  }
  return contents;
}

class ProgramResetTest : public RatingInputTest {
protected:
  // The figures of a lane typed and computed as a user does: the points, one article, Enter.
  QStringList rate(const QString& origin, const QString& dest, const QString& weight, const QString& cls) {
    typePair(origin, dest);
    typeInto(RatingFormControls().txtRatingFormWeight[0], weight);
    enter(focused());
    type(focused(), cls);
    enter(focused());
    enter(focused());
    return {RatingFormControls().lblRatingRatedAsAmt->text(), shipmentFieldText(ShipmentSlot::RatedCharge),
            shipmentFieldText(ShipmentSlot::DiscountAmount), RatingFormControls().cboRatingProfile->currentText()};
  }
  // Ladvex started as its start-up does, its window loaded.
  static frmBOLTestAccess startLadvex() {
    ProgramSection("BOL", "SET");
    frmBOL::setSplashMinimumForTests(0);
    frmBOL& bill = frmBOL::instance();
    bill.Form_Load();
    return frmBOLTestAccess(bill);
  }
};

TEST_F(ProgramResetTest, BothProgramsStartAgainAsAtTheirFirstStart) {
  useDemoFolder();
  const QStringList ladvexAtStart = windowContents(startLadvex().window);
  platform::resetProgramState();
  startRatingProgram();
  loadActive();
  const QStringList tarvexAtStart = windowContents(form());
  // A -Default- lane first, so that the Harbor Supply lane below changes the profile in use.
  const QStringList firstRating = rate("10001", "10451", "1000", "85");
  ASSERT_FALSE(firstRating[0].isEmpty());

  // Tarvex's session: a lane with its own discounts, the rate view, the search window, an update
  // found.
  ASSERT_NE(rate("10001", "30303", "500", "70"), firstRating);
  QTest::mouseClick(RatingFormControls().cmdRatingViewRates, Qt::LeftButton);
  ASSERT_NE(frmRateView::loaded(), nullptr);
  ui.answerNextModal([](QDialog&) { return int(QDialog::Rejected); });
  form().Picture4_MouseDown();
  form().Picture4_MouseUp();
  ASSERT_EQ(ui.modalCount(), 1);
  QList<QByteArray> names{"KST001ZB.261"}, versions{"2"};
  int16_t count = 1;
  PendingUpdateList("SAVE", names, versions, count);
  // Ladvex's: a bill filled in.
  frmBOLTestAccess bill = startLadvex();
  bill.txtShipperName->setText("SOMEONE");
  QString third = "THIRD PARTY CO", address = "1 MAIN ST", cityStateZip = "CITY NY 10001", phone = "555-0100";
  ThirdPartyState("SAVE", third, address, cityStateZip, phone);
  // What a test puts in place of the program's own.
  RecordingPrinter printer;
  const QDateTime fixed(QDate(2001, 2, 3), QTime(4, 5, 6));
  platform::setNowForTests(fixed);

  platform::resetProgramState();
  EXPECT_EQ(frmRateView::loaded(), nullptr);
  EXPECT_NE(platform::now(), fixed);
  EXPECT_NE(&platform::Printer(), &printer);
  names.clear();
  versions.clear();
  PendingUpdateList("GET", names, versions, count);
  EXPECT_EQ(count, 0);
  startRatingProgram();
  loadActive();
  EXPECT_EQ(windowContents(form()), tarvexAtStart);
  EXPECT_EQ(rate("10001", "10451", "1000", "85"), firstRating);

  platform::resetProgramState();
  EXPECT_EQ(windowContents(startLadvex().window), ladvexAtStart);
  ThirdPartyState("GET", third, address, cityStateZip, phone);
  EXPECT_EQ(third, "");
}

}  // namespace

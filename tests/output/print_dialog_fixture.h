#pragma once
// The print dialog opened from the rating window's File > Print, with the Harbor shipment in the
// shipment record and the clock at 12 December 2026 20:20:00.
#include "output/frm_print_shipment.h"
#include "platform/dates.h"
#include "tests/output/quote_fixture.h"
#include "tests/ratingui/input_fixture.h"
#include "tests/support/recording_printer.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

class PrintDialogTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    platform::setNowForTests(QDateTime(QDate(2026, 12, 12), QTime(20, 20, 0)));
  }

  // The window on a settings file of its own, with the Harbor shipment rated.
  void loadWith(const QByteArray& ini) {
    folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n" + ini);
    loadActive();
    putHarborShipment();
  }

  // File > Print; the action runs with the dialog shown and active. Answers the dialog's result.
  int openPrint(const std::function<void(frmPrintShipment&)>& action) {
    int result = -1;
    ui.answerNextModal([action, &result](QDialog& dialog) {
      auto& window = dynamic_cast<frmPrintShipment&>(dialog);
      window.show();
      QApplication::setActiveWindow(&window);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
      action(window);
      window.hide();
      result = window.result();
      return result;
    });
    RatingFormControls().mnuRatingFilePrint->setEnabled(true);
    RatingFormControls().mnuRatingFilePrint->trigger();
    return result;
  }
  // Near the left edge: a check box or option button laid out wider than its text takes clicks
  // only on its box and text.
  static void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
  // The quote without the carrier and tariff lines, which the dialog starts with.
  static void uncheckHeading(frmPrintShipment& w) {
    click(w.chkPrintShipCarrier);
    click(w.chkPrintShipTariff);
  }
  // The dialog went away by itself (a print run finished) rather than by Cancel.
  static bool unloaded(const frmPrintShipment& window) { return window.result() == QDialog::Accepted; }

  static QStringList withPrintedLine(QStringList lines) {
    lines << "" << "" << "Printed 12/12/2026 8:20:00 PM";
    return lines;
  }
};

#pragma once
// The print dialog of the rating window: a rate quote of the current shipment (with its heading
// choices, to the printer, a text file or the preview window) or a print of the rating window.
//
// Nothing of the dialog is kept: each opening starts with Rate Quote and Printer selected, the
// carrier and tariff checked, the service lines unchecked and the headings empty.
#include "output/quote_page.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPrintShipment : public QDialog {
  Q_OBJECT
public:
  explicit frmPrintShipment(QWidget* owner = nullptr);
  ~frmPrintShipment() override;

  // The dialog while it is open, else nullptr.
  static frmPrintShipment* loaded();
  // Closes the open dialog (a print run has finished).
  static void unload();

  QGroupBox* Frame1 = nullptr;
  QRadioButton* optPrintShipQuote = nullptr;
  QRadioButton* optPrintShipScreen = nullptr;
  QGroupBox* fraPrintShipInclude = nullptr;
  QCheckBox* chkPrintShipCarrier = nullptr;
  QCheckBox* chkPrintShipTariff = nullptr;
  QCheckBox* chkPrintShipService = nullptr;
  QGroupBox* fraPrintShipPrintTo = nullptr;
  QRadioButton* optPrintShipPrinter = nullptr;
  QRadioButton* optPrintShipFile = nullptr;
  QGroupBox* fraPrintShipHeadings = nullptr;
  QLabel* lblPrintShipLine1 = nullptr;
  QLineEdit* txtPrintShipLine1 = nullptr;
  QLabel* lblPrintShipLine2 = nullptr;
  QLineEdit* txtPrintShipLine2 = nullptr;
  QPushButton* cmdPrintShipOk = nullptr;
  QPushButton* cmdPrintShipPreview = nullptr;
  QPushButton* cmdPrintShipSetup = nullptr;
  QPushButton* cmdPrintShipHelp = nullptr;
  QPushButton* cmdPrintShipCancel = nullptr;
  QGroupBox* fraPrinting = nullptr;
  QLabel* lblPrinting = nullptr;

  // What the quote page takes from the dialog: the service lines only while their box is shown.
  QuoteOptions quoteOptions() const;

  // Places the dialog over the rating window, hides the printing notice, selects Rate Quote and
  // hides the service box when no direct points file is in use.
  void Form_Load();
  void optPrintShipQuote_Click();
  // Disables the quote's choices (the service box keeps its own state).
  void optPrintShipScreen_Click();
  // The quote to the printer or to the file named in an input box, or the rating window's
  // picture to the printer.
  void cmdPrintShipOk_Click();
  void cmdPrintShipPreview_Click();
  void cmdPrintShipSetup_Click();
  void cmdPrintShipHelp_Click();
  void cmdPrintShipCancel_Click();
  // Enter (13) moves on, to Line 2 and from there to OK, and is swallowed.
  void txtPrintShipLine1_KeyPress(int& keyAscii);
  void txtPrintShipLine2_KeyPress(int& keyAscii);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void setQuoteChoicesEnabled(bool on);
  void showPrintingNotice(bool on);
  void printQuote(const QString& target);
  bool printScreen();
};

// Opens the dialog over its owner (the rating window, which its screen print prints), modally.
int ShowPrintShipmentForm(QWidget* owner);

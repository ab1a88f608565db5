#pragma once
// The print dialog of the bill of lading: how many copies, whether with rates, the printer setup,
// and the PRO-number picture the templates paint. OK prints the bill on the window and closes.
#include <QDialog>
#include <QImage>

class BolWindow;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmPrint : public QDialog {
  Q_OBJECT
public:
  // Opens over the bill of lading window and prints the bill on it.
  explicit frmPrint(BolWindow& owner);

  QCheckBox* chkRates = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtCopies = nullptr;
  // The spin button beside the copies box: its two arrows.
  QToolButton* SpinButton1Up = nullptr;
  QToolButton* SpinButton1Down = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSetup = nullptr;
  QPushButton* cmdCancel = nullptr;
  QGroupBox* fraPrinting = nullptr;  // "Printing..." while the print runs
  QLabel* lblPrinting = nullptr;
  QLabel* Picture1 = nullptr;        // hidden; holds pronum.bmp

  // Places the dialog below the bill of lading window's heading, one copy, and the rates box's
  // caption from the tariff: "Includes rates from <tariff> effective mm-dd-yy". A missing
  // pronum.bmp leaves the picture empty.
  void Form_Load();
  // Copies from 1 to 999 print the bill and close the dialog; anything else is refused with
  // "Enter a number of copies from 1 to 999." and the dialog stays.
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdSetup_Click();
  // One copy more or less, kept within 1 to 999 (halves to even: 2.5 up gives 4).
  void SpinButton1_SpinUp();
  void SpinButton1_SpinDown();
  void txtCopies_GotFocus();

  const QImage& proNumberPicture() const { return proNumber_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  BolWindow& owner_;
  QImage proNumber_;
};

// Lets the bill of lading window's Print button open this dialog; called once at start-up.
void installBillOfLadingPrinting();

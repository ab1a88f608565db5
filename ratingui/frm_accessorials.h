#pragma once
// The accessorial charges dialog: the services of the accessorial file as rows with a check box
// and, where a service asks for one, a quantity box. OK prices the ticked services with their
// records' charge methods and adds them to the shipment's special-service charges (slot 62).
//
// The dialog is created on first use and afterwards only hidden, so the ticks and quantities stay
// until the shown result is cleared, which unloads it.
#include "engine/accessorials.h"

#include <QDialog>
#include <QList>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RatingWindow;

class frmAccessorials : public QDialog {
  Q_OBJECT
public:
  // The rows the dialog has; records beyond them are not shown or priced.
  static constexpr int kRows = 14;

  explicit frmAccessorials(RatingWindow& window);

  // The loaded dialog, or nullptr when none is.
  static frmAccessorials* loaded();
  // The loaded dialog, created and loaded when there is none.
  static frmAccessorials& instance(RatingWindow& window);
  // Discards the loaded dialog, with its ticks and quantities.
  static void unload();

  QLabel* Label1 = nullptr;  // "Select the charges you wish to add:"
  QLabel* lblAccessNum[kRows] = {};
  QCheckBox* chkAccessorialCharge[kRows] = {};
  QLabel* lblAccessorialCharge[kRows] = {};  // the quantity prompt
  QLineEdit* txtAccessorialCharge[kRows] = {};
  QPushButton* cmdAccessorialOk = nullptr;
  QPushButton* cmdAccessorialCancel = nullptr;
  QPushButton* cmdAccessorialDetails = nullptr;
  QPushButton* cmdAccessorialHelp = nullptr;

  // Fills the rows from the accessorial file and places the window. The special-service charges
  // the rating run stored for the shown result are kept aside here, so that every OK adds the
  // ticked services to them once.
  void Form_Load();
  // Ticked: a row whose service asks for a quantity shows its prompt and box and puts the focus
  // there. Unticked: prompt and box hidden (the typed text is kept).
  void chkAccessorialCharge_Click(int index);
  // Enter is swallowed and moves the focus to OK without pressing it.
  void txtAccessorialCharge_KeyPress(int index, int& keyAscii);
  // Prices the ticked rows; a missing quantity is refused and the window stays open.
  void cmdAccessorialOk_Click();
  void cmdAccessorialCancel_Click();
  void cmdAccessorialDetails_Click();
  void cmdAccessorialHelp_Click();

  // The number of rows filled from the file.
  int filledRows() const { return records_.size(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  RatingWindow& window_;
  QList<AccessorialRecord> records_;
  int64_t runCharges_ = 0;  // cents the rating run stored in slot 62
};

// Shows the dialog modally, loading it first when it is not loaded; with an accessorial file cut
// short it names the file instead and answers Rejected.
int ShowAccessorials(RatingWindow& window);

// The text of the single-shipment advice.
QString SingleShipmentAdviceText();

#pragma once
// The fuel surcharge window: the LTL and TL fuel surcharge percentages of [Rating] "LTL Fuel
// Surcharge" and "TL Fuel Surcharge", an update of them from the update server, and the switch of
// the automatic update at start-up ([Rating] "Fuel Surcharge Auto Update").
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRatingFuel : public QDialog {
  Q_OBJECT
public:
  explicit frmRatingFuel(QWidget* owner = nullptr);

  QLabel* lblFuelLabel = nullptr;
  QLabel* lblFuelLTL = nullptr;
  QLineEdit* txtFuelLTL = nullptr;
  QLabel* lblFuelTL = nullptr;
  QLineEdit* txtFuelTL = nullptr;
  QPushButton* cmdFuelOK = nullptr;
  QPushButton* cmdFuelCancel = nullptr;
  QLabel* lblOr = nullptr;
  QPushButton* cmdUpdate = nullptr;
  QCheckBox* chkAutoFuel = nullptr;

  // Places the window, picks the web layout when [Rating] "Using Fuel Auto Update" is "YES" (else
  // the short one without the update controls) and fills the boxes from the settings.
  void Form_Load();
  // Writes a percentage whose value changed and the automatic update switch, clears a shown
  // rating result when a percentage changed, and closes the window.
  void cmdFuelOK_Click();
  void cmdFuelCancel_Click();
  // Fetches the percentages into the boxes (stored only by OK) and says how it went. The window's
  // buttons and close box do nothing while the request runs.
  void cmdUpdate_Click();
  // Percentages received from the update server, shown in the boxes with the mask (stored only
  // by OK).
  void showReceivedPercentages(const QString& ltl, const QString& tl);

  void txtFuelLTL_GotFocus();
  void txtFuelTL_GotFocus();
  // Enter moves on (LTL to TL, TL to OK without pressing it) and is swallowed.
  void txtFuelLTL_KeyPress(int& keyAscii);
  void txtFuelTL_KeyPress(int& keyAscii);
  // An empty box stays; a valid percentage is shown with the mask; anything else is refused with
  // "          Invalid Percentage          " and the focus goes back. False when refused.
  bool txtFuelLTL_LostFocus();
  bool txtFuelTL_LostFocus();

  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void useWebLayout(bool web);
  bool checkPercentBox(QLineEdit* box);
  void setUpdating(bool on);
  bool updating_ = false;
};

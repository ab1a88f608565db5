#pragma once
// The design the two advanced discount windows share (frmAdvancedDiscount for the profile in use,
// frmAdvancedLaneDiscounts for the lane being edited): one row per discount break and one for the
// absolute minimum charge, a single line and a joint line column, OK, Cancel and Fill. The boxes'
// checks, Enter moves and Fill down are the same in both; the fill, the store and the change
// mark are each window's own.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AdvancedDiscountWindow : public QDialog {
  Q_OBJECT
public:
  static constexpr int kBreakRows = 10;  // MC and the nine weight groups

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;             // "Discounts"
  QLabel* Label2 = nullptr;             // single line heading
  QLabel* lblAdvancedJoint = nullptr;   // joint line heading
  QLabel* lblAdvancedDiscountWeight[kBreakRows + 1] = {};
  QLineEdit* txtSingleLine[kBreakRows] = {};
  QLineEdit* txtJointLine[kBreakRows] = {};
  QLineEdit* txtSingleLineAMC = nullptr;
  QLineEdit* txtJointLineAMC = nullptr;
  QPushButton* cmdAdvancedDiscountOK = nullptr;
  QPushButton* cmdAdvancedDiscountCancel = nullptr;
  QPushButton* cmdAdvancedDiscountFill = nullptr;

  // Centres the window on the screen, sets the headings and row labels, fills the boxes.
  void Form_Load();

  void txtSingleLine_GotFocus(int index);
  void txtSingleLine_KeyPress(int index, int& keyAscii);
  bool txtSingleLine_LostFocus(int index);
  void txtJointLine_GotFocus(int index);
  void txtJointLine_KeyPress(int index, int& keyAscii);
  bool txtJointLine_LostFocus(int index);
  void txtSingleLineAMC_GotFocus();
  void txtSingleLineAMC_KeyPress(int& keyAscii);
  bool txtSingleLineAMC_LostFocus();
  void txtJointLineAMC_GotFocus();
  void txtJointLineAMC_KeyPress(int& keyAscii);
  bool txtJointLineAMC_LostFocus();
  void cmdAdvancedDiscountFill_Click();
  void cmdAdvancedDiscountOK_Click();
  void cmdAdvancedDiscountCancel_Click();

protected:
  AdvancedDiscountWindow(const QString& caption, QWidget* owner);
  // The member's own fill at Load and store at OK (OK then closes the window).
  virtual void fillBoxes() = 0;
  virtual void storeBoxes() = 0;
  // Run after the load's fill (the profile window resets its change mark there).
  virtual void afterFill() {}

  void keyPressEvent(QKeyEvent* event) override;

private:
  bool checkDiscountBox(QLineEdit* box, int16_t code);
  bool checkAmcBox(QLineEdit* box);
  // The focus to an AMC box when it can take it, else to OK.
  void focusAmcBox(QLineEdit* box);
  void layOutControls();
  void installBoxEvents();
};

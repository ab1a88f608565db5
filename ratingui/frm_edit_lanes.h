#pragma once
// The lane edit window: the origin ("From") and destination ("To") ranges of one lane and its MC,
// LTL, TL and AMC discounts. Each discount box writes its group into the lane being edited
// (EditedLane) when it is left; Save adds the lane to the working lane file or replaces the lane
// that was opened, by the window's caption.
#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

enum class EditLanesMode { Add, Edit };

class frmEditLanes : public QDialog {
  Q_OBJECT
public:
  // list: the lane list window the lane comes from, which owns the window and places it;
  // saved: run after a save (the list refills itself).
  explicit frmEditLanes(QWidget* list, std::function<void()> saved = {});

  QGroupBox* Frame1 = nullptr;
  QLabel* lblFLowZip = nullptr;
  QLineEdit* txtFLowZip = nullptr;
  QLabel* lblFHighZip = nullptr;
  QLineEdit* txtFHighZip = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel* lblTLowZip = nullptr;
  QLineEdit* txtTLowZip = nullptr;
  QLabel* lblTHighZip = nullptr;
  QLineEdit* txtTHighZip = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLabel* lblMC = nullptr;
  QLineEdit* txtMC = nullptr;
  QLabel* lblLTL = nullptr;
  QLineEdit* txtLTL = nullptr;
  QLabel* lblTL = nullptr;
  QLineEdit* txtTL = nullptr;
  QLabel* lblAMC = nullptr;
  QLineEdit* txtAMC = nullptr;
  QPushButton* cmdAdvanced = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdCancel = nullptr;

  // 400 twips right of and 500 below the lane list window's corner.
  void Form_Load();
  // Every box: select on focus, Enter moves on as Tab does.
  void box_GotFocus();
  void box_KeyPress(QLineEdit* box, int& keyAscii);
  // end "L" for the low boxes, "H" for the high ones.
  bool zipBox_LostFocus(QLineEdit* box, const QString& end);
  bool txtMC_LostFocus();
  bool txtLTL_LostFocus();
  bool txtTL_LostFocus();
  bool txtAMC_LostFocus();
  void cmdAdvanced_Click();
  void cmdSave_Click();
  void cmdCancel_Click();

  // The lane list line of the lane being edited (empty when adding).
  QString selectedListLine;

private:
  bool discountBox_LostFocus(QLineEdit* box, const QString& group);

  QWidget* list_ = nullptr;
  std::function<void()> saved_;
};

// Add: a new lane (discounts of EditedLane already 0), empty boxes, caption "Add Lane Discount".
// Edit: the lane of the selected list line into EditedLane and the boxes. Shown modally over the
// list; saved runs after a save.
void ShowEditLanes(QWidget* list, EditLanesMode mode, const QString& selectedLine, std::function<void()> saved);

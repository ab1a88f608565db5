#pragma once
// The boxes of the advanced discount window filled from and stored into the profile in use, through
// the grid's texts of profiles/advanced_discounts.h.
#include <functional>

class QLineEdit;
class QWidget;

// The controls of the advanced discount window that fill and store use.
struct AdvancedDiscountGrid {
  QLineEdit* txtSingleLine[10] = {};
  QLineEdit* txtJointLine[10] = {};
  QLineEdit* txtSingleLineAMC = nullptr;
  QLineEdit* txtJointLineAMC = nullptr;
  QWidget* cmdAdvancedDiscountFill = nullptr;
  QWidget* cmdAdvancedDiscountCancel = nullptr;
  QWidget* Label2 = nullptr;             // single line heading
  QWidget* lblAdvancedJoint = nullptr;   // joint line heading
  std::function<void()> closeWindow;     // a locked profile closes the window without storing
  // The profile editor's summary boxes, refreshed when the window was opened from the editor.
  QLineEdit* txtMCDiscount = nullptr;
  QLineEdit* txtLTLDiscount = nullptr;
  QLineEdit* txtTLDiscount = nullptr;
  QLineEdit* txtAMC = nullptr;
};

// Fills the grid from the profile in use and sets which cells may be used.
void FillAdvancedDiscountForm(AdvancedDiscountGrid& grid);
// Stores the grid into the profile in use (memory only) and refreshes the opener's summary boxes.
void SaveAdvancedDiscounts(AdvancedDiscountGrid& grid);

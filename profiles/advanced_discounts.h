#pragma once
// The logic behind the advanced discount window: for whom it was opened, the checks of every
// discount and AMC box, and the fill and store of the single-line / joint-line grid of the
// profile in use. The window hands its controls over in an AdvancedDiscountGrid.
#include <QString>
#include <cstdint>
#include <functional>

class QLineEdit;
class QWidget;
struct ProfileRecord;

// "PUT" stores value ("RATING" or "PROFILE") as the opener; any other request only asks. Answers
// the stored opener.
QString AdvancedDiscountCaller(const QString& request, const QString& value);

// A non-zero code (1-10 single line boxes, 11-20 joint line boxes) is stored; 0 only asks.
// Answers the stored code.
int16_t LastDiscountBox(int16_t code);

// "VAR", empty, or digits with at most one "." and a value not above 99 (discount) or 99999 (AMC).
bool IsValidDiscountPercent(const QString& text);
bool IsValidAmcAmount(const QString& text);

// How the AMC boxes of the rating window and the profile editor show an accepted AMC entry (not
// "VAR"): empty for 0; with a point, dollars; without one, dollars below 100 and cents from 100 on
// (150 shows 01.50); mask "#00.00". So the text a box shows reads back as the same amount.
QString AmcBoxText(const QString& entry);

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

// How the grid, opened from the rating window ("RATING"), shows the stored discounts there. The
// rating program registers it at start-up; without one nothing is shown.
void registerRatingDiscountDisplay(std::function<void(const ProfileRecord&)> show);

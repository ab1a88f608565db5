#pragma once
// The advanced discount window of the profile in use, opened by the rating window's and the
// profile editor's Advanced buttons: the single line / joint line grid of the profile. Every box
// change sets the change mark; OK stores the grid only when something changed, and then clears the
// rating result and offers Reload.
#include "ratingui/advanced_discount_window.h"

class RatingWindow;

class frmAdvancedDiscount : public AdvancedDiscountWindow {
  Q_OBJECT
public:
  // The window whose result a store clears; owner is the window it opens over.
  frmAdvancedDiscount(RatingWindow& window, QWidget* owner);

  // The Change event of all 22 boxes.
  void box_Change();

protected:
  void fillBoxes() override;
  void storeBoxes() override;
  void afterFill() override;

private:
  RatingWindow& window_;
};

class QLineEdit;

// The profile editor's MC, LTL, TL and AMC boxes, which a store opened from the editor refreshes;
// all nullptr while the editor is closed.
void setAdvancedDiscountSummaryBoxes(QLineEdit* mc, QLineEdit* ltl, QLineEdit* tl, QLineEdit* amc);

// Loads the window over the profile in use and shows it modally; it is unloaded when it closes.
// The profile editor's summary boxes, when the editor is open, are refreshed by a store.
void ShowAdvancedDiscountWindow(RatingWindow& window, QWidget* owner);

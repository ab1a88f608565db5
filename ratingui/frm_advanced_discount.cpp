/*
 * Ties the shared single line / joint line grid to the fill and save routines of the profile in
 * use. Both routines get the window's boxes as an AdvancedDiscountGrid of pointers, built afresh
 * for each call. The change mark behind AdvancedDiscountsChanged links the steps: box changes set
 * it to Y, the end of the fill sets it to N, and a store goes ahead only when the mark reads as
 * true.
 */
#include "ratingui/frm_advanced_discount.h"

#include "platform/interaction.h"
#include "platform/program_state.h"
#include "profiles/advanced_discounts.h"
#include "ratingui/advanced_discount_grid.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/discount_display.h"
#include "ratingui/rating_window.h"
#include "ratingui/rating_results.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The opener's summary boxes a store refreshes; empty when the rating window opened the grid.
struct SummaryBoxes {
  QLineEdit* mc = nullptr;
  QLineEdit* ltl = nullptr;
  QLineEdit* tl = nullptr;
  QLineEdit* amc = nullptr;
};

// Declared ahead because the accessor and this function refer to each other.
void forgetSummaryBoxes();

SummaryBoxes& summaryBoxes() {
  static platform::ProgramState<SummaryBoxes> boxes(forgetSummaryBoxes);
  return boxes.value();
}
void forgetSummaryBoxes() { summaryBoxes() = SummaryBoxes(); }

}  // namespace

void setAdvancedDiscountSummaryBoxes(QLineEdit* mc, QLineEdit* ltl, QLineEdit* tl, QLineEdit* amc) {
  // The pointers are borrowed, so four nullptr must be passed before the boxes are destroyed, or a
  // later store would be handed dangling pointers.
  summaryBoxes() = {mc, ltl, tl, amc};
}

frmAdvancedDiscount::frmAdvancedDiscount(RatingWindow& window, QWidget* owner)
    : AdvancedDiscountWindow(QStringLiteral("Advanced Discounts"), owner), window_(window) {
  setObjectName(QStringLiteral("frmAdvancedDiscount"));
  QList<QLineEdit*> boxes{txtSingleLineAMC, txtJointLineAMC};
  for (int i = 0; i < kBreakRows; ++i) boxes << txtSingleLine[i] << txtJointLine[i];
  // textChanged also fires when code sets a text, so filling the grid marks it as changed until
  // afterFill takes the mark back.
  for (QLineEdit* box : boxes) connect(box, &QLineEdit::textChanged, this, &frmAdvancedDiscount::box_Change);
}

void frmAdvancedDiscount::box_Change() { AdvancedDiscountsChanged(QStringLiteral("Y")); }

namespace {

AdvancedDiscountGrid gridOf(frmAdvancedDiscount& window) {
  AdvancedDiscountGrid grid;
  for (int i = 0; i < AdvancedDiscountWindow::kBreakRows; ++i) {
    grid.txtSingleLine[i] = window.txtSingleLine[i];
    grid.txtJointLine[i] = window.txtJointLine[i];
  }
  grid.txtSingleLineAMC = window.txtSingleLineAMC;
  grid.txtJointLineAMC = window.txtJointLineAMC;
  grid.cmdAdvancedDiscountFill = window.cmdAdvancedDiscountFill;
  grid.cmdAdvancedDiscountCancel = window.cmdAdvancedDiscountCancel;
  grid.Label2 = window.Label2;
  grid.lblAdvancedJoint = window.lblAdvancedJoint;
  // The lambda holds the window by reference, so the grid must not outlive it; both users keep the
  // grid as a local.
  grid.closeWindow = [&window] { window.done(QDialog::Accepted); };
  const SummaryBoxes& summary = summaryBoxes();
  grid.txtMCDiscount = summary.mc;
  grid.txtLTLDiscount = summary.ltl;
  grid.txtTLDiscount = summary.tl;
  grid.txtAMC = summary.amc;
  return grid;
}

}  // namespace

void frmAdvancedDiscount::fillBoxes() {
  AdvancedDiscountGrid grid = gridOf(*this);
  FillAdvancedDiscountForm(grid);
}

// The fill's own box changes are no edits.
void frmAdvancedDiscount::afterFill() { AdvancedDiscountsChanged(QStringLiteral("N")); }

void frmAdvancedDiscount::storeBoxes() {
  // With the mark unset, OK leaves both the shown rating result and the profile as they are.
  if (!AdvancedDiscountsChanged(QStringLiteral("G"))) return;
  ClearRatingResults(window_, QStringLiteral("CLEAR"));
  EnableRatingReloadButton(window_);
  AdvancedDiscountGrid grid = gridOf(*this);
  SaveAdvancedDiscounts(grid);
}

void ShowAdvancedDiscountWindow(RatingWindow& window, QWidget* owner) {
  frmAdvancedDiscount discounts(window, owner);
  discounts.Form_Load();
  platform::showModal(discounts);
}

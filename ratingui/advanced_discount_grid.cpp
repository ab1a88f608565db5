/*
 * Moves discount texts between the boxes of a form and the profile code, without checking them
 * itself. Filling asks once for the texts and lock flags, then hides or disables what may not be
 * used; saving hands all the texts over together and acts on the answer. The row and AMC boxes
 * must be set before either call, but the buttons, headings, summary boxes and closeWindow may be
 * null.
 */
#include "ratingui/advanced_discount_grid.h"

#include "profiles/advanced_discounts.h"

#include <QLineEdit>
#include <QWidget>

namespace {

void hideAndDisable(QWidget* widget) {
  if (!widget) return;
  widget->setVisible(false);
  widget->setEnabled(false);
}

}  // namespace

// Nothing here shows or enables a control again, so the grid must come in with its controls
// usable.
void FillAdvancedDiscountForm(AdvancedDiscountGrid& grid) {
  const AdvancedDiscountTexts texts = FillAdvancedDiscountTexts();
  if (texts.locked) {
    hideAndDisable(grid.cmdAdvancedDiscountFill);
    hideAndDisable(grid.cmdAdvancedDiscountCancel);
  }
  for (int i = 0; i < 10; ++i) {
    grid.txtSingleLine[i]->setText(texts.SingleLine[i]);
    if (texts.locked) grid.txtSingleLine[i]->setEnabled(false);
    if (!texts.jointLineShown) {
      // Emptied as well as hidden, because SaveAdvancedDiscounts reads this box whether it is
      // shown or not.
      grid.txtJointLine[i]->clear();
      hideAndDisable(grid.txtJointLine[i]);
    } else {
      grid.txtJointLine[i]->setText(texts.JointLine[i]);
      if (texts.locked) grid.txtJointLine[i]->setEnabled(false);
    }
  }
  grid.txtSingleLineAMC->setText(texts.SingleLineAMC);
  if (texts.locked) {
    grid.txtSingleLineAMC->setEnabled(false);
    grid.txtJointLineAMC->setEnabled(false);
  }
  if (!texts.jointLineShown) {
    if (grid.Label2) grid.Label2->setVisible(false);
    if (grid.lblAdvancedJoint) grid.lblAdvancedJoint->setVisible(false);
    hideAndDisable(grid.txtJointLineAMC);
  } else {
    grid.txtJointLineAMC->setText(texts.JointLineAMC);
  }
  if (texts.amcLocked) {
    grid.txtSingleLineAMC->setEnabled(false);
    grid.txtJointLineAMC->setEnabled(false);
  }
}

void SaveAdvancedDiscounts(AdvancedDiscountGrid& grid) {
  AdvancedDiscountTexts texts;
  for (int i = 0; i < 10; ++i) {
    texts.SingleLine[i] = grid.txtSingleLine[i]->text();
    texts.JointLine[i] = grid.txtJointLine[i]->text();
  }
  texts.SingleLineAMC = grid.txtSingleLineAMC->text();
  texts.JointLineAMC = grid.txtJointLineAMC->text();
  const AdvancedDiscountStore store = StoreAdvancedDiscountTexts(texts);
  // Closing and refreshing are tested separately, so an answer that closes the window can still
  // update the summary boxes.
  if (store.closeWindow && grid.closeWindow) grid.closeWindow();
  if (!store.summaryShown) return;
  auto put = [](QLineEdit* box, const QString& text) {
    if (box) box->setText(text);
  };
  put(grid.txtMCDiscount, store.MC);
  put(grid.txtLTLDiscount, store.LTL);
  put(grid.txtTLDiscount, store.TL);
  put(grid.txtAMC, store.AMC);
}

/*
 * Fills the shared discount grid from the lane being edited and hands the texts back as one
 * AdvancedLaneTexts when they are stored. The group texts that the store answers stay in
 * storedGroups_ until the modal call has ended, and the caller gets them from there.
 */
#include "ratingui/frm_advanced_lane_discounts.h"

#include "platform/interaction.h"

#include <QLabel>
#include <QLineEdit>

frmAdvancedLaneDiscounts::frmAdvancedLaneDiscounts(QWidget* owner)
    : AdvancedDiscountWindow(QStringLiteral("Advanced Lane Discounts"), owner) {
  setObjectName(QStringLiteral("frmAdvancedLaneDiscounts"));
}

void frmAdvancedLaneDiscounts::fillBoxes() {
  const AdvancedLaneTexts texts = FillAdvancedLaneForm();
  for (int i = 0; i < kBreakRows; ++i) {
    txtSingleLine[i]->setText(texts.SingleLine[i]);
    if (texts.jointLineShown) {
      txtJointLine[i]->setText(texts.JointLine[i]);
    } else {
      // A lane without joint line discounts keeps only the single line column; the joint boxes are
      // disabled as well as hidden.
      txtJointLine[i]->setEnabled(false);
      txtJointLine[i]->setVisible(false);
    }
  }
  txtSingleLineAMC->setText(texts.SingleLineAMC);
  if (texts.jointLineShown) {
    txtJointLineAMC->setText(texts.JointLineAMC);
  } else {
    lblAdvancedJoint->setVisible(false);
    Label2->setVisible(false);
    txtJointLineAMC->setEnabled(false);
    txtJointLineAMC->setVisible(false);
  }
}

void frmAdvancedLaneDiscounts::storeBoxes() {
  AdvancedLaneTexts texts;
  for (int i = 0; i < kBreakRows; ++i) {
    texts.SingleLine[i] = txtSingleLine[i]->text();
    // Joint line texts are read even when their boxes are hidden, and the fill put nothing into
    // those.
    texts.JointLine[i] = txtJointLine[i]->text();
  }
  texts.SingleLineAMC = txtSingleLineAMC->text();
  texts.JointLineAMC = txtJointLineAMC->text();
  storedGroups_ = StoreAdvancedLaneForm(texts);
}

std::optional<LaneGroups> ShowAdvancedLaneDiscounts(QWidget* owner) {
  frmAdvancedLaneDiscounts window(owner);
  window.Form_Load();
  platform::showModal(window);
  // The answer is copied out before the local window is destroyed; it is empty unless storeBoxes
  // ran.
  return window.storedGroups();
}

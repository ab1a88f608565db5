// The bill of lading window's answers to what the rest of Ladvex asks of it (lading/bol_window.h).
#include "lading/frm_bol.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

BolWindow& bolWindow() { return frmBOL::instance(); }
bool bolWindowLoaded() { return frmBOL::isLoaded(); }
// The first call of instance() may come from here, so Form_Load runs on whatever window instance()
// hands back.
void loadBolWindow() { frmBOL::instance().Form_Load(); }
void setBolPrintDialog(std::function<void(BolWindow& owner)> show) { frmBOL::setPrintDialog(std::move(show)); }

QWidget& frmBOL::dialogOwner() { return *this; }

// Copies the widgets as they stand, untrimmed and unchecked. Two states can look alike in the
// result: prepaid and collect are both false when the third party option is chosen and also when
// none is, and codFeePrepaid is false both for a collect fee and for no choice.
BolAsTyped frmBOL::billAsTyped() const {
  BolAsTyped bill;
  bill.date = txtDate->text();
  bill.bolNumber = txtBOL->text();
  bill.poNumber = txtPO->text();
  bill.shipperNumber = txtShipperNo->text();
  bill.shipperName = txtShipperName->text();
  bill.consigneeNumber = txtConsigneeNo->text();
  bill.consigneeName = txtConsigneeName->text();
  bill.declaredValue = txtDeclared1->text();
  bill.codAmount = txtAmount->text();
  bill.prepaid = optPrepaid->isChecked();
  bill.collect = optCollect->isChecked();
  bill.codFeePrepaid = optCODPrepaid->isChecked();
  bill.consigneeCheckOk = chkCODCheck->isChecked();
  return bill;
}

void frmBOL::setDeclaredValueText(const QString& text) { txtDeclared1->setText(text); }

// The three buttons work on a loaded party, so they come on here and go off again in
// cmdClear_Click.
void frmBOL::showLoadedParty(AddressSide side, const QString& name) {
  if (side == AddressSide::Shipper) {
    txtShipperName->setText(name);
    for (QPushButton* b : {cmdShipperLoadArt, cmdShipperSaveArt, cmdShipperDetails}) b->setEnabled(true);
  } else {
    txtConsigneeName->setText(name);
    for (QPushButton* b : {cmdConsigneeLoadArt, cmdConsigneeSaveArt, cmdConsigneeDetails}) b->setEnabled(true);
  }
  offerPrintBeside(side);
}

// Looks at the other party's name, not at the one just given: a shipper makes Print available only
// if a consignee name is shown, and the reverse. It never turns Print off.
void frmBOL::offerPrintBeside(AddressSide side) {
  if (!(side == AddressSide::Shipper ? txtConsigneeName : txtShipperName)->text().isEmpty()) cmdPrint->setEnabled(true);
}

void frmBOL::setTitle(const QString& title) { setWindowTitle(title); }

void frmBOL::focusArticleWeight(int line) {
  if (line < VScroll1->value() || line >= VScroll1->value() + kRows) VScroll1->setValue(qMin(line, kScrollMaximum));
  QLineEdit* box = txtWeight[line - VScroll1->value()];
  box->setFocus();
  box->selectAll();
}

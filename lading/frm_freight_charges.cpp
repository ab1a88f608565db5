/*
 * Takes the name and address of the party the freight bill goes to. Form_Load fills the fields
 * from ThirdPartyState and OK writes them back there, so they survive from one showing to the
 * next. Load opens the list dialog, which returns its choice through a callback, and Save writes
 * the fields to the third party book. Load and Save leave ThirdPartyState alone; only OK changes
 * it.
 */
#include "lading/frm_freight_charges.h"

#include "common/text_fields.h"
#include "lading/address_book.h"
#include "lading/bol_dialog_support.h"
#include "lading/bol_stores.h"
#include "lading/bol_window.h"
#include "lading/frm_load.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFreightCharges::frmFreightCharges(BolWindow& owner) : QDialog(&owner.dialogOwner()), owner_(owner) {
  setObjectName("frmFreightCharges");
  setWindowTitle("Third Party");
  boxEvents_ = new BoxEvents(this);
  Frame1 = new QGroupBox("Send Freight Bill &To", this);
  auto* form = new QFormLayout(Frame1);
  // The widths of the book's fields.
  const struct {
    // Bound to the member pointer itself, so creating the box in the loop also sets the member.
    QLineEdit*& box;
    const char* name;
    const char* caption;
    int width;
  } boxes[] = {{txtName, "txtName", "Name", 30},
               {txtAddress, "txtAddress", "Address", 35},
               {txtCityStateZip, "txtCityStateZip", "City, State, ZIP Code", 35},
               {txtPhone, "txtPhone", "Phone Number", 20}};
  for (const auto& b : boxes) {
    b.box = new QLineEdit(Frame1);
    b.box->setObjectName(b.name);
    // Holds typing to the width of the field. It applies to setText as well, so longer loaded text
    // would be cut to fit.
    b.box->setMaxLength(b.width);
    form->addRow(b.caption, b.box);
    boxEvents_->add(b.box, [this] { txtField_GotFocus(); }, [this](int& k) { txtField_KeyPress(k); });
  }
  cmdLoad = new QPushButton("&Load...", this);
  cmdSave = new QPushButton("&Save", this);
  cmdOK = new QPushButton("&Ok", this);
  cmdCancel = new QPushButton("&Cancel", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addLayout(buttonRow({cmdLoad, cmdSave, cmdOK, cmdCancel}));
  setMinimumWidth(420);
  connect(cmdLoad, &QPushButton::clicked, this, &frmFreightCharges::cmdLoad_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmFreightCharges::cmdSave_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmFreightCharges::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmFreightCharges::cmdCancel_Click);
}

// The four strings go in empty and are filled by the "LOAD" call. ShowFreightCharges runs this
// before showing the dialog.
void frmFreightCharges::Form_Load() {
  placeAtBolOffset(*this, owner_.dialogOwner(), 1425, 615);
  QString name, address, cityStateZip, phone;
  ThirdPartyState("LOAD", name, address, cityStateZip, phone);
  txtName->setText(name);
  txtAddress->setText(address);
  txtCityStateZip->setText(cityStateZip);
  txtPhone->setText(phone);
  // The casts give the list a single element type, which the loop needs because line edits and a
  // button are mixed.
  for (QWidget* w : {static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtAddress),
                     static_cast<QWidget*>(txtCityStateZip), static_cast<QWidget*>(txtPhone),
                     static_cast<QWidget*>(cmdSave)})
    w->setEnabled(true);
  cmdLoad->setEnabled(platform::fileExists(kThirdPartyFile));
}

// Replaces all four fields, including anything typed before. ThirdPartyState does not follow until
// OK.
void frmFreightCharges::showThirdParty(const ThirdPartyDetails& details) {
  txtName->setText(details.Name);
  txtAddress->setText(details.Address);
  txtCityStateZip->setText(details.CityStateZip);
  txtPhone->setText(details.Phone);
}

// The mode has to be stored before ShowLoad, because the load dialog fetches it while loading.
// Capturing this is sound because ShowLoad is modal and returns while this dialog still exists. If
// the user cancels there, the callback is not run and the fields stay as they are.
void frmFreightCharges::cmdLoad_Click() {
  QString mode = "THIRD";
  PassFormMode("PUT", mode);
  ShowLoad(owner_, [this](const ThirdPartyDetails& details) { showThirdParty(details); });
}

// Needs a name that is more than spaces, but saves the text untrimmed. The dialog stays open
// afterwards, so a saved party still needs OK to be used for the current bill.
void frmFreightCharges::cmdSave_Click() {
  if (txtName->text().trimmed().isEmpty()) {
    platform::MsgBox("You must enter a name", platform::MsgButtons::OK, platform::MsgIcon::None, "Error");
    return;
  }
  // After a successful save the book exists, so Load can be offered even if the file was missing
  // when the dialog opened.
  if (SaveThirdParty(kThirdPartyFile,
                     {txtName->text(), txtAddress->text(), txtCityStateZip->text(), txtPhone->text()}))
    cmdLoad->setEnabled(true);
}

// Unlike Save this does not ask for a name, so blank fields can be stored, which is how a kept
// third party is emptied. The texts are copied to named variables because ThirdPartyState takes
// its strings by reference and uses the same parameters to hand them back on "LOAD".
void frmFreightCharges::cmdOK_Click() {
  QString name = txtName->text(), address = txtAddress->text(), cityStateZip = txtCityStateZip->text(),
          phone = txtPhone->text();
  ThirdPartyState("SAVE", name, address, cityStateZip, phone);
  accept();
}

// Leaves ThirdPartyState as it was when the dialog opened. An entry already written with Save
// stays in the book.
void frmFreightCharges::cmdCancel_Click() { reject(); }

void frmFreightCharges::txtField_GotFocus() { SelectAllText(); }

void frmFreightCharges::txtField_KeyPress(int& keyAscii) { enterMovesOn(*this, keyAscii); }

int ShowFreightCharges(BolWindow& owner) {
  frmFreightCharges dialog(owner);
  dialog.Form_Load();
  return platform::showModal(dialog);
}

/*
 * Edits the name, address and instructions of one shipper or consignee and saves them to the
 * matching book. The caller stores a mode with PassFormMode before ShowDetails; Form_Load fetches
 * it into mode_, which then decides the title, whether the fields are filled, and the book that OK
 * writes. A successful save lets the owner window offer Print and closes the dialog.
 */
#include "lading/frm_details.h"

#include "common/text_fields.h"
#include "lading/address_book.h"
#include "lading/bol_dialog_support.h"
#include "lading/bol_stores.h"
#include "lading/bol_window.h"
#include "platform/interaction.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Tells only shipper from the rest: a mode other than these two leads to the consignee book when
// loading and saving.
bool isShipperMode(const QString& mode) {
  return mode == QLatin1String("SHIPPER_DETAILS") || mode == QLatin1String("SHIPPER_NEW");
}

}  // namespace

frmDetails::frmDetails(BolWindow& owner) : QDialog(&owner.dialogOwner()), owner_(owner) {
  setObjectName("frmDetails");
  setWindowTitle("Details");
  boxEvents_ = new BoxEvents(this);
  auto* form = new QFormLayout;
  // The widths of the record's fields: what is typed beyond them would be cut off on saving.
  const struct {
    // A reference to the member pointer, so that the loop's assignment to b.box sets txtName and
    // the others. A plain pointer here would leave the members null.
    QLineEdit*& box;
    const char* name;
    const char* caption;
    int width;
  } boxes[] = {{txtName, "txtName", "&Name", 30},
               {txtAddress, "txtAddress", "&Address", 35},
               {txtCity, "txtCity", "Ci&ty", 20},
               {txtState, "txtState", "&State", 2},
               {txtZip, "txtZip", "&ZIP Code", 13},
               {txtPhone, "txtPhone", "&Phone Number", 20},
               {txtSpecial, "txtSpecial", "Special &Instructions", 200}};
  for (const auto& b : boxes) {
    b.box = new QLineEdit(this);
    b.box->setObjectName(b.name);
    b.box->setMaxLength(b.width);
    form->addRow(b.caption, b.box);
    // The key is passed by reference through to enterMovesOn, so the handler can change it. The
    // lambdas hold this, and boxEvents_ is a child of the dialog, so they do not outlive it for
    // long.
    boxEvents_->add(b.box, [this] { txtField_GotFocus(); }, [this](int& k) { txtField_KeyPress(k); });
  }
  cmdOK = new QPushButton("&OK", this);
  cmdCancel = new QPushButton("&Cancel", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttonRow({cmdOK, cmdCancel}));
  setMinimumWidth(420);
  connect(cmdOK, &QPushButton::clicked, this, &frmDetails::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmDetails::cmdCancel_Click);
}

// Must run before the dialog is shown and before OK is used, since it sets mode_. A false result
// means the dialog should not be shown.
bool frmDetails::Form_Load() {
  placeAtBolOffset(*this, owner_.dialogOwner(), 1830, 975);
  PassFormMode("GET", mode_);
  const bool shipper = isShipperMode(mode_);
  if (shipper) setWindowTitle("Shipper Details");
  else if (mode_ == QLatin1String("CONSIGNEE_NEW") || mode_ == QLatin1String("CONSIGNEE_DETAILS"))
    setWindowTitle("Consignee Details");
  // The two NEW modes stop here with blank fields; only the two DETAILS modes read an entry from
  // the book.
  if (mode_ != QLatin1String("SHIPPER_DETAILS") && mode_ != QLatin1String("CONSIGNEE_DETAILS")) return true;
  const QString book = shipper ? kShipperFile : kConsigneeFile;
  AddressDetails d;
  if (!LoadAddressDetails(book, d)) {
    ShowAddressMiss(book);
    return false;
  }
  txtName->setText(d.Name);
  txtAddress->setText(d.Address);
  txtCity->setText(d.City);
  txtState->setText(d.State);
  txtZip->setText(d.Zip);
  txtPhone->setText(d.Phone);
  txtSpecial->setText(d.SpecialInstructions);
  return true;
}

// The trimmed text serves only the test for a name: "   " is refused, while " Smith" is saved with
// its leading space. After the refusal the dialog stays open with its fields as typed.
void frmDetails::cmdOK_Click() {
  if (txtName->text().trimmed().isEmpty()) {
    platform::MsgBox("You must enter a name, or Cancel", platform::MsgButtons::OK, platform::MsgIcon::None, "Error");
    return;
  }
  // The values fill the struct by position, so their order has to follow the fields of
  // AddressDetails. All are strings, and the compiler would not notice two that were swapped.
  const AddressDetails d{txtName->text(),  txtAddress->text(), txtCity->text(),   txtState->text(),
                         txtZip->text(),   txtPhone->text(),   txtSpecial->text()};
  const bool shipper = isShipperMode(mode_);
  // A book that could not be written has told the user; the typed fields stay for another try.
  if (!SaveAddressDetails(shipper ? kShipperFile : kConsigneeFile, d)) return;
  // Reached only after the save has succeeded. The owner turns Print on if the other party's name
  // is already filled in.
  owner_.offerPrintBeside(shipper ? AddressSide::Shipper : AddressSide::Consignee);
  accept();
}

void frmDetails::cmdCancel_Click() { reject(); }

void frmDetails::txtField_GotFocus() { SelectAllText(); }

void frmDetails::txtField_KeyPress(int& keyAscii) { enterMovesOn(*this, keyAscii); }

// When the entry could not be loaded the user has had the message, so the caller gets Rejected,
// the same result as Cancel, and no empty dialog appears.
int ShowDetails(BolWindow& owner) {
  frmDetails dialog(owner);
  if (!dialog.Form_Load()) return QDialog::Rejected;
  return platform::showModal(dialog);
}

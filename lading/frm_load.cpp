/*
 * Picks an entry from the shipper, consignee or third party book, by list or by typed name. The
 * caller stores the mode first; Form_Load fetches it and fills the list to match. Clicks and keys
 * in the list only fill the name box, and every choice then goes through cmdOK_Click, which looks
 * the name up in the list. A shipper or consignee goes to the owner window and becomes the current
 * key, while a third party goes to the callback given to ShowLoad.
 */
#include "lading/frm_load.h"

#include "common/pick_list_keys.h"
#include "common/text_fields.h"
#include "lading/address_book.h"
#include "lading/address_lists.h"
#include "lading/bol_dialog_support.h"
#include "lading/bol_stores.h"
#include "lading/bol_window.h"
#include "platform/interaction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLoad::frmLoad(BolWindow& owner) : QDialog(&owner.dialogOwner()), owner_(owner) {
  setObjectName("frmLoad");
  setWindowTitle("Load Shipper");
  boxEvents_ = new BoxEvents(this);
  auto* nameLabel = new QLabel("&Name:", this);
  txtName = new QLineEdit(this);
  txtName->setObjectName("txtName");
  nameLabel->setBuddy(txtName);
  ListForDisplay = new AddressListBox(this);
  ListForDisplay->setObjectName("ListForDisplay");
  cmdOK = new QPushButton("&OK", this);
  cmdCancel = new QPushButton("&Cancel", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameLabel);
  layout->addWidget(txtName);
  layout->addWidget(ListForDisplay);
  layout->addLayout(buttonRow({cmdOK, cmdCancel}));
  // Enter in the name box loads the name typed.
  cmdOK->setDefault(true);
  resize(360, 320);

  // Only the focus handler is given: Enter in this box is left to the default button.
  boxEvents_->add(txtName, [this] { txtName_GotFocus(); });
  // An entry moved to with the keyboard fills the name box as a click does; Enter loads it.
  installPickListKeys(
      ListForDisplay, [this] { pickCurrentEntry(); },
      [this] {
        pickCurrentEntry();
        cmdOK->click();
      });
  connect(ListForDisplay, &QListView::clicked, this, &frmLoad::ListForDisplay_Click);
  connect(ListForDisplay, &QListView::doubleClicked, this, &frmLoad::ListForDisplay_DblClick);
  connect(cmdOK, &QPushButton::clicked, this, &frmLoad::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLoad::cmdCancel_Click);
}

// The mode selects both the title and the book. It is kept in mode_ because cmdOK_Click needs it
// again to decide where the choice goes. With a mode other than these three the list stays empty.
void frmLoad::Form_Load() {
  placeAtBolOffset(*this, owner_.dialogOwner(), 870, 1365);
  PassFormMode("GET", mode_);
  if (mode_ == QLatin1String("SHIPPER")) {
    setWindowTitle("Load Shipper");
    FillAddressList(*ListForDisplay, kShipperFile);
  } else if (mode_ == QLatin1String("CONSIGNEE")) {
    setWindowTitle("Load Consignee");
    FillAddressList(*ListForDisplay, kConsigneeFile);
  } else if (mode_ == QLatin1String("THIRD")) {
    setWindowTitle("Load Third Party");
    FillThirdPartyList(*ListForDisplay, kThirdPartyFile);
  }
}

// Used for keyboard moves. Unlike a click it leaves the focus in the list, so the arrow keys can
// go on to the next entry.
void frmLoad::pickCurrentEntry() {
  const QModelIndex current = ListForDisplay->currentIndex();
  if (current.isValid()) txtName->setText(ListForDisplay->text(current.row()));
}

void frmLoad::ListForDisplay_Click(const QModelIndex& index) {
  if (!index.isValid()) return;
  txtName->setText(ListForDisplay->text(index.row()));
  // With the focus on OK, Enter or Space loads the entry just clicked.
  cmdOK->setFocus(Qt::OtherFocusReason);
}

// Fills the name box first, since OK works from that text and not from the list's selection.
void frmLoad::ListForDisplay_DblClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  ListForDisplay_Click(index);
  cmdOK->click();
}

// An empty box closes the dialog as Cancel does. Otherwise the text, less its outer spaces, must
// be found in the list; a miss keeps the dialog open for another try.
void frmLoad::cmdOK_Click() {
  if (txtName->text().isEmpty()) {
    reject();
    return;
  }
  const QString typed = txtName->text().trimmed();
  // Gives the row of the match, or a negative number for none. That row, not the highlighted one,
  // is loaded, so typing over a picked name takes effect.
  const int found = ListForDisplay->findText(typed);
  if (found < 0) {
    platform::MsgBox("The name you requested is not in the list.  Please re-type.", platform::MsgButtons::OK,
                     platform::MsgIcon::None, "Error");
    // When the focus comes back from another widget, txtName_GotFocus selects the old text and
    // typing replaces it.
    txtName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A third party is read from its book by the text, and the callback runs only if the record was
  // read and a callback was given. It runs before accept, while the caller is still waiting in
  // ShowLoad.
  if (mode_ == QLatin1String("THIRD")) {
    ThirdPartyDetails details;
    if (LoadThirdPartyRecord(typed, details) && thirdPartyChosen_) thirdPartyChosen_(details);
  } else if (mode_ == QLatin1String("SHIPPER") || mode_ == QLatin1String("CONSIGNEE")) {
    // The row's entry carries name and city separately, and loadAddress needs both.
    loadAddress(ListForDisplay->entry(found));
  }
  accept();
}

// The entry's own key, never a split of its text: names and cities may hold ":".
void frmLoad::loadAddress(const AddressListEntry& entry) {
  // Copies, because the key functions take their strings by reference and the entry is const.
  QString name = entry.name, city = entry.city;
  // The owner gets only the name to show, while the key is stored as name and city together.
  // cmdOK_Click lets only the two address modes in, so the else branch means a consignee.
  if (mode_ == QLatin1String("SHIPPER")) {
    owner_.showLoadedParty(AddressSide::Shipper, name);
    CurrentShipperKey("PUT", name, city);
  } else {
    owner_.showLoadedParty(AddressSide::Consignee, name);
    CurrentConsigneeKey("PUT", name, city);
  }
}

void frmLoad::cmdCancel_Click() { reject(); }

void frmLoad::txtName_GotFocus() { SelectAllText(); }

// For the shipper and consignee modes, which report to the owner and need no callback.
int ShowLoad(BolWindow& owner) { return ShowLoad(owner, nullptr); }

// The callback and the mode must both be in place before the dialog is shown, since OK uses them.
// The callback is called during this function at the latest, so it may refer to the caller's own
// objects.
int ShowLoad(BolWindow& owner, ThirdPartyChosen thirdPartyChosen) {
  frmLoad dialog(owner);
  dialog.setThirdPartyChosen(std::move(thirdPartyChosen));
  dialog.Form_Load();
  return platform::showModal(dialog);
}

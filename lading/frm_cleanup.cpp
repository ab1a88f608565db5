/*
 * Lets the user list one address book at a time and delete entries from it. ShowCleanup builds the
 * dialog, sets its buttons by which book files exist and runs it modally with an empty list. A
 * load button passes through loadBook, which fills the list and records the book in listed_.
 * Remove hands the selected entries to the address book code for that book, then shows the entries
 * that were kept.
 */
#include "lading/frm_cleanup.h"

#include "lading/address_book.h"
#include "lading/address_lists.h"
#include "lading/bol_dialog_support.h"
#include "lading/bol_window.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

frmCleanup::frmCleanup(BolWindow& owner) : QDialog(&owner.dialogOwner()), owner_(owner) {
  setObjectName("frmCleanup");
  setWindowTitle("Clean-up");
  ListForDisplay = new AddressListBox(this);
  ListForDisplay->setAccessibleName(QStringLiteral("Address book entries"));  // no label stands beside it
  ListForDisplay->setObjectName("ListForDisplay");
  // Several entries can be selected with Shift and Ctrl and removed in one go.
  ListForDisplay->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdLoadShipper = new QPushButton("Load &Shippers", this);
  cmdLoadConsignee = new QPushButton("Load &Consignees", this);
  cmdLoadThirdParty = new QPushButton("Load &Third Party", this);
  cmdRemove = new QPushButton("&Remove", this);
  cmdExit = new QPushButton("E&xit", this);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdLoadShipper, cmdLoadConsignee, cmdLoadThirdParty, cmdRemove, cmdExit}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the list could
    // press one of them, Remove included.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ListForDisplay, 1);
  layout->addLayout(buttons);
  resize(460, 320);

  connect(cmdLoadShipper, &QPushButton::clicked, this, &frmCleanup::cmdLoadShipper_Click);
  connect(cmdLoadConsignee, &QPushButton::clicked, this, &frmCleanup::cmdLoadConsignee_Click);
  connect(cmdLoadThirdParty, &QPushButton::clicked, this, &frmCleanup::cmdLoadThirdParty_Click);
  // The selection model reports mouse and keyboard changes alike, which a click signal would not.
  // The connection belongs to this one model object: giving the list another model would replace
  // it and leave Remove without updates.
  connect(ListForDisplay->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &frmCleanup::ListForDisplay_Click);
  connect(cmdRemove, &QPushButton::clicked, this, &frmCleanup::cmdRemove_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmCleanup::cmdExit_Click);
}

// Only looks at which files exist; no book is read until a load button is pressed, so listed_ is
// still empty after this.
void frmCleanup::Form_Load() {
  placeAtBolOffset(*this, owner_.dialogOwner(), 1335, 1020);
  cmdLoadShipper->setEnabled(platform::fileExists(kShipperFile));
  cmdLoadConsignee->setEnabled(platform::fileExists(kConsigneeFile));
  cmdLoadThirdParty->setEnabled(platform::fileExists(kThirdPartyFile));
  cmdRemove->setEnabled(false);
}

// Called for each of the three books. The list, the title, the buttons and listed_ must change
// together, since cmdRemove_Click picks the file to rewrite from listed_ alone. The files are
// checked again each time, so a book created or deleted meanwhile gets the right button state.
// With the shipper book listed, for example, its button is off and the other two follow their
// files.
void frmCleanup::loadBook(Book book) {
  ListForDisplay->clear();
  if (book == Book::ThirdParty) FillThirdPartyList(*ListForDisplay, kThirdPartyFile);
  else FillAddressList(*ListForDisplay, book == Book::Shipper ? kShipperFile : kConsigneeFile);
  // The other books can be loaded when they exist; this one is loaded already.
  cmdLoadShipper->setEnabled(book != Book::Shipper && platform::fileExists(kShipperFile));
  cmdLoadConsignee->setEnabled(book != Book::Consignee && platform::fileExists(kConsigneeFile));
  cmdLoadThirdParty->setEnabled(book != Book::ThirdParty && platform::fileExists(kThirdPartyFile));
  // Nothing has been selected in the new list yet; ListForDisplay_Click turns Remove on at the
  // first selection.
  cmdRemove->setEnabled(false);
  setWindowTitle(book == Book::Shipper     ? "Clean-up:Shipper"
                 : book == Book::Consignee ? "Clean-up:Consignee"
                                           : "Clean-up:Third Party");
  listed_ = book;
}

void frmCleanup::cmdLoadShipper_Click() { loadBook(Book::Shipper); }
void frmCleanup::cmdLoadConsignee_Click() { loadBook(Book::Consignee); }
void frmCleanup::cmdLoadThirdParty_Click() { loadBook(Book::ThirdParty); }

void frmCleanup::ListForDisplay_Click() { cmdRemove->setEnabled(!ListForDisplay->selectedRows().isEmpty()); }

// Copies the selected entries out first, because the list is cleared and refilled further down.
// Without a listed book or a selection it does nothing, and *listed_ is read only after that test.
void frmCleanup::cmdRemove_Click() {
  QList<AddressListEntry> selected;
  for (const int row : ListForDisplay->selectedRows()) selected.append(ListForDisplay->entry(row));
  if (!listed_ || selected.isEmpty()) return;
  AddressList kept;
  // The third party book has its own record type and so its own function. Both take the selected
  // entries and hand back in kept what the list is to show next.
  const bool removed = *listed_ == Book::ThirdParty
                           ? RemoveThirdPartyRecord(kThirdPartyFile, selected, kept)
                           : RemoveAddressRecord(*listed_ == Book::Shipper ? kShipperFile : kConsigneeFile, selected, kept);
  // A book that could not be rewritten has told the user and keeps every entry.
  if (removed) {
    // Shows the kept entries without reading the file again. kept is moved from here and must not
    // be used afterwards.
    ListForDisplay->clear();
    ListForDisplay->append(std::move(kept));
  }
  cmdRemove->setEnabled(false);
}

void frmCleanup::cmdExit_Click() { accept(); }

// The dialog lives on the stack, so its widgets and listed_ last for one showing and the next one
// starts with no book listed.
int ShowCleanup(BolWindow& owner) {
  frmCleanup dialog(owner);
  dialog.Form_Load();
  return platform::showModal(dialog);
}

#pragma once
// Fills the list boxes of the address dialogs from the books. Each item carries its record's key
// (name and city, or the third party's name), so that a dialog takes the key of the item chosen
// and never splits its text. The lists are not cleared here; the dialogs do that first.
#include "lading/address_book.h"

class QListWidget;
class QListWidgetItem;

// Appends every entry of SHIPPER.DAT or CONSIGNE.DAT (name " : " city), sorted without regard to
// case.
void FillAddressList(QListWidget& list, const QString& fileName);
// Appends every third party's name of THIRDPTY.DAT, sorted the same way.
void FillThirdPartyList(QListWidget& list, const QString& fileName);
// Appends entries already made (the records kept by a removal).
void appendListEntries(QListWidget& list, const QList<AddressListEntry>& entries);
// The entry an item stands for, key included.
AddressListEntry listEntryOf(const QListWidgetItem& item);

#pragma once
// The list boxes of the address dialogs and the labels window. A box shows a book's AddressList
// through a model that makes the text of a row only when the row is drawn: a book of a hundred
// thousand addresses lists without a widget item or a string for each. Each row stands for its
// record's key (name and city, or the third party's name): a dialog takes the key of the row
// chosen and never splits its text. The boxes are not cleared by the fills; the dialogs do that
// first.
#include "lading/address_book.h"

#include <QListView>

class AddressListModel;

class AddressListBox : public QListView {
public:
  explicit AddressListBox(QWidget* parent = nullptr);

  int count() const;
  QString text(int row) const;
  AddressListEntry entry(int row) const;
  // The first row whose text, trimmed, is the text given, trimmed (case counts); -1 when none.
  int findText(const QString& text) const;
  QModelIndex indexOf(int row) const;
  bool isRowSelected(int row) const;
  // The selected rows, in list order.
  QList<int> selectedRows() const;
  void clear();
  // Adds the entries after the rows shown.
  void append(AddressList entries);

private:
  AddressListModel* model_;
};

// Appends every entry of SHIPPER.DAT or CONSIGNE.DAT (name " : " city), sorted without regard to
// case. A book that cannot be read is told ("Cannot read <FILE>: <reason>") and adds nothing.
void FillAddressList(AddressListBox& list, const QString& fileName);
// Appends every third party's name of THIRDPTY.DAT, sorted the same way.
void FillThirdPartyList(AddressListBox& list, const QString& fileName);

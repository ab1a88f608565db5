/*
 * Reads an address book whole into a local AddressList, then moves it through the box into the
 * model, which owns the rows and tells the view about each change. Counts, texts and searches are
 * answered from that list, while selection comes from the view's selection model. Rows are plain
 * positions: an append keeps the earlier ones, a clear ends them all.
 */
#include "lading/address_lists.h"

#include "platform/interaction.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

class AddressListModel : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;

  // Only the invisible root has rows; a valid parent is itself a row, and a flat list must report
  // 0 children for it.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(list_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= list_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return list_.text(index.row());
    return {};
  }

  const AddressList& list() const { return list_; }
  void clear() {
    beginResetModel();
    list_ = AddressList();
    endResetModel();
  }
  void append(AddressList entries) {
    if (entries.isEmpty()) return;
    // An empty list takes the entries over by move under a reset, which has no selection to lose.
    // Later appends insert rows, so the selection survives.
    if (list_.isEmpty()) {
      beginResetModel();
      list_ = std::move(entries);
      endResetModel();
      return;
    }
    // Both ends are inclusive and counted before the list grows: 3 rows shown and 2 added announce
    // rows 3 to 4.
    beginInsertRows(QModelIndex(), int(list_.size()), int(list_.size() + entries.size() - 1));
    list_.append(entries);
    endInsertRows();
  }

private:
  AddressList list_;
};

AddressListBox::AddressListBox(QWidget* parent) : QListView(parent), model_(new AddressListModel(this)) {
  // Every row is one line of text: the view need not measure each of a hundred thousand rows.
  setUniformItemSizes(true);
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int AddressListBox::count() const { return model_->rowCount(); }

QString AddressListBox::text(int row) const { return model_->list().text(row); }

AddressListEntry AddressListBox::entry(int row) const { return model_->list().entry(row); }

int AddressListBox::findText(const QString& text) const { return int(model_->list().find(text)); }

QModelIndex AddressListBox::indexOf(int row) const { return model_->index(row, 0); }

bool AddressListBox::isRowSelected(int row) const { return selectionModel()->isRowSelected(row, QModelIndex()); }

QList<int> AddressListBox::selectedRows() const {
  QList<int> rows;
  // The selection model promises no order, hence the sort.
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void AddressListBox::clear() { model_->clear(); }

void AddressListBox::append(AddressList entries) { model_->append(std::move(entries)); }

namespace {

void fill(AddressListBox& box, const QString& fileName, bool (*list)(const QString&, AddressList&, QString&)) {
  AddressList entries;
  QString error;
  // On failure the local entries are dropped and the box keeps the rows it had.
  if (!list(fileName, entries, error)) {
    platform::MsgBox(QStringLiteral("Cannot read %1: %2").arg(fileName, error), platform::MsgButtons::OK,
                     platform::MsgIcon::Critical, QStringLiteral("Error"));
    return;
  }
  box.append(std::move(entries));
}

}  // namespace

void FillAddressList(AddressListBox& list, const QString& fileName) { fill(list, fileName, listAddressBook); }

void FillThirdPartyList(AddressListBox& list, const QString& fileName) { fill(list, fileName, listThirdParties); }

#include "lading/address_lists.h"

#include <QListWidget>

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kCityRole = Qt::UserRole + 1;

}  // namespace

void appendListEntries(QListWidget& list, const QList<AddressListEntry>& entries) {
  for (const AddressListEntry& e : entries) {
    auto* item = new QListWidgetItem(e.text, &list);
    item->setData(kNameRole, e.name);
    item->setData(kCityRole, e.city);
  }
}

void FillAddressList(QListWidget& list, const QString& fileName) { appendListEntries(list, addressListEntries(fileName)); }

void FillThirdPartyList(QListWidget& list, const QString& fileName) {
  appendListEntries(list, thirdPartyListEntries(fileName));
}

AddressListEntry listEntryOf(const QListWidgetItem& item) {
  return {item.text(), item.data(kNameRole).toString(), item.data(kCityRole).toString()};
}

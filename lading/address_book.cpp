#include "lading/address_book.h"

#include "lading/bol_stores.h"
#include "platform/binary_io.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/text1252.h"

#include <QFile>
#include <algorithm>

namespace {

AddressBookEvents& events() {
  static AddressBookEvents e;
  return e;
}

// Removal kept its records in these scratch files once; a copy left behind by a crash is removed
// so that it never lingers beside the books.
const QString kAddressScratch = QStringLiteral("SHIPCON.TMP");
const QString kThirdPartyScratch = QStringLiteral("THIRD.TMP");

QByteArray bytesOf(const QString& text) { return platform::toWindows1252(text); }
QString textOf(const QByteArray& bytes) { return platform::fromWindows1252(platform::trimText(bytes)); }
QByteArray trimmedBytes(const QString& text) { return platform::trimText(bytesOf(text)); }

struct Key {
  QByteArray name, city;
};

Key keyOf(const AddressRecord& r) { return {platform::trimText(r.Name), platform::trimText(r.City)}; }
Key keyOf(const QString& name, const QString& city) { return {trimmedBytes(name), trimmedBytes(city)}; }
bool sameKey(const Key& a, const Key& b) { return a.name == b.name && a.city == b.city; }

Key currentKey(AddressSide side) {
  QString name, city;
  if (side == AddressSide::Shipper) CurrentShipperKey("GET", name, city);
  else CurrentConsigneeKey("GET", name, city);
  return keyOf(name, city);
}

void putCurrentKey(AddressSide side, QString name, QString city) {
  if (side == AddressSide::Shipper) CurrentShipperKey("PUT", name, city);
  else CurrentConsigneeKey("PUT", name, city);
}

// The whole records of a book; a missing book has none.
QList<QByteArray> readRecords(const QString& fileName, int length) {
  QList<QByteArray> records;
  QByteArray data;
  if (!platform::fileExists(fileName) || !platform::readWholeFile(fileName, data)) return records;
  for (qsizetype at = 0; at + length <= data.size(); at += length) records.append(data.mid(at, length));
  return records;
}

// The position (0-based) of the first record of the key, or -1; the search ends with the book.
qsizetype findAddress(const QList<QByteArray>& records, const Key& key) {
  for (qsizetype i = 0; i < records.size(); ++i) {
    if (sameKey(keyOf(decodeAddressRecord(records[i])), key)) return i;
  }
  return -1;
}

qsizetype findThirdParty(const QList<QByteArray>& records, const QByteArray& name) {
  for (qsizetype i = 0; i < records.size(); ++i) {
    if (platform::trimText(decodeThirdPartyRecord(records[i]).Name) == name) return i;
  }
  return -1;
}

bool writeBook(const QString& fileName, const QList<QByteArray>& records) {
  if (platform::writeFileAtomically(fileName, records.join())) return true;
  platform::MsgBox(fileName + " could not be written.", platform::MsgButtons::OK, platform::MsgIcon::Critical,
                   "Error");
  return false;
}

// The book without its last record is deleted, as a book is never kept empty.
bool deleteBook(const QString& fileName) {
  const QString path = platform::existingFile(fileName);
  if (path.isEmpty() || QFile::remove(path)) return true;
  platform::MsgBox(fileName + " could not be written.", platform::MsgButtons::OK, platform::MsgIcon::Critical,
                   "Error");
  return false;
}

void removeScratch(const QString& name) {
  const QString path = platform::existingFile(name);
  if (!path.isEmpty()) QFile::remove(path);
}

void sortEntries(QList<AddressListEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const AddressListEntry& a, const AddressListEntry& b) {
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
  });
}

AddressListEntry entryOf(const AddressRecord& r) {
  const QString name = textOf(r.Name);
  const QString city = textOf(r.City);
  return {name + " : " + city, name, city};
}

AddressListEntry entryOf(const ThirdPartyRecord& r) {
  const QString name = textOf(r.Name);
  return {name, name, QString()};
}

bool loadArticles(AddressSide side) {
  const QString fileName = side == AddressSide::Shipper ? kShipperFile : kConsigneeFile;
  const QList<QByteArray> records = readRecords(fileName, AddressRecord::kRecordLength);
  const qsizetype at = findAddress(records, currentKey(side));
  if (at < 0) return false;
  const AddressRecord r = decodeAddressRecord(records[at]);
  QString none;
  ArticleLineStore("INIT", 0, none, none, none, none, none);
  for (int k = 0; k < kArticleTemplateCount; ++k) {
    QString packages, weight;
    QString hm = textOf(r.ArticleHM[k]);
    QString description = textOf(r.ArticleDescription[k]);
    QString freightClass = textOf(r.ArticleClass[k]);
    ArticleLineStore("PUT", k, packages, hm, description, weight, freightClass);
  }
  return true;
}

}  // namespace

QByteArray encodeAddressRecord(const AddressRecord& r) {
  platform::LeWriter w;
  w.bytes(r.Name, 30);
  w.bytes(r.Address, 35);
  w.bytes(r.City, 20);
  w.bytes(r.State, 2);
  w.bytes(r.Zip, 13);
  w.bytes(r.Phone, 20);
  w.bytes(r.SpecialInstructions, 200);
  for (const QByteArray& d : r.ArticleDescription) w.bytes(d, 100);
  for (const QByteArray& c : r.ArticleClass) w.bytes(c, 15);
  for (const QByteArray& h : r.ArticleHM) w.bytes(h, 1);
  w.bytes(r.Reserved, 44);
  return w.data();
}

AddressRecord decodeAddressRecord(const QByteArray& bytes) {
  platform::LeReader in(bytes);
  AddressRecord r;
  r.Name = in.bytes(30);
  r.Address = in.bytes(35);
  r.City = in.bytes(20);
  r.State = in.bytes(2);
  r.Zip = in.bytes(13);
  r.Phone = in.bytes(20);
  r.SpecialInstructions = in.bytes(200);
  for (QByteArray& d : r.ArticleDescription) d = in.bytes(100);
  for (QByteArray& c : r.ArticleClass) c = in.bytes(15);
  for (QByteArray& h : r.ArticleHM) h = in.bytes(1);
  r.Reserved = in.bytes(44);
  return r;
}

QByteArray encodeThirdPartyRecord(const ThirdPartyRecord& r) {
  platform::LeWriter w;
  w.bytes(r.Name, 30);
  w.bytes(r.Address, 35);
  w.bytes(r.CityStateZip, 35);
  w.bytes(r.Phone, 20);
  return w.data();
}

ThirdPartyRecord decodeThirdPartyRecord(const QByteArray& bytes) {
  platform::LeReader in(bytes);
  ThirdPartyRecord r;
  r.Name = in.bytes(30);
  r.Address = in.bytes(35);
  r.CityStateZip = in.bytes(35);
  r.Phone = in.bytes(20);
  return r;
}

AddressSide sideOfFile(const QString& fileName) {
  return fileName.compare(kShipperFile, Qt::CaseInsensitive) == 0 ? AddressSide::Shipper : AddressSide::Consignee;
}

QList<AddressListEntry> addressListEntries(const QString& fileName) {
  QList<AddressListEntry> entries;
  for (const QByteArray& bytes : readRecords(fileName, AddressRecord::kRecordLength))
    entries.append(entryOf(decodeAddressRecord(bytes)));
  sortEntries(entries);
  return entries;
}

QList<AddressListEntry> thirdPartyListEntries(const QString& fileName) {
  QList<AddressListEntry> entries;
  for (const QByteArray& bytes : readRecords(fileName, ThirdPartyRecord::kRecordLength))
    entries.append(entryOf(decodeThirdPartyRecord(bytes)));
  sortEntries(entries);
  return entries;
}

bool LoadAddressDetails(const QString& fileName, AddressDetails& details) {
  const QList<QByteArray> records = readRecords(fileName, AddressRecord::kRecordLength);
  const qsizetype at = findAddress(records, currentKey(sideOfFile(fileName)));
  if (at < 0) return false;
  const AddressRecord r = decodeAddressRecord(records[at]);
  details = {textOf(r.Name),  textOf(r.Address), textOf(r.City),
             textOf(r.State), textOf(r.Zip),     textOf(r.Phone), textOf(r.SpecialInstructions)};
  return true;
}

bool SaveAddressDetails(const QString& fileName, const AddressDetails& details) {
  QList<QByteArray> records = readRecords(fileName, AddressRecord::kRecordLength);
  const qsizetype at = findAddress(records, keyOf(details.Name, details.City));
  // A record found keeps its article templates and reserved bytes; a new one starts blank.
  AddressRecord r = at >= 0 ? decodeAddressRecord(records[at]) : AddressRecord{};
  r.Name = bytesOf(details.Name);
  r.Address = bytesOf(details.Address);
  r.City = bytesOf(details.City);
  r.State = bytesOf(details.State);
  r.Zip = bytesOf(details.Zip);
  r.Phone = bytesOf(details.Phone);
  r.SpecialInstructions = bytesOf(details.SpecialInstructions);
  if (at >= 0) records[at] = encodeAddressRecord(r);
  else records.append(encodeAddressRecord(r));
  if (!writeBook(fileName, records)) return false;

  // The key as the record holds it: cut to the field widths, then trimmed.
  const AddressRecord stored = decodeAddressRecord(encodeAddressRecord(r));
  const AddressSide side = sideOfFile(fileName);
  const QString name = textOf(stored.Name);
  putCurrentKey(side, name, textOf(stored.City));
  if (events().saved) events().saved(side, name);
  return true;
}

bool LoadShipperArticles() { return loadArticles(AddressSide::Shipper); }
bool LoadConsigneeArticles() { return loadArticles(AddressSide::Consignee); }

bool SaveArticles(const QString& fileName) {
  QList<QByteArray> records = readRecords(fileName, AddressRecord::kRecordLength);
  const qsizetype at = findAddress(records, currentKey(sideOfFile(fileName)));
  if (at < 0) return false;
  AddressRecord r = decodeAddressRecord(records[at]);
  for (int k = 0; k < kArticleTemplateCount; ++k) {
    QString packages, hm, description, weight, freightClass;
    ArticleLineStore("GET", k, packages, hm, description, weight, freightClass);
    r.ArticleHM[k] = hm.isEmpty() ? QByteArray(" ") : bytesOf(hm.left(1));
    r.ArticleDescription[k] = bytesOf(description);
    r.ArticleClass[k] = bytesOf(freightClass);
  }
  records[at] = encodeAddressRecord(r);
  return writeBook(fileName, records);
}

bool RemoveAddressRecord(const QString& fileName, const QList<AddressListEntry>& selected,
                         QList<AddressListEntry>& kept) {
  const AddressSide side = sideOfFile(fileName);
  const Key current = currentKey(side);
  QList<Key> dropKeys;
  for (const AddressListEntry& e : selected) dropKeys.append(keyOf(e.name, e.city));

  QList<QByteArray> keptRecords;
  QList<AddressListEntry> keptEntries;
  bool currentDropped = false;
  for (const QByteArray& bytes : readRecords(fileName, AddressRecord::kRecordLength)) {
    const AddressRecord r = decodeAddressRecord(bytes);
    const Key key = keyOf(r);
    const bool drop = std::any_of(dropKeys.begin(), dropKeys.end(), [&](const Key& k) { return sameKey(k, key); });
    if (!drop) {
      keptRecords.append(bytes);
      keptEntries.append(entryOf(r));
    } else if (sameKey(key, current)) {
      currentDropped = true;
    }
  }

  // The kept records replace the book in one rename; no half-done removal can lose the others.
  const bool written = keptRecords.isEmpty() ? deleteBook(fileName) : writeBook(fileName, keptRecords);
  removeScratch(kAddressScratch);
  if (!written) return false;

  sortEntries(keptEntries);
  kept = keptEntries;
  if (currentDropped) {
    putCurrentKey(side, QString(), QString());
    if (events().currentRemoved) events().currentRemoved(side);
  }
  if (keptRecords.isEmpty() && events().emptied) events().emptied(side);
  return true;
}

bool ReadAddressRecord(const QString& fileName, const QString& name, const QString& city, QByteArray& address,
                       QByteArray& cityStateZip, QByteArray& phone, QByteArray& ratingZip) {
  const QList<QByteArray> records = readRecords(fileName, AddressRecord::kRecordLength);
  const qsizetype at = findAddress(records, keyOf(name, city));
  if (at < 0) return false;
  const AddressRecord r = decodeAddressRecord(records[at]);
  const QByteArray zip = platform::trimText(r.Zip);
  address = r.Address;
  QByteArray line = bytesOf(city) + "," + r.State + "  " + zip;
  if (line.size() < 38) line = platform::padText(line, 38);
  cityStateZip = line;
  phone = r.Phone;
  const qsizetype dash = zip.indexOf('-');
  ratingZip = dash >= 0 ? zip.left(dash) : zip;
  return true;
}

bool LoadThirdPartyRecord(const QString& name, ThirdPartyDetails& details) {
  const QList<QByteArray> records = readRecords(kThirdPartyFile, ThirdPartyRecord::kRecordLength);
  const qsizetype at = findThirdParty(records, trimmedBytes(name));
  if (at < 0) return false;
  const ThirdPartyRecord r = decodeThirdPartyRecord(records[at]);
  details = {textOf(r.Name), textOf(r.Address), textOf(r.CityStateZip), textOf(r.Phone)};
  return true;
}

bool SaveThirdParty(const QString& fileName, const ThirdPartyDetails& details) {
  QList<QByteArray> records = readRecords(fileName, ThirdPartyRecord::kRecordLength);
  const qsizetype at = findThirdParty(records, trimmedBytes(details.Name));
  const QByteArray record = encodeThirdPartyRecord(
      {bytesOf(details.Name), bytesOf(details.Address), bytesOf(details.CityStateZip), bytesOf(details.Phone)});
  if (at >= 0) records[at] = record;
  else records.append(record);
  return writeBook(fileName, records);
}

bool RemoveThirdPartyRecord(const QString& fileName, const QList<AddressListEntry>& selected,
                            QList<AddressListEntry>& kept) {
  QList<QByteArray> dropNames;
  for (const AddressListEntry& e : selected) dropNames.append(trimmedBytes(e.name));
  QString name, address, cityStateZip, phone;
  ThirdPartyState("GET", name, address, cityStateZip, phone);
  const QByteArray current = trimmedBytes(name);

  QList<QByteArray> keptRecords;
  QList<AddressListEntry> keptEntries;
  bool currentDropped = false;
  for (const QByteArray& bytes : readRecords(fileName, ThirdPartyRecord::kRecordLength)) {
    const ThirdPartyRecord r = decodeThirdPartyRecord(bytes);
    const QByteArray recordName = platform::trimText(r.Name);
    if (!dropNames.contains(recordName)) {
      keptRecords.append(bytes);
      keptEntries.append(entryOf(r));
    } else if (recordName == current) {
      currentDropped = true;
    }
  }

  const bool written = keptRecords.isEmpty() ? deleteBook(fileName) : writeBook(fileName, keptRecords);
  removeScratch(kThirdPartyScratch);
  if (!written) return false;
  sortEntries(keptEntries);
  kept = keptEntries;
  if (currentDropped) ThirdPartyState("INIT", name, address, cityStateZip, phone);
  return true;
}

void ShowAddressMiss(const QString& fileName) {
  QString name, city;
  if (sideOfFile(fileName) == AddressSide::Shipper) CurrentShipperKey("GET", name, city);
  else CurrentConsigneeKey("GET", name, city);
  platform::MsgBox(name + " : " + city + " is not in " + fileName + ".", platform::MsgButtons::OK,
                   platform::MsgIcon::Exclamation, "Error");
}

void registerAddressBookEvents(AddressBookEvents e) { events() = std::move(e); }

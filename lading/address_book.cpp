#include "lading/address_book.h"

#include "lading/address_index.h"
#include "lading/bol_stores.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/record_journal.h"
#include "platform/record_scan.h"
#include "platform/save_failures.h"
#include "platform/text1252.h"

#include <QChar>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <utility>

using namespace address_index;

namespace {

void forgetAddressBookEvents();

AddressBookEvents& events() {
  static platform::ProgramState<AddressBookEvents> e(forgetAddressBookEvents);
  return e.value();
}
void forgetAddressBookEvents() { events() = AddressBookEvents(); }

// Removal kept its records in these scratch files once; a copy left behind by a crash is removed
// so that it never lingers beside the books.
const QString kAddressScratch = QStringLiteral("SHIPCON.TMP");
const QString kThirdPartyScratch = QStringLiteral("THIRD.TMP");

void removeScratch(const QString& name) {
  const QString path = platform::existingFile(name);
  if (!path.isEmpty()) QFile::remove(path);
}

QString textOf(QByteArrayView bytes) { return platform::fromWindows1252(trimmedView(bytes)); }

// The module's state: the last read of a book that failed, which the message of a look-up that
// found nothing tells instead.
struct BookState {
  QString failedFile, failedReason;
};

void resetBookState();

BookState& state() {
  static platform::ProgramState<BookState> s(resetBookState);
  return s.value();
}

void resetBookState() { state() = BookState(); }

void noteRead(const QString& fileName, const QString& reason) {
  state().failedFile = reason.isEmpty() ? QString() : fileName;
  state().failedReason = reason;
}

// A look-up of one record for reading: false on a miss or a failed read (kept for ShowAddressMiss).
bool lookUp(const QString& fileName, const BookLayout& layout, const Key& key, QByteArray& record) {
  Book book(fileName, layout);
  qint64 position = -1;
  const Lookup found = book.find(key, position, record);
  noteRead(fileName, found == Lookup::Failed ? book.error() : QString());
  return found == Lookup::Found;
}

enum class SaveOutcome { Saved, NotInBook, Failed };

// One save of one record: the book locked from its read to its write, the record of the key found
// (or its place after the last whole record when appendWhenMissing), its bytes made from the record
// found (nullptr for a new one) and written in place. Every failure is told as a failed save.
SaveOutcome saveRecord(const QString& fileName, const BookLayout& layout, const Key& key, bool appendWhenMissing,
                       const std::function<QByteArray(const QByteArray* found)>& make) {
  const platform::FileLock lock(fileName);
  if (!lock) {
    platform::tellSaveFailure(fileName, lock.error());
    return SaveOutcome::Failed;
  }
  Book book(fileName, layout);
  qint64 position = -1;
  QByteArray old;
  const Lookup found = book.find(key, position, old);
  if (found == Lookup::Failed) {
    platform::tellSaveFailure(fileName, book.error());
    return SaveOutcome::Failed;
  }
  if (found == Lookup::Missing && !appendWhenMissing) return SaveOutcome::NotInBook;
  const QByteArray bytes = make(found == Lookup::Found ? &old : nullptr);
  // A new record takes the place after the last whole one: a partial record at the end of the
  // file was never a record.
  const qint64 at = (found == Lookup::Found ? position : book.count()) * layout.length;
  QString error;
  if (!platform::writeRecordInPlace(fileName, at, bytes, &error)) {
    platform::tellSaveFailure(fileName, error);
    return SaveOutcome::Failed;
  }
  book.wrote(fileName, key, at / layout.length);
  return SaveOutcome::Saved;
}

// Removal: the records of the keys dropped, the others rewritten whole in file order (or the book
// deleted when none is left), under the book's lock. kept receives the list of the records kept;
// droppedCurrent tells whether a record of the key current was among the dropped.
bool removeRecords(const QString& fileName, const BookLayout& layout, const QList<OwnedKey>& dropped,
                   const OwnedKey& current, AddressList& kept, bool& droppedCurrent) {
  const platform::FileLock lock(fileName);
  if (!lock) {
    platform::tellSaveFailure(fileName, lock.error());
    return false;
  }
  Book book(fileName, layout);
  if (book.failed()) {
    platform::tellSaveFailure(fileName, book.error());
    return false;
  }
  QHash<size_t, QList<Key>> drop;
  for (const OwnedKey& k : dropped) drop[hashOf(k.view())].append(k.view());
  QByteArray content;
  AddressList list;
  droppedCurrent = false;
  if (book.exists()) {
    platform::RecordScan& scan = book.scan();
    QByteArrayView r;
    while (scan.next(r)) {
      const Key key = keyIn(r, layout);
      const auto it = drop.constFind(hashOf(key));
      if (it == drop.constEnd() || !it->contains(key)) {
        content.append(r);
        list.add(key.name, key.city, layout.hasCity());
      } else if (key == current.view()) {
        droppedCurrent = true;
      }
    }
    if (scan.failed()) {
      platform::tellSaveFailure(fileName, scan.error());
      return false;
    }
  }
  // The kept records replace the book in one rename; no half-done removal can lose the others.
  QString error;
  const bool written = platform::retireJournal(fileName, &error) &&
                       (content.isEmpty() ? platform::removeFile(fileName, &error)
                                          : platform::writeFileAtomically(fileName, content, &error));
  removeScratch(layout.hasCity() ? kAddressScratch : kThirdPartyScratch);
  if (!written) {
    platform::tellSaveFailure(fileName, error);
    return false;
  }
  list.sort();
  kept = std::move(list);
  return true;
}

// The order of the lists: the texts compared without regard to case, character by character, as
// the list boxes compare them (QString::compare). Each byte's case-folded character gets a rank
// from 1 up, so that ranks compare as the folded characters do and 0, past the end of a text, is
// below every character.
const std::array<quint8, 256>& foldRanks() {
  static const std::array<quint8, 256> ranks = [] {
    std::array<char16_t, 256> folded{};
    for (int b = 0; b < 256; ++b) {
      const char c = char(b);
      folded[b] = platform::fromWindows1252(QByteArrayView(&c, 1)).at(0).toCaseFolded().unicode();
    }
    std::array<char16_t, 256> order = folded;
    std::sort(order.begin(), order.end());
    const auto last = std::unique(order.begin(), order.end());
    std::array<quint8, 256> r{};
    for (int b = 0; b < 256; ++b) r[b] = quint8(1 + (std::lower_bound(order.begin(), last, folded[b]) - order.begin()));
    return r;
  }();
  return ranks;
}

// What QString::trimmed takes off a text made from these bytes: the blank, the controls from tab
// to carriage return, and the no-break space.
QByteArrayView trimmedAsText(QByteArrayView v) {
  const auto space = [](char c) {
    const auto b = uint8_t(c);
    return b == 0x20 || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
  };
  while (!v.isEmpty() && space(v.front())) v = v.sliced(1);
  while (!v.isEmpty() && space(v.back())) v.chop(1);
  return v;
}

OwnedKey currentKey(AddressSide side) {
  QString name, city;
  if (side == AddressSide::Shipper) CurrentShipperKey("GET", name, city);
  else CurrentConsigneeKey("GET", name, city);
  return keyOf(name, city);
}

void putCurrentKey(AddressSide side, QString name, QString city) {
  if (side == AddressSide::Shipper) CurrentShipperKey("PUT", name, city);
  else CurrentConsigneeKey("PUT", name, city);
}

bool listBook(const QString& fileName, const BookLayout& layout, AddressList& list, QString& error) {
  list = AddressList();
  error.clear();
  Book book(fileName, layout);
  if (book.failed()) {
    error = book.error();
    return false;
  }
  if (!book.exists()) return true;
  // The index is made in the same pass when it does not hold, so that the look-up of the entry
  // chosen reads that record alone.
  BookIndex& ix = book.index();
  const bool indexing = !book.indexHolds(ix);
  if (indexing) ix = BookIndex();
  AddressList made;
  made.reserve(book.count());
  platform::RecordScan& scan = book.scan();
  QByteArrayView r;
  while (scan.next(r)) {
    const Key key = keyIn(r, layout);
    made.add(key.name, key.city, layout.hasCity());
    if (indexing) Book::addToIndex(ix, key, scan.index());
  }
  if (scan.failed()) {
    if (indexing) ix = BookIndex();
    error = scan.error();
    return false;
  }
  if (indexing) {
    ix.stamp = scan.stamp();
    ix.indexed = book.count();
  }
  made.sort();
  list = std::move(made);
  return true;
}

bool loadArticles(AddressSide side) {
  const QString& fileName = side == AddressSide::Shipper ? kShipperFile : kConsigneeFile;
  QByteArray bytes;
  if (!lookUp(fileName, kAddressBook, currentKey(side).view(), bytes)) return false;
  const AddressRecord r = decodeAddressRecord(bytes);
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

QList<OwnedKey> keysOf(const QList<AddressListEntry>& entries) {
  QList<OwnedKey> keys;
  for (const AddressListEntry& e : entries) keys.append(keyOf(e.name, e.city));
  return keys;
}

}  // namespace

// ---- Lists ------------------------------------------------------------------------------------

QByteArrayView AddressList::textOf(const Item& item) const {
  return QByteArrayView(bytes_.constData() + item.at, lengthOf(item));
}

QString AddressList::text(qsizetype i) const { return platform::fromWindows1252(textOf(items_[size_t(i)])); }

AddressListEntry AddressList::entry(qsizetype i) const {
  const Item& item = items_[size_t(i)];
  const QByteArrayView all = textOf(item);
  const QString name = platform::fromWindows1252(all.first(item.nameLength));
  const QString city = item.withCity ? platform::fromWindows1252(all.sliced(item.nameLength + 3)) : QString();
  return {platform::fromWindows1252(all), name, city};
}

qsizetype AddressList::find(const QString& text) const {
  const QString wanted = text.trimmed();
  const QByteArray bytes = bytesOf(wanted);
  // A character no record can hold matches no entry (it would be a "?" in bytes).
  if (platform::fromWindows1252(bytes) != wanted) return -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (trimmedAsText(textOf(items_[i])) == QByteArrayView(bytes)) return qsizetype(i);
  }
  return -1;
}

void AddressList::add(QByteArrayView name, QByteArrayView city, bool withCity) {
  Item item{0, quint32(bytes_.size()), quint8(qMin<qsizetype>(name.size(), 255)), 0, withCity};
  if (withCity) item.cityLength = quint8(qMin<qsizetype>(city.size(), 255));
  // The text copied once into the room reserved, rather than appended part by part.
  bytes_.resize(item.at + lengthOf(item));
  char* out = bytes_.data() + item.at;
  if (item.nameLength) std::memcpy(out, name.data(), item.nameLength);
  if (withCity) {
    std::memcpy(out + item.nameLength, " : ", 3);
    if (item.cityLength) std::memcpy(out + item.nameLength + 3, city.data(), item.cityLength);
  }
  item.prefix = foldedLetters(item, 0);
  items_.push_back(item);
}

void AddressList::reserve(qsizetype count) {
  items_.reserve(size_t(count));
  // Room for the longest texts: the pages never written are never taken from the system.
  bytes_.reserve(count * (kNameWidth + 3 + kAddressBook.cityWidth));
}

quint64 AddressList::foldedLetters(const Item& item, qsizetype from) const {
  static const std::array<quint8, 256>& ranks = foldRanks();
  const qsizetype count = std::clamp<qsizetype>(lengthOf(item) - from, 0, 8);
  if (count == 0) return 0;
  const auto* text = reinterpret_cast<const uint8_t*>(bytes_.constData()) + item.at + from;
  quint64 letters = 0;
  for (qsizetype k = 0; k < count; ++k) letters = (letters << 8) | ranks[text[k]];
  // Past the end of the text: 0, below every letter.
  return letters << (8 * (8 - count));
}

// Sorts by the eight letters in prefix and keeps the order the items had among equal ones: a
// pass for each letter that differs among them (a radix sort), or insertions for a few.
void AddressList::sortByPrefix(ItemIterator begin, ItemIterator end, std::vector<Item>& scratch) {
  const size_t n = size_t(end - begin);
  if (n < 48) {
    for (auto it = begin + 1; it < end; ++it) {
      const Item item = *it;
      auto at = it;
      for (; at != begin && (at - 1)->prefix > item.prefix; --at) *at = *(at - 1);
      *at = item;
    }
    return;
  }
  std::array<std::array<quint32, 256>, 8> counts{};
  for (auto it = begin; it != end; ++it) {
    for (int d = 0; d < 8; ++d) ++counts[d][(it->prefix >> (8 * d)) & 0xFF];
  }
  scratch.resize(std::max(scratch.size(), n));
  Item* from = &*begin;
  Item* to = scratch.data();
  for (int d = 0; d < 8; ++d) {
    std::array<quint32, 256>& count = counts[d];
    if (count[(from->prefix >> (8 * d)) & 0xFF] == n) continue;  // the same letter in every item
    quint32 sum = 0;
    for (quint32& c : count) sum += std::exchange(c, sum);
    for (size_t i = 0; i < n; ++i) to[count[(from[i].prefix >> (8 * d)) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != &*begin) std::copy(from, from + n, begin);
}

// Sorts items that share their first `from` folded letters, each holding its next eight in prefix:
// by those eight, then the runs that share them by the eight after, and so on, so that each text
// is read once for every eight letters it shares with another. Every step keeps the order among
// equal letters, and the items start in file order: texts equal to their end keep their file order.
void AddressList::sortFrom(ItemIterator begin, ItemIterator end, qsizetype from, std::vector<Item>& scratch) {
  sortByPrefix(begin, end, scratch);
  // Each run is sorted by its next letters at once, while its texts are at hand: a few items by
  // comparing their texts, more by their next eight letters as above. The texts of items in sorted
  // order lie apart in memory: those of the items a few places ahead are asked for early, as waiting
  // for each in turn would cost more than the rest of the sort.
  constexpr ptrdiff_t kAhead = 8;
  constexpr ptrdiff_t kFew = 16;
  auto asked = begin;
  for (auto run = begin; run != end;) {
    auto runEnd = run + 1;
    while (runEnd != end && runEnd->prefix == run->prefix) ++runEnd;
    // A last letter of 0 is past the end: the texts of the run end here and are equal.
    if (runEnd - run > 1 && (run->prefix & 0xFF) != 0) {
      asked = std::max(asked, run);
      for (const auto limit = end - runEnd > kAhead ? runEnd + kAhead : end; asked < limit; ++asked)
        __builtin_prefetch(bytes_.constData() + asked->at + from + 8);
      if (runEnd - run < kFew) {
        insertFrom(run, runEnd, from + 8);
      } else {
        for (auto it = run; it != runEnd; ++it) it->prefix = foldedLetters(*it, from + 8);
        sortFrom(run, runEnd, from + 8, scratch);
      }
    }
    run = runEnd;
  }
}

// Whether text a comes after text b, both compared from letter `from` on as the lists order them.
bool AddressList::foldedAfter(const Item& a, const Item& b, qsizetype from) const {
  static const std::array<quint8, 256>& ranks = foldRanks();
  const auto* textA = reinterpret_cast<const uint8_t*>(bytes_.constData()) + a.at;
  const auto* textB = reinterpret_cast<const uint8_t*>(bytes_.constData()) + b.at;
  const qsizetype lengthA = lengthOf(a), lengthB = lengthOf(b);
  // Equal bytes fold alike: the letters are looked up from the first that differs.
  qsizetype k = from;
  for (const qsizetype both = std::min(lengthA, lengthB); k < both && textA[k] == textB[k];) ++k;
  for (;; ++k) {
    const int rankA = k < lengthA ? ranks[textA[k]] : 0;
    const int rankB = k < lengthB ? ranks[textB[k]] : 0;
    if (rankA != rankB) return rankA > rankB;
    if (rankA == 0) return false;
  }
}

// Sorts a few items that share their first `from` folded letters, keeping the order among equal
// texts.
void AddressList::insertFrom(ItemIterator begin, ItemIterator end, qsizetype from) const {
  for (auto it = begin + 1; it < end; ++it) {
    const Item item = *it;
    auto at = it;
    for (; at != begin && foldedAfter(*(at - 1), item, from); --at) *at = *(at - 1);
    *at = item;
  }
}

void AddressList::sort() {
  std::vector<Item> scratch;
  sortFrom(items_.begin(), items_.end(), 0, scratch);
}

void AddressList::append(const AddressList& other) {
  const quint32 shift = quint32(bytes_.size());
  bytes_.append(other.bytes_);
  items_.reserve(items_.size() + other.items_.size());
  for (Item item : other.items_) {
    item.at += shift;
    items_.push_back(item);
  }
}

bool listAddressBook(const QString& fileName, AddressList& list, QString& error) {
  return listBook(fileName, kAddressBook, list, error);
}

bool listThirdParties(const QString& fileName, AddressList& list, QString& error) {
  return listBook(fileName, kThirdPartyBook, list, error);
}

// ---- Shippers and consignees --------------------------------------------------------------------

bool LoadAddressDetails(const QString& fileName, AddressDetails& details) {
  QByteArray bytes;
  if (!lookUp(fileName, kAddressBook, currentKey(sideOfFile(fileName)).view(), bytes)) return false;
  const AddressRecord r = decodeAddressRecord(bytes);
  details = {textOf(r.Name),  textOf(r.Address), textOf(r.City),
             textOf(r.State), textOf(r.Zip),     textOf(r.Phone), textOf(r.SpecialInstructions)};
  return true;
}

bool SaveAddressDetails(const QString& fileName, const AddressDetails& details) {
  const auto fill = [&details](AddressRecord& r) {
    r.Name = bytesOf(details.Name);
    r.Address = bytesOf(details.Address);
    r.City = bytesOf(details.City);
    r.State = bytesOf(details.State);
    r.Zip = bytesOf(details.Zip);
    r.Phone = bytesOf(details.Phone);
    r.SpecialInstructions = bytesOf(details.SpecialInstructions);
  };
  // A new record has blank templates and reserved bytes. Its key, as the record holds it (each
  // field cut to its width, then trimmed), is what the search looks for: a name longer than its
  // field finds the record it was saved as.
  AddressRecord fresh;
  fill(fresh);
  const QByteArray freshBytes = encodeAddressRecord(fresh);
  const Key key = keyIn(freshBytes, kAddressBook);
  const SaveOutcome saved =
      saveRecord(fileName, kAddressBook, key, true, [&](const QByteArray* found) {
        if (!found) return freshBytes;
        // A record found keeps its article templates and reserved bytes.
        AddressRecord r = decodeAddressRecord(*found);
        fill(r);
        return encodeAddressRecord(r);
      });
  if (saved != SaveOutcome::Saved) return false;

  const AddressSide side = sideOfFile(fileName);
  const QString name = platform::fromWindows1252(key.name);
  putCurrentKey(side, name, platform::fromWindows1252(key.city));
  if (events().saved) events().saved(side, name);
  return true;
}

bool LoadShipperArticles() { return loadArticles(AddressSide::Shipper); }
bool LoadConsigneeArticles() { return loadArticles(AddressSide::Consignee); }

SaveArticlesResult SaveArticles(const QString& fileName) {
  const OwnedKey key = currentKey(sideOfFile(fileName));
  const SaveOutcome saved = saveRecord(fileName, kAddressBook, key.view(), false, [](const QByteArray* found) {
    AddressRecord r = decodeAddressRecord(*found);
    for (int k = 0; k < kArticleTemplateCount; ++k) {
      QString packages, hm, description, weight, freightClass;
      ArticleLineStore("GET", k, packages, hm, description, weight, freightClass);
      r.ArticleHM[k] = hm.isEmpty() ? QByteArray(" ") : bytesOf(hm.left(1));
      r.ArticleDescription[k] = bytesOf(description);
      r.ArticleClass[k] = bytesOf(freightClass);
    }
    return encodeAddressRecord(r);
  });
  switch (saved) {
    case SaveOutcome::Saved: return SaveArticlesResult::Saved;
    case SaveOutcome::NotInBook: return SaveArticlesResult::NotInBook;
    case SaveOutcome::Failed: break;
  }
  return SaveArticlesResult::Failed;
}

bool RemoveAddressRecord(const QString& fileName, const QList<AddressListEntry>& selected, AddressList& kept) {
  const AddressSide side = sideOfFile(fileName);
  bool droppedCurrent = false;
  AddressList left;
  if (!removeRecords(fileName, kAddressBook, keysOf(selected), currentKey(side), left, droppedCurrent)) return false;
  const bool emptied = left.isEmpty();
  kept = std::move(left);
  if (droppedCurrent) {
    putCurrentKey(side, QString(), QString());
    if (events().currentRemoved) events().currentRemoved(side);
  }
  if (emptied && events().emptied) events().emptied(side);
  return true;
}

bool ReadAddressRecord(const QString& fileName, const QString& name, const QString& city, QByteArray& address,
                       QByteArray& cityStateZip, QByteArray& phone, QByteArray& ratingZip) {
  QByteArray bytes;
  if (!lookUp(fileName, kAddressBook, keyOf(name, city).view(), bytes)) return false;
  const AddressRecord r = decodeAddressRecord(bytes);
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

// ---- Third parties ------------------------------------------------------------------------------

bool readThirdPartyRecord(const QString& name, ThirdPartyRecord& record) {
  QByteArray bytes;
  if (!lookUp(kThirdPartyFile, kThirdPartyBook, keyOf(name, QString()).view(), bytes)) return false;
  record = decodeThirdPartyRecord(bytes);
  return true;
}

bool LoadThirdPartyRecord(const QString& name, ThirdPartyDetails& details) {
  ThirdPartyRecord r;
  if (!readThirdPartyRecord(name, r)) return false;
  details = {textOf(r.Name), textOf(r.Address), textOf(r.CityStateZip), textOf(r.Phone)};
  return true;
}

bool SaveThirdParty(const QString& fileName, const ThirdPartyDetails& details) {
  const QByteArray bytes = encodeThirdPartyRecord(
      {bytesOf(details.Name), bytesOf(details.Address), bytesOf(details.CityStateZip), bytesOf(details.Phone)});
  // The name as the record holds it, cut to its width and trimmed, is the key looked for.
  const Key key = keyIn(bytes, kThirdPartyBook);
  return saveRecord(fileName, kThirdPartyBook, key, true, [&bytes](const QByteArray*) { return bytes; }) ==
         SaveOutcome::Saved;
}

bool RemoveThirdPartyRecord(const QString& fileName, const QList<AddressListEntry>& selected, AddressList& kept) {
  QString name, address, cityStateZip, phone;
  ThirdPartyState("GET", name, address, cityStateZip, phone);
  bool droppedCurrent = false;
  AddressList left;
  if (!removeRecords(fileName, kThirdPartyBook, keysOf(selected), keyOf(name, QString()), left, droppedCurrent))
    return false;
  kept = std::move(left);
  if (droppedCurrent) ThirdPartyState("INIT", name, address, cityStateZip, phone);
  return true;
}

void TellUnreadableBook(const QString& fileName, const QString& reason) {
  platform::MsgBox(QStringLiteral("Cannot read %1: %2").arg(fileName, reason), platform::MsgButtons::OK,
                   platform::MsgIcon::Critical, QStringLiteral("Error"));
}

void ShowAddressMiss(const QString& fileName) {
  const BookState& s = state();
  if (!s.failedFile.isEmpty() && s.failedFile.compare(fileName, Qt::CaseInsensitive) == 0) {
    TellUnreadableBook(fileName, s.failedReason);
    return;
  }
  QString name, city;
  if (sideOfFile(fileName) == AddressSide::Shipper) CurrentShipperKey("GET", name, city);
  else CurrentConsigneeKey("GET", name, city);
  platform::MsgBox(name + " : " + city + " is not in " + fileName + ".", platform::MsgButtons::OK,
                   platform::MsgIcon::Exclamation, "Error");
}

void registerAddressBookEvents(AddressBookEvents e) { events() = std::move(e); }

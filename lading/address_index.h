#pragma once
// The key index of the address books, and a book opened for one look-up, save or list. For the
// book procedures of lading/address_book.cpp; the rest of the program asks those.
//
// A shipper or consignee is found by its key, the trimmed name and city compared exactly; a third
// party by its trimmed name. The index gives the position of the first record of a key, so that a
// look-up reads that record alone; it is made by the first list or look-up of the book in the run
// and brought up to date from the file's length.
#include "lading/address_record.h"
#include "platform/files.h"
#include "platform/record_scan.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

namespace address_index {

QByteArray bytesOf(const QString& text);

// Blanks and NULs off both ends, as the record texts are trimmed, without a copy.
QByteArrayView trimmedView(QByteArrayView v);

// Where the key of a book's records lies: the name at the start, and for the address books the
// city.
struct BookLayout {
  int length;
  int cityOffset;  // -1: the name alone is the key
  int cityWidth;
  bool hasCity() const { return cityOffset >= 0; }
};
constexpr int kNameWidth = 30;
constexpr BookLayout kAddressBook{AddressRecord::kRecordLength, 65, 20};
constexpr BookLayout kThirdPartyBook{ThirdPartyRecord::kRecordLength, -1, 0};

// A key as bytes: the trimmed name and city (empty for a third party).
struct Key {
  QByteArrayView name, city;
  bool operator==(const Key& o) const { return name == o.name && city == o.city; }
};

struct OwnedKey {
  QByteArray name, city;
  Key view() const { return {name, city}; }
};

Key keyIn(QByteArrayView record, const BookLayout& layout);
OwnedKey keyOf(const QString& name, const QString& city);
size_t hashOf(const Key& k);

// The key index of a book file: the position of the first record of each key, by the key's hash.
// It holds for the file as it was when indexed (its stamp): this program's own saves bring it up to
// date, and any other change of the file (another user's save, a copy put in its place) makes it
// again from the whole file at the next look-up. An entry is still only a hint: the record it names
// is read and its key compared, so a colliding entry costs a search, never a wrong record.
struct BookIndex {
  platform::FileStamp stamp;
  qint64 indexed = 0;  // the whole records indexed
  QHash<size_t, qint64> firstOf;  // position + 1
};

enum class Lookup { Found, Missing, Failed };

// A book opened for one procedure: a journal left by an unfinished write rolled back first, then
// the file opened for reading; a missing book is an empty one.
class Book {
public:
  Book(const QString& fileName, const BookLayout& layout);

  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }
  bool exists() const { return scan_ && scan_->exists(); }
  qint64 count() const { return scan_ ? scan_->recordCount() : 0; }
  platform::RecordScan& scan() { return *scan_; }

  // The index kept for this file, and whether it holds for the file as it is now.
  BookIndex& index();
  bool indexHolds(const BookIndex& ix) const { return ix.stamp == scan_->stamp() && ix.indexed == count(); }

  // After this program wrote the record of the key at position (count() for one added): the index
  // is brought up to the file as it is now. Called under the book's lock, so the write is the only
  // change since the look-up, which made the index hold for the file (a book that was missing has
  // none yet).
  void wrote(const QString& fileName, const Key& key, qint64 position);

  // The first record of the key, its position (0-based) and bytes.
  Lookup find(const Key& key, qint64& position, QByteArray& record);

  // Adds a record read in file order to the index being made by a full scan.
  static void addToIndex(BookIndex& ix, const Key& key, qint64 position);

private:
  bool rebuild(BookIndex& ix);
  // The search in file order, for a key whose index entry named another record.
  Lookup search(const Key& key, qint64& position, QByteArray& record);

  BookLayout layout_;
  std::optional<platform::RecordScan> scan_;
  QString error_;
};

}  // namespace address_index

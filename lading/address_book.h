#pragma once
// The address books of the bill of lading program: shippers in SHIPPER.DAT, consignees in
// CONSIGNE.DAT and third parties in THIRDPTY.DAT, of the records of lading/address_record.h. A
// partial record at the end of a file is never read, and the next write of the book drops it.
//
// A shipper or consignee is found by its key, the trimmed name and city compared exactly; a third
// party by its trimmed name. Every search ends at the end of the file: a key the book does not hold
// fills nothing and writes nothing (the procedures answer false).
//
// A book may hold a hundred thousand addresses (280 MB), so it is never held in memory whole. Lists
// read it in file order through one buffer of large blocks and take only the name and the city of
// each record. A look-up finds the record's position in an index of the keys
// (lading/address_index.h), made by the first list or look-up of the book in the run and brought up
// to date from the file's length, and reads that record alone. A save writes its one record in place, over the old one or after the last,
// behind a rollback journal (platform/record_journal.h): nothing else of the file changes, a partial
// record at its end included, and a write that fails or is cut short leaves the book as it was.
// Removal rewrites the book whole through a temporary file and a rename.
//
// Every save holds the book's FileLock from its read to its write, so that two users saving at
// once keep both records. A save that cannot read the book, cannot have the lock or cannot write
// is told as "Cannot save <FILE>: <reason>" and changes nothing.
//
// No widget is touched here: the bill of lading window registers AddressBookEvents for what a save
// or a removal changes on it, and the dialogs fill their lists through lading/address_lists.h.
#include "lading/address_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One entry of a book's list: its text as the user sees it (name " : " city, or the third party's
// name) and the key of its record. Choosing an entry takes its key, never a split of its text,
// since names and cities may hold ":".
struct AddressListEntry {
  QString text;
  QString name;
  QString city;  // empty for third parties
};

// The entries of a book's list in the order the user sees them: sorted by text without regard to
// case, in file order among equal texts. Kept as the record bytes of names and cities, so that a
// list of 100,000 addresses costs a few megabytes; a text is made when it is shown.
class AddressList {
public:
  qsizetype size() const { return qsizetype(items_.size()); }
  bool isEmpty() const { return items_.empty(); }
  QString text(qsizetype i) const;
  AddressListEntry entry(qsizetype i) const;
  // The first entry whose text, trimmed, is the text given, trimmed (case counts); -1 when none.
  qsizetype find(const QString& text) const;
  // Adds the entries of another list after these (a list box filled twice).
  void append(const AddressList& other);

  // Building a list: entries in file order, then sorted once.
  void add(QByteArrayView name, QByteArrayView city, bool withCity);
  void sort();
  void reserve(qsizetype count);

private:
  // Sixteen bytes, so that a sort moves little: a book's texts stay far below 4 GB.
  struct Item {
    quint64 prefix;     // eight letters of the text folded for the order, while sorting
    quint32 at;         // the text in bytes_: name, " : " and city
    quint8 nameLength;  // at most 30
    quint8 cityLength;  // at most 20
    bool withCity;
  };
  using ItemIterator = std::vector<Item>::iterator;
  static qsizetype lengthOf(const Item& item) { return item.nameLength + (item.withCity ? 3 + item.cityLength : 0); }
  QByteArrayView textOf(const Item& item) const;
  quint64 foldedLetters(const Item& item, qsizetype from) const;
  static void sortByPrefix(ItemIterator begin, ItemIterator end, std::vector<Item>& scratch);
  void sortFrom(ItemIterator begin, ItemIterator end, qsizetype from, std::vector<Item>& scratch);
  bool foldedAfter(const Item& a, const Item& b, qsizetype from) const;
  void insertFrom(ItemIterator begin, ItemIterator end, qsizetype from) const;

  QByteArray bytes_;
  std::vector<Item> items_;
};

// Lists every whole record of the book (SHIPPER.DAT or CONSIGNE.DAT: name " : " city; THIRDPTY.DAT:
// the name). A missing book gives an empty list; a book that cannot be read gives false, the list
// empty and the system's reason in error.
bool listAddressBook(const QString& fileName, AddressList& list, QString& error);
bool listThirdParties(const QString& fileName, AddressList& list, QString& error);

// The fields of the detail dialog, as typed or as shown (trimmed).
struct AddressDetails {
  QString Name, Address, City, State, Zip, Phone, SpecialInstructions;
};

// Fills details from the record of the current key of the file's side; false (details untouched)
// when the book does not hold it or cannot be read (ShowAddressMiss tells which).
bool LoadAddressDetails(const QString& fileName, AddressDetails& details);
// Writes the details over the record of the same name and city (each cut to its field's width,
// then trimmed), keeping its article templates and reserved bytes, or appends a record with blank
// templates. The record becomes the side's current one and the window is told
// (AddressBookEvents::saved). False, after "Cannot save <FILE>: <reason>", when the book could not
// be read, locked or written; nothing changes then.
bool SaveAddressDetails(const QString& fileName, const AddressDetails& details);

// The current shipper's (consignee's) 21 article templates into the article store: description,
// class and HM mark, packages and weights empty. False (store untouched) on a miss or a failed read.
bool LoadShipperArticles();
bool LoadConsigneeArticles();

enum class SaveArticlesResult { Saved, NotInBook, Failed };
// The article store's 21 lines as the templates of the current record of the file's side:
// description (100), class (15) and the HM mark's first character (a blank when empty). NotInBook
// when the book does not hold the current key (nothing written, nothing said); Failed after
// "Cannot save <FILE>: <reason>".
SaveArticlesResult SaveArticles(const QString& fileName);

// Removes the records of the selected keys from the book. A removed current record leaves its
// side with no current key (AddressBookEvents::currentRemoved); when no record is left the book is
// deleted (AddressBookEvents::emptied). kept receives the list of the remaining records.
// False, after "Cannot save <FILE>: <reason>", when the book could not be read, locked or
// rewritten; the book and the keys stay then.
bool RemoveAddressRecord(const QString& fileName, const QList<AddressListEntry>& selected, AddressList& kept);

// The lines of one record for printing: the address as stored (35), the line city "," state two
// blanks and the trimmed ZIP, padded to 38; the phone as stored (20); the rating ZIP, the trimmed
// ZIP cut before its first "-". False (results untouched) on a miss or a failed read.
bool ReadAddressRecord(const QString& fileName, const QString& name, const QString& city, QByteArray& address,
                       QByteArray& cityStateZip, QByteArray& phone, QByteArray& ratingZip);

// The third party's fields, as typed or as shown (trimmed).
struct ThirdPartyDetails {
  QString Name, Address, CityStateZip, Phone;
};
// The record of the third party of that trimmed name in THIRDPTY.DAT, as stored; false on a miss
// or a failed read.
bool readThirdPartyRecord(const QString& name, ThirdPartyRecord& record);
// Fills details from the third party of that trimmed name in THIRDPTY.DAT; false on a miss.
bool LoadThirdPartyRecord(const QString& name, ThirdPartyDetails& details);
// Writes the details over the third party of the same name (cut to its width, then trimmed), or
// appends them. False, after "Cannot save <FILE>: <reason>", when the book could not be read,
// locked or written.
bool SaveThirdParty(const QString& fileName, const ThirdPartyDetails& details);
// Removes the third parties of the selected names; removing the one ThirdPartyState holds empties
// that store. The book is deleted when none is left. kept receives the remaining entries.
bool RemoveThirdPartyRecord(const QString& fileName, const QList<AddressListEntry>& selected, AddressList& kept);

// What a command says when a look-up of the current key of the file's side found nothing:
// "<name> : <city> is not in SHIPPER.DAT.", or, when the book could not be read,
// "Cannot read SHIPPER.DAT: <reason>"; title "Error".
void ShowAddressMiss(const QString& fileName);

// Tells that a book could not be read: "Cannot read SHIPPER.DAT: <reason>"; title "Error".
void TellUnreadableBook(const QString& fileName, const QString& reason);

// What the bill of lading window shows of the books' changes; registered by the window.
struct AddressBookEvents {
  // A record was saved and became the side's current one (its trimmed name).
  std::function<void(AddressSide side, const QString& name)> saved;
  // The side's current record was removed: the side has no current key any more.
  std::function<void(AddressSide side)> currentRemoved;
  // The removal left the side's book empty and deleted it.
  std::function<void(AddressSide side)> emptied;
};
void registerAddressBookEvents(AddressBookEvents events);

#pragma once
// The address books of the bill of lading program, in the program folder: shippers in
// SHIPPER.DAT and consignees in CONSIGNE.DAT (2800-byte AddressRecord, each with 21 article
// templates), third parties in THIRDPTY.DAT (120-byte ThirdPartyRecord). Records are packed
// Windows-1252 text, blank-padded; record n starts at (n - 1) x length; a partial record at the end
// of a file is never read, and the next write of the book drops it.
//
// A shipper or consignee is found by its key, the trimmed name and city compared exactly; a third
// party by its trimmed name. Every search ends at the end of the file: a key the book does not hold
// fills nothing and writes nothing (the procedures answer false). Every write replaces the whole
// book through a temporary file and a rename, so a failed write leaves the book as it was.
//
// No widget is touched here: the bill of lading window registers AddressBookEvents for what a save
// or a removal changes on it, and the dialogs fill their lists through lading/address_lists.h.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

inline const QString kShipperFile = QStringLiteral("SHIPPER.DAT");
inline const QString kConsigneeFile = QStringLiteral("CONSIGNE.DAT");
inline const QString kThirdPartyFile = QStringLiteral("THIRDPTY.DAT");

inline constexpr int kArticleTemplateCount = 21;

struct AddressRecord {
  QByteArray Name;                 // 30
  QByteArray Address;              // 35
  QByteArray City;                 // 20
  QByteArray State;                // 2
  QByteArray Zip;                  // 13, maybe with a "-" suffix
  QByteArray Phone;                // 20
  QByteArray SpecialInstructions;  // 200
  std::array<QByteArray, kArticleTemplateCount> ArticleDescription;  // 100 each
  std::array<QByteArray, kArticleTemplateCount> ArticleClass;        // 15 each
  std::array<QByteArray, kArticleTemplateCount> ArticleHM;           // 1 each
  QByteArray Reserved;             // 44, written back as read

  static constexpr int kRecordLength = 2800;
};
QByteArray encodeAddressRecord(const AddressRecord& record);  // exactly 2800 bytes
AddressRecord decodeAddressRecord(const QByteArray& bytes);  // missing bytes read as empty

struct ThirdPartyRecord {
  QByteArray Name;          // 30
  QByteArray Address;       // 35
  QByteArray CityStateZip;  // 35
  QByteArray Phone;         // 20

  static constexpr int kRecordLength = 120;
};
QByteArray encodeThirdPartyRecord(const ThirdPartyRecord& record);  // exactly 120 bytes
ThirdPartyRecord decodeThirdPartyRecord(const QByteArray& bytes);

// The side of a book: "SHIPPER.DAT" (any letter case) is the shipper's, any other name the
// consignee's.
enum class AddressSide { Shipper, Consignee };
AddressSide sideOfFile(const QString& fileName);

// One entry of a book's list: its text as the user sees it (name " : " city, or the third party's
// name) and the key of its record. Choosing an entry takes its key, never a split of its text,
// since names and cities may hold ":".
struct AddressListEntry {
  QString text;
  QString name;
  QString city;  // empty for third parties
};
// Every whole record of the book, sorted by text without regard to case (file order among equal
// texts). A missing book gives no entries.
QList<AddressListEntry> addressListEntries(const QString& fileName);
QList<AddressListEntry> thirdPartyListEntries(const QString& fileName);

// The fields of the detail dialog, as typed or as shown (trimmed).
struct AddressDetails {
  QString Name, Address, City, State, Zip, Phone, SpecialInstructions;
};

// Fills details from the record of the current key of the file's side; false (details untouched)
// when the book does not hold it.
bool LoadAddressDetails(const QString& fileName, AddressDetails& details);
// Writes the details over the record of the same trimmed name and city, keeping its article
// templates and reserved bytes, or appends a record with blank templates. The record becomes the
// side's current one and the window is told (AddressBookEvents::saved). False, after a message,
// when the book could not be written; nothing changes then.
bool SaveAddressDetails(const QString& fileName, const AddressDetails& details);

// The current shipper's (consignee's) 21 article templates into the article store: description,
// class and HM mark, packages and weights empty. False (store untouched) on a miss.
bool LoadShipperArticles();
bool LoadConsigneeArticles();
// The article store's 21 lines as the templates of the current record of the file's side:
// description (100), class (15) and the HM mark's first character (a blank when empty). False on a
// miss (nothing written) or when the book could not be written (after a message).
bool SaveArticles(const QString& fileName);

// Removes the records of the selected keys from the book. A removed current record leaves its
// side with no current key (AddressBookEvents::currentRemoved); when no record is left the book is
// deleted (AddressBookEvents::emptied). kept receives the list entries of the remaining records.
// False, after a message, when the book could not be rewritten; the book and the keys stay then.
bool RemoveAddressRecord(const QString& fileName, const QList<AddressListEntry>& selected,
                         QList<AddressListEntry>& kept);

// The lines of one record for printing: the address as stored (35), the line city "," state two
// blanks and the trimmed ZIP, padded to 38; the phone as stored (20); the rating ZIP, the trimmed
// ZIP cut before its first "-". False (results untouched) on a miss.
bool ReadAddressRecord(const QString& fileName, const QString& name, const QString& city, QByteArray& address,
                       QByteArray& cityStateZip, QByteArray& phone, QByteArray& ratingZip);

// The third party's fields, as typed or as shown (trimmed).
struct ThirdPartyDetails {
  QString Name, Address, CityStateZip, Phone;
};
// Fills details from the third party of that trimmed name in THIRDPTY.DAT; false on a miss.
bool LoadThirdPartyRecord(const QString& name, ThirdPartyDetails& details);
// Writes the details over the third party of the same trimmed name, or appends them. False, after
// a message, when the book could not be written.
bool SaveThirdParty(const QString& fileName, const ThirdPartyDetails& details);
// Removes the third parties of the selected names; removing the one ThirdPartyState holds empties
// that store. The book is deleted when none is left. kept receives the remaining entries.
bool RemoveThirdPartyRecord(const QString& fileName, const QList<AddressListEntry>& selected,
                            QList<AddressListEntry>& kept);

// What a command says when the current key of the file's side is not in the book:
// "<name> : <city> is not in SHIPPER.DAT.", title "Error".
void ShowAddressMiss(const QString& fileName);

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

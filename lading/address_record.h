#pragma once
// The records of the address books, in the program folder: shippers in SHIPPER.DAT and consignees
// in CONSIGNE.DAT (2800-byte AddressRecord, each with 21 article templates), third parties in
// THIRDPTY.DAT (120-byte ThirdPartyRecord). Records are packed Windows-1252 text, blank-padded;
// record n starts at (n - 1) x length.
#include <QByteArray>
#include <QString>
#include <array>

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

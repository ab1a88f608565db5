/*
 * Turns address and third-party records into fixed-width bytes and back. The bytes carry no tags
 * or lengths, so each decoder must read the same widths in the same order as its encoder writes
 * them: a change to one side alone shifts each field after it.
 */
#include "lading/address_record.h"

#include "platform/binary_io.h"

QByteArray encodeAddressRecord(const AddressRecord& r) {
  platform::LeWriter w;
  w.bytes(r.Name, 30);
  w.bytes(r.Address, 35);
  w.bytes(r.City, 20);
  w.bytes(r.State, 2);
  w.bytes(r.Zip, 13);
  w.bytes(r.Phone, 20);
  w.bytes(r.SpecialInstructions, 200);
  // The article fields are stored by column: the 21 descriptions start at byte 320, the classes at
  // 2420, the HM marks at 2735 and the reserved bytes at 2756, ending at 2800.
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

// No result means "unknown": even THIRDPTY.DAT gives Consignee.
AddressSide sideOfFile(const QString& fileName) {
  return fileName.compare(kShipperFile, Qt::CaseInsensitive) == 0 ? AddressSide::Shipper : AddressSide::Consignee;
}

#pragma once
// One bill of lading ready for printing: 4036 characters of fixed-width text fields, built afresh
// for every print request and read by the template commands. Text is kept as Windows-1252 bytes.
#include <QByteArray>
#include <QByteArrayView>

// The fields in their order in the record. Array fields hold one entry per article line (0 to 20).
enum class BolField {
  CompanyName,
  Date,
  ShipperName,
  ShipperAddress,
  ShipperCityStateZip,
  ShipperPhone,
  ShipperNumber,
  ConsigneeName,
  ConsigneeAddress,
  ConsigneeCityStateZip,
  ConsigneePhone,
  ConsigneeNumber,
  ThirdName,
  ThirdAddress,
  ThirdCityStateZip,
  ThirdPhone,
  FreightChargePrepaidFlag,
  FreightChargeCollectFlag,
  FreightChargeThirdPartyFlag,
  SingleShipmentYesFlag,
  SingleShipmentNoFlag,
  Section7YesFlag,
  Section7NoFlag,
  CODAmount,
  ConsigneeCheckOkYesFlag,
  ConsigneeCheckOkNoFlag,
  CODFeePrepaidFlag,
  CODFeeCollectFlag,
  NumberOfPackages,
  HazardousMaterial,
  Description,
  Weight,
  Class,
  Rate,
  Charge,
  TotalPackages,
  TotalWeight,
  DeclaredValue1,
  DeclaredValue2,
  SpecialInstructions,
  Subtotal,
  DiscountPercent,
  Discount,
  Fuel,
  TotalCharge,
  RatedAs,
  DeclaredValueCharge,
  CODCharge,
  HazardousMaterialsCharge,
  DeliverySurcharge,
  AmountToCollect,
  BOLNumber,
  PONumber,
};

struct BolFieldLayout {
  int first;    // offset of entry 0
  int width;    // characters of one entry
  int entries;  // 1 for a scalar field, 21 for a per-line field
};

class BillOfLadingPrintRecord {
public:
  static constexpr int kLength = 4036;
  static constexpr int kLineEntries = 21;
  static constexpr int kFieldCount = int(BolField::PONumber) + 1;

  static BolFieldLayout layout(BolField field);

  // Every character is NUL: a field no step assigns keeps that content (and prints as blanks).
  BillOfLadingPrintRecord();

  // The entry as it stands, every character of its width. An entry outside the field's range
  // answers an empty text.
  QByteArray text(BolField field, int entry = 0) const;

  // Stores the text cut to the width or padded on the right with blanks (left-aligned).
  void setText(BolField field, QByteArrayView text, int entry = 0);
  // Stores the text trimmed and padded on the left with blanks (an amount); cut to the width.
  void setRightAligned(BolField field, QByteArrayView text, int entry = 0);
  // True when the one-character flag field holds "T".
  bool flag(BolField field) const { return text(field) == "T"; }
  void setFlag(BolField field, bool on) { setText(field, on ? "T" : "F"); }

  const QByteArray& bytes() const { return data_; }

private:
  void store(BolField field, int entry, const QByteArray& fitted);
  QByteArray data_;
};

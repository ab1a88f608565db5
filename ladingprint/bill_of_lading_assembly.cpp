/*
 * Turns the bill on the window into a fixed-width print record and sends that record to the
 * printer. Assembly starts from an empty bill, combines the boxes as typed with the current party
 * keys, the address books and the article store, and stops at the first party its book lacks.
 * Rating, when asked for, reads classes, weights and flags back out of the assembled record and
 * writes its charges into it, so it has to run after assembly and before printing.
 */
#include "ladingprint/bill_of_lading_assembly.h"

#include "lading/address_book.h"
#include "lading/bol_stores.h"
#include "lading/bol_window.h"
#include "ladingprint/bill_rating.h"
#include "ladingprint/template_engine.h"
#include "platform/gui/printer.h"
#include "platform/numbers.h"
#include "platform/text1252.h"


namespace {

// The record has room for 21 entries in each per-line field; entries 10 to 20 are not filled here
// and keep their NULs.
constexpr int kPrintedLines = 10;

// Converting to Windows-1252 first makes one character one byte, which is what the record's field
// widths count.
QByteArray trimmedBytes(const QString& text) { return platform::trimText(platform::toWindows1252(text)); }

// A count added to a sum as the bill adds them: only values above 0, and the sum rounded to a
// whole number after each (halves to even), so "2.5" and "1" make 3.
void addToSum(double& sum, const QString& text) {
  const double value = platform::numericValue(QStringView(text));
  // Rounding at each step makes the result depend on line order: "2.5" then "1" goes 2, 3, while
  // "1" then "2.5" goes 1, 4 (3.5 rounds to the even 4).
  if (value > 0) sum = platform::roundHalfEven(sum + value);
}

// A sum as its decimal digits, of which the field keeps the first 7.
QByteArray sumText(double sum) { return platform::decimalText15(sum).toLatin1(); }

// The name field is left out because the callers fill it from different sources: the shipper's
// from the window's box, the consignee's from its key.
struct PartyFields {
  BolField address, cityStateZip, phone;
};

// On a miss the user is told and the record's three fields stay untouched. The ZIP is handed back
// separately because rating needs it alone, while the record holds it only inside the city line.
bool fillParty(BillOfLadingPrintRecord& record, const QString& file, const QString& name, const QString& city,
               const PartyFields& fields, QByteArray& zip) {
  QByteArray street, cityStateZip, phone;
  if (!ReadAddressRecord(file, name, city, street, cityStateZip, phone, zip)) {
    ShowAddressMiss(file);
    return false;
  }
  record.setText(fields.address, street);
  record.setText(fields.cityStateZip, cityStateZip);
  record.setText(fields.phone, phone);
  return true;
}

// Takes the party from the working store with no book lookup, so unlike the other two parties it
// cannot stop the bill.
void fillThirdParty(BillOfLadingPrintRecord& record) {
  QString name, address, cityStateZip, phone;
  ThirdPartyState("GET", name, address, cityStateZip, phone);
  record.setText(BolField::ThirdName, trimmedBytes(name));
  record.setText(BolField::ThirdAddress, trimmedBytes(address));
  record.setText(BolField::ThirdCityStateZip, trimmedBytes(cityStateZip));
  record.setText(BolField::ThirdPhone, trimmedBytes(phone));
}

void fillFreightTerms(BillOfLadingPrintRecord& record, const BolAsTyped& form) {
  // Neither option set bills the third party.
  const bool prepaid = form.prepaid;
  // Prepaid wins if both options are set, so exactly one of the three flags is "T".
  const bool collect = !prepaid && form.collect;
  record.setFlag(BolField::FreightChargePrepaidFlag, prepaid);
  record.setFlag(BolField::FreightChargeCollectFlag, collect);
  record.setFlag(BolField::FreightChargeThirdPartyFlag, !prepaid && !collect);
  for (BolField f : {BolField::SingleShipmentYesFlag, BolField::SingleShipmentNoFlag, BolField::Section7YesFlag,
                     BolField::Section7NoFlag}) {
    // Writes "F" rather than leaving the initial NUL.
    record.setFlag(f, false);
  }
}

void fillCod(AssembledBill& bill, const BolAsTyped& form) {
  BillOfLadingPrintRecord& record = bill.record;
  // Rating works from this full text, since the record's copy is cut to 12 characters.
  bill.codAmountText = form.codAmount.trimmed();
  record.setText(BolField::CODAmount, trimmedBytes(form.codAmount));
  const bool prepaidFee = form.codFeePrepaid;
  // Without an amount both fee flags are "F"; with "25.00" and the fee not prepaid, only the
  // collect flag is "T", and rating then adds the fee to the amount to collect.
  const bool anyCod = platform::numericValue(QStringView(bill.codAmountText)) != 0;
  record.setFlag(BolField::CODFeePrepaidFlag, anyCod && prepaidFee);
  record.setFlag(BolField::CODFeeCollectFlag, anyCod && !prepaidFee);
  const bool checkOk = form.consigneeCheckOk;
  record.setFlag(BolField::ConsigneeCheckOkYesFlag, checkOk);
  record.setFlag(BolField::ConsigneeCheckOkNoFlag, !checkOk);
}

void fillArticleLines(AssembledBill& bill) {
  double packageSum = 0;
  double weightSum = 0;
  bill.hazardousMaterials = false;
  for (int i = 0; i < kPrintedLines; ++i) {
    QString packages, hm, description, weight, freightClass;
    ArticleLineStore("GET", i, packages, hm, description, weight, freightClass);
    // The sums use the store's text, before the line's fields cut packages to 6 characters and
    // weight to 10.
    addToSum(packageSum, packages);
    addToSum(weightSum, weight);
    const QByteArray mark = trimmedBytes(hm);
    // One marked line is enough for the whole bill, even if that line has no packages or weight;
    // rating then adds its hazardous materials charge once.
    if (!mark.isEmpty()) bill.hazardousMaterials = true;
    bill.record.setText(BolField::NumberOfPackages, trimmedBytes(packages), i);
    bill.record.setText(BolField::HazardousMaterial, mark.isEmpty() ? QByteArray(" ") : mark.left(1), i);
    bill.record.setText(BolField::Description, trimmedBytes(description), i);
    bill.record.setText(BolField::Weight, trimmedBytes(weight), i);
    bill.record.setText(BolField::Class, trimmedBytes(freightClass), i);
  }
  bill.record.setText(BolField::TotalPackages, sumText(packageSum));
  bill.record.setText(BolField::TotalWeight, sumText(weightSum));
}

}  // namespace

bool AssembleBillOfLading(const BolAsTyped& form, AssembledBill& bill) {
  // Clears whatever the caller's bill held, so no charge, ZIP or mark from an earlier assembly can
  // remain.
  bill = AssembledBill();
  bill.shipperNumber = form.shipperNumber;
  bill.declaredValue = form.declaredValue;
  BillOfLadingPrintRecord& record = bill.record;
  record.setText(BolField::CompanyName, "Varnel Express Service, LLC");
  record.setText(BolField::Date, trimmedBytes(form.date));

  // The printed name follows the box, but the address below is looked up by the current key, so
  // the two can differ if the box was edited without the key changing.
  record.setText(BolField::ShipperName, trimmedBytes(form.shipperName));
  QString name, city;
  CurrentShipperKey("GET", name, city);
  if (!fillParty(record, kShipperFile, name, city, {BolField::ShipperAddress, BolField::ShipperCityStateZip, BolField::ShipperPhone},
                 bill.shipperZip)) return false;
  record.setText(BolField::ShipperNumber, trimmedBytes(form.shipperNumber));

  // The consignee's name comes from its book's key, not from the window's box.
  CurrentConsigneeKey("GET", name, city);
  record.setText(BolField::ConsigneeName, trimmedBytes(name));
  if (!fillParty(record, kConsigneeFile, name, city, {BolField::ConsigneeAddress, BolField::ConsigneeCityStateZip, BolField::ConsigneePhone},
                 bill.consigneeZip)) return false;
  record.setText(BolField::ConsigneeNumber, trimmedBytes(form.consigneeNumber));

  fillThirdParty(record);
  fillFreightTerms(record, form);
  fillCod(bill, form);
  fillArticleLines(bill);

  // Stands as typed on an unrated bill; rating replaces it with a currency amount when the value
  // is above 0.
  record.setText(BolField::DeclaredValue1, trimmedBytes(form.declaredValue));
  record.setText(BolField::DeclaredValue2, " ");
  record.setText(BolField::SpecialInstructions, "");
  record.setText(BolField::BOLNumber, trimmedBytes(form.bolNumber));
  record.setText(BolField::PONumber, trimmedBytes(form.poNumber));
  return true;
}

bool PrintBillOfLading(BolWindow& window, const BillPrintRequest& request) {
  AssembledBill bill;
  if (!AssembleBillOfLading(window.billAsTyped(), bill)) return false;
  // Without rates the charge fields keep their NULs and print as blanks.
  if (request.ratesIncluded) {
    BillRating rating;
    if (!RateBillOfLading(bill, rating, window)) return false;
    // May also change the declared value, in the bill and in the window's box, before the totals
    // are checked against the largest printable amount.
    if (!FillRatedCharges(bill, rating, window)) return false;
  }
  TemplatePrintOptions options;
  options.ratesIncluded = request.ratesIncluded;
  options.proNumberPicture = request.proNumberPicture;
  return printBillOfLadingCopies(bill.record, options, request.copies, platform::Printer()) ==
         TemplatePrintResult::Printed;
}

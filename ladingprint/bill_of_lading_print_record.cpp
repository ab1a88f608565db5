#include "ladingprint/bill_of_lading_print_record.h"

#include "platform/text1252.h"

#include <array>

namespace {

constexpr int kLines = BillOfLadingPrintRecord::kLineEntries;

// Offsets follow from the widths in field order; the table keeps them written out so that a
// reader can find a character position without adding up.
constexpr std::array<BolFieldLayout, BillOfLadingPrintRecord::kFieldCount> kLayout = {{
    {0, 40, 1},       // CompanyName
    {40, 10, 1},      // Date
    {50, 30, 1},      // ShipperName
    {80, 35, 1},      // ShipperAddress
    {115, 38, 1},     // ShipperCityStateZip
    {153, 20, 1},     // ShipperPhone
    {173, 10, 1},     // ShipperNumber
    {183, 30, 1},     // ConsigneeName
    {213, 35, 1},     // ConsigneeAddress
    {248, 38, 1},     // ConsigneeCityStateZip
    {286, 20, 1},     // ConsigneePhone
    {306, 10, 1},     // ConsigneeNumber
    {316, 30, 1},     // ThirdName
    {346, 35, 1},     // ThirdAddress
    {381, 38, 1},     // ThirdCityStateZip
    {419, 20, 1},     // ThirdPhone
    {439, 1, 1},      // FreightChargePrepaidFlag
    {440, 1, 1},      // FreightChargeCollectFlag
    {441, 1, 1},      // FreightChargeThirdPartyFlag
    {442, 1, 1},      // SingleShipmentYesFlag
    {443, 1, 1},      // SingleShipmentNoFlag
    {444, 1, 1},      // Section7YesFlag
    {445, 1, 1},      // Section7NoFlag
    {446, 12, 1},     // CODAmount
    {458, 1, 1},      // ConsigneeCheckOkYesFlag
    {459, 1, 1},      // ConsigneeCheckOkNoFlag
    {460, 1, 1},      // CODFeePrepaidFlag
    {461, 1, 1},      // CODFeeCollectFlag
    {462, 6, kLines},    // NumberOfPackages
    {588, 1, kLines},    // HazardousMaterial
    {609, 100, kLines},  // Description
    {2709, 10, kLines},  // Weight
    {2919, 15, kLines},  // Class
    {3234, 9, kLines},   // Rate
    {3423, 11, kLines},  // Charge
    {3654, 7, 1},     // TotalPackages
    {3661, 7, 1},     // TotalWeight
    {3668, 12, 1},    // DeclaredValue1
    {3680, 1, 1},     // DeclaredValue2
    {3681, 200, 1},   // SpecialInstructions
    {3881, 12, 1},    // Subtotal
    {3893, 6, 1},     // DiscountPercent
    {3899, 12, 1},    // Discount
    {3911, 12, 1},    // Fuel
    {3923, 12, 1},    // TotalCharge
    {3935, 1, 1},     // RatedAs
    {3936, 12, 1},    // DeclaredValueCharge
    {3948, 12, 1},    // CODCharge
    {3960, 12, 1},    // HazardousMaterialsCharge
    {3972, 12, 1},    // DeliverySurcharge
    {3984, 12, 1},    // AmountToCollect
    {3996, 20, 1},    // BOLNumber
    {4016, 20, 1},    // PONumber
}};

bool validEntry(const BolFieldLayout& field, int entry) { return entry >= 0 && entry < field.entries; }

}  // namespace

BolFieldLayout BillOfLadingPrintRecord::layout(BolField field) { return kLayout[size_t(field)]; }

BillOfLadingPrintRecord::BillOfLadingPrintRecord() : data_(kLength, '\0') {}

QByteArray BillOfLadingPrintRecord::text(BolField field, int entry) const {
  const BolFieldLayout f = layout(field);
  if (!validEntry(f, entry)) return {};
  return data_.mid(f.first + entry * f.width, f.width);
}

void BillOfLadingPrintRecord::store(BolField field, int entry, const QByteArray& fitted) {
  const BolFieldLayout f = layout(field);
  if (!validEntry(f, entry)) return;
  data_.replace(f.first + entry * f.width, f.width, fitted);
}

void BillOfLadingPrintRecord::setText(BolField field, QByteArrayView text, int entry) {
  store(field, entry, platform::padText(text, layout(field).width));
}

void BillOfLadingPrintRecord::setRightAligned(BolField field, QByteArrayView text, int entry) {
  const int width = layout(field).width;
  const QByteArray trimmed = platform::trimText(text);
  if (trimmed.size() >= width) {
    store(field, entry, trimmed.left(width));
  } else {
    store(field, entry, QByteArray(width - trimmed.size(), ' ') + trimmed);
  }
}

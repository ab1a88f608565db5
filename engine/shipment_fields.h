#pragma once
// The current shipment and its last rating: 70 text slots (0 to 69) that the rating run, the
// window's displays and the accessorial dialog write, and the breakdown, print and save read.
#include <QString>
#include <cstdint>

constexpr int kShipmentFieldCount = 70;

// The slots by name. Amounts are dollar texts of cents ("12.5"), weights pounds.
namespace ShipmentSlot {
enum : int16_t {
  Charge = 0,             // the charge before accessorial charges (what the accessorial dialog adds to)
  OriginZip = 1,
  OriginCity = 2,
  OriginDirect = 3,       // the first letter of the origin's direct-point label
  OriginTerminal = 4,
  DestZip = 5,
  DestCity = 6,
  DestDirect = 7,
  DestTerminal = 8,
  ServiceTime = 9,
  ProfileName = 10,
  FirstArticle = 11,      // four slots per article 1 to 10: weight, class, rate, charge
  TotalWeight = 51,
  ChargeSubtotal = 52,
  RatedAs = 53,
  DeficitWeight = 54,
  DeficitClass = 55,
  DeficitRate = 56,
  DeficitCharge = 57,
  BilledWeight = 58,
  RatedAsCharge = 59,     // the charge on the rated-as line
  DiscountPercent = 60,
  DiscountAmount = 61,
  AccessorialTotal = 62,  // accessorial, special-service and hazardous-materials charges
  RatedCharge = 63,
  FuelPercent = 64,
  FuelSurcharge = 65,
  ChargeWithFuel = 66,
  ConvertedTotal = 67,    // the total in the other currency
  ConversionValue = 68,
  DeliverySurcharge = 69,
};

// The slots of article n (1 to 10).
constexpr int16_t articleWeight(int n) { return int16_t(FirstArticle + 4 * (n - 1)); }
constexpr int16_t articleClass(int n) { return int16_t(articleWeight(n) + 1); }
constexpr int16_t articleRate(int n) { return int16_t(articleWeight(n) + 2); }
constexpr int16_t articleCharge(int n) { return int16_t(articleWeight(n) + 3); }
}  // namespace ShipmentSlot

// "GET" (exactly, case included) copies the slot into value; any other request word stores value
// into the slot. An index outside 0..69 is a caller error: nothing is read or written and the
// answer is false.
bool ShipmentField(const QString& request, int16_t index, QString& value);

// Shorthands for the two requests.
QString shipmentFieldText(int16_t index);
void putShipmentField(int16_t index, const QString& value);
// An amount of cents stored as its dollar text (platform::amountText), in the slot's own storage
// where it has room.
void putShipmentAmount(int16_t index, int64_t cents);
// A whole number stored as its decimal text ("1200", "-5").
void putShipmentWhole(int16_t index, int64_t value);
// The slot's text read as a number (platform::numericValue); an amount or whole number stored
// by putShipmentAmount or putShipmentWhole is answered from it, without reading the text back.
double shipmentFieldValue(int16_t index);

// [Rating] "Currency Conversion" (default "NO"), trimmed, read once and kept for the run; an
// empty value counts as "NO".
QString GetCurrencyConversionSetting();
// [Rating] "Conversion Value" read on every call (default "0"): the leading number of the text,
// the amount of the other currency per unit of the rating currency; 0 means no conversion.
float GetConversionValue();

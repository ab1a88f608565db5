#pragma once
// The current shipment and its last rating: 70 text slots (0 to 69) that the rating run, the
// window's displays and the accessorial dialog write, and the breakdown, print and save read.
#include <QString>
#include <cstdint>

constexpr int kShipmentFieldCount = 70;

// "GET" (exactly, case included) copies the slot into value; any other request word stores value
// into the slot. An index outside 0..69 is a caller error: nothing is read or written and the
// answer is false.
bool ShipmentField(const QString& request, int16_t index, QString& value);

// Shorthands for the two requests.
QString shipmentFieldText(int16_t index);
void putShipmentField(int16_t index, const QString& value);

// [Rating] "Currency Conversion" (default "NO"), trimmed, read once and kept for the run; an
// empty value counts as "NO".
QString GetCurrencyConversionSetting();
// [Rating] "Conversion Value" read on every call (default "0"): the leading number of the text,
// the amount of the other currency per unit of the rating currency; 0 means no conversion.
float GetConversionValue();

// For tests: every slot empty again and the kept currency setting forgotten.
void resetShipmentFieldsForTests();

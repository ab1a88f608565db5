#include "engine/shipment_fields.h"

#include "platform/numbers.h"
#include "platform/settings.h"

#include <array>

namespace {
std::array<QString, kShipmentFieldCount> shipmentFields;
QString currencyConversionSetting;
}  // namespace

bool ShipmentField(const QString& request, int16_t index, QString& value) {
  if (index < 0 || index >= kShipmentFieldCount) return false;
  if (request == QLatin1String("GET")) {
    value = shipmentFields[index];
  } else {
    shipmentFields[index] = value;
  }
  return true;
}

QString shipmentFieldText(int16_t index) {
  QString value;
  ShipmentField(QStringLiteral("GET"), index, value);
  return value;
}

void putShipmentField(int16_t index, const QString& value) {
  QString copy = value;
  ShipmentField(QStringLiteral("PUT"), index, copy);
}

QString GetCurrencyConversionSetting() {
  if (currencyConversionSetting.isEmpty()) {
    currencyConversionSetting = platform::readSettingTrimmed("Rating", "Currency Conversion", "NO");
    if (currencyConversionSetting.isEmpty()) currencyConversionSetting = QStringLiteral("NO");
  }
  return currencyConversionSetting;
}

float GetConversionValue() {
  return static_cast<float>(platform::numericValue(platform::readSetting("Rating", "Conversion Value", "0")));
}

void resetShipmentFieldsForTests() {
  for (QString& slot : shipmentFields) slot.clear();
  currencyConversionSetting.clear();
}

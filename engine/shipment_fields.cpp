#include "engine/shipment_fields.h"

#include "engine/scoped_setting.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <array>

namespace {
struct ModuleState {
  std::array<QString, kShipmentFieldCount> shipmentFields;
  QString currencyConversionSetting;
};

ModuleState& moduleState() {
  static ModuleState s = (platform::registerStateReset(resetShipmentFieldsForTests), ModuleState());
  return s;
}
}  // namespace

bool ShipmentField(const QString& request, int16_t index, QString& value) {
  if (index < 0 || index >= kShipmentFieldCount) return false;
  if (request == QLatin1String("GET")) {
    value = moduleState().shipmentFields[index];
  } else {
    moduleState().shipmentFields[index] = value;
  }
  return true;
}

// The two below serve a rating's sixty slot writes and the display's reads: the slot directly,
// without a request text to compare.
QString shipmentFieldText(int16_t index) {
  if (index < 0 || index >= kShipmentFieldCount) return {};
  return moduleState().shipmentFields[index];
}

void putShipmentField(int16_t index, const QString& value) {
  if (index < 0 || index >= kShipmentFieldCount) return;
  moduleState().shipmentFields[index] = value;
}

void putShipmentAmount(int16_t index, int64_t cents) {
  if (index < 0 || index >= kShipmentFieldCount) return;
  platform::assignAmountText(moduleState().shipmentFields[index], cents);
}

QString GetCurrencyConversionSetting() {
  if (moduleState().currencyConversionSetting.isEmpty()) {
    moduleState().currencyConversionSetting = platform::readSettingTrimmed("Rating", "Currency Conversion", "NO");
    if (moduleState().currencyConversionSetting.isEmpty()) moduleState().currencyConversionSetting = QStringLiteral("NO");
  }
  return moduleState().currencyConversionSetting;
}

float GetConversionValue() {
  // The rating's slots and its display both ask.
  thread_local ScopedSettingValue<float> kept;
  return kept.get(platform::iniFilePath(), [] {
    return static_cast<float>(platform::numericValue(
        platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Conversion Value"), QStringLiteral("0"))));
  });
}

void resetShipmentFieldsForTests() {
  for (QString& slot : moduleState().shipmentFields) slot.clear();
  moduleState().currencyConversionSetting.clear();
}

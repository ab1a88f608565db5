#include "engine/shipment_fields.h"

#include "engine/scoped_setting.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <array>
#include <bitset>

namespace {
struct ModuleState {
  std::array<QString, kShipmentFieldCount> shipmentFields;
  // The number each slot was last stored from, for the slots whose text is still that number's:
  // cents of an amount, or a whole number.
  std::array<int64_t, kShipmentFieldCount> cents{};
  std::bitset<kShipmentFieldCount> fromCents;
  std::bitset<kShipmentFieldCount> fromWhole;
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
    moduleState().fromCents.reset(size_t(index));
    moduleState().fromWhole.reset(size_t(index));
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
  ModuleState& s = moduleState();
  s.fromCents.reset(size_t(index));
  s.fromWhole.reset(size_t(index));
  // Most slots get the text they already hold; comparing costs less than sharing the new one.
  QString& slot = s.shipmentFields[index];
  // A slot given the very string it holds (shared, or the same literal) is unchanged at once.
  if (slot.constData() == value.constData() && slot.size() == value.size() && slot.isNull() == value.isNull()) return;
  if (slot.isNull() == value.isNull() && slot == value) return;
  slot = value;
}

void putShipmentAmount(int16_t index, int64_t cents) {
  if (index < 0 || index >= kShipmentFieldCount) return;
  ModuleState& s = moduleState();
  // The same amount again (the same shipment rated again): the slot already holds its text.
  if (s.fromCents.test(size_t(index)) && s.cents[size_t(index)] == cents) return;
  platform::assignAmountText(s.shipmentFields[index], cents);
  s.cents[size_t(index)] = cents;
  s.fromCents.set(size_t(index));
  s.fromWhole.reset(size_t(index));
}

void putShipmentWhole(int16_t index, int64_t value) {
  if (index < 0 || index >= kShipmentFieldCount) return;
  ModuleState& s = moduleState();
  // The same number again: the slot already holds its text.
  if (s.fromWhole.test(size_t(index)) && s.cents[size_t(index)] == value) return;
  s.shipmentFields[index] = QString::number(value);
  s.cents[size_t(index)] = value;
  s.fromWhole.set(size_t(index));
  s.fromCents.reset(size_t(index));
}

double shipmentFieldValue(int16_t index) {
  if (index < 0 || index >= kShipmentFieldCount) return 0;
  const ModuleState& s = moduleState();
  if (s.fromCents.test(size_t(index))) return platform::amountValue(s.cents[size_t(index)]);
  // A whole number's text reads back as the number itself while it is exact as a double.
  constexpr int64_t kExact = int64_t(1) << 53;
  if (s.fromWhole.test(size_t(index)) && s.cents[size_t(index)] > -kExact && s.cents[size_t(index)] < kExact)
    return double(s.cents[size_t(index)]);
  return platform::numericValue(s.shipmentFields[size_t(index)]);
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
  moduleState().fromCents.reset();
  moduleState().fromWhole.reset();
  moduleState().currencyConversionSetting.clear();
}

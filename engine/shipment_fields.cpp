#include "engine/shipment_fields.h"

#include "engine/scoped_setting.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <array>

namespace {
// What a slot's text was last made from: a text as given, or a number whose text it still is.
enum class StoredFrom : uint8_t { Text, Cents, Whole };

struct ModuleState {
  std::array<QString, kShipmentFieldCount> shipmentFields;
  std::array<StoredFrom, kShipmentFieldCount> storedFrom{};
  std::array<int64_t, kShipmentFieldCount> storedNumber{};  // for Cents and Whole
  QString currencyConversionSetting;
};

void resetShipmentFields();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetShipmentFields);
  return s.value();
}
}  // namespace

bool ShipmentField(const QString& request, int16_t index, QString& value) {
  if (index < 0 || index >= kShipmentFieldCount) return false;
  if (request == QLatin1String("GET")) {
    value = moduleState().shipmentFields[index];
  } else {
    moduleState().shipmentFields[index] = value;
    moduleState().storedFrom[size_t(index)] = StoredFrom::Text;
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
  s.storedFrom[size_t(index)] = StoredFrom::Text;
  // Most slots get the text they already hold (often the very string, shared or the same
  // literal); comparing costs less than sharing the new one.
  QString& slot = s.shipmentFields[index];
  const bool same = slot.isNull() == value.isNull() && slot.size() == value.size() &&
                    (slot.constData() == value.constData() || slot == value);
  if (!same) slot = value;
}

void putShipmentAmount(int16_t index, int64_t cents) {
  if (index < 0 || index >= kShipmentFieldCount) return;
  ModuleState& s = moduleState();
  // The same amount again (the same shipment rated again): the slot already holds its text.
  if (s.storedFrom[size_t(index)] == StoredFrom::Cents && s.storedNumber[size_t(index)] == cents) return;
  platform::assignAmountText(s.shipmentFields[index], cents);
  s.storedFrom[size_t(index)] = StoredFrom::Cents;
  s.storedNumber[size_t(index)] = cents;
}

void putShipmentWhole(int16_t index, int64_t value) {
  if (index < 0 || index >= kShipmentFieldCount) return;
  ModuleState& s = moduleState();
  // The same number again: the slot already holds its text.
  if (s.storedFrom[size_t(index)] == StoredFrom::Whole && s.storedNumber[size_t(index)] == value) return;
  s.shipmentFields[index] = QString::number(value);
  s.storedFrom[size_t(index)] = StoredFrom::Whole;
  s.storedNumber[size_t(index)] = value;
}

double shipmentFieldValue(int16_t index) {
  if (index < 0 || index >= kShipmentFieldCount) return 0;
  const ModuleState& s = moduleState();
  const int64_t number = s.storedNumber[size_t(index)];
  if (s.storedFrom[size_t(index)] == StoredFrom::Cents) return platform::amountValue(number);
  // A whole number's text reads back as the number itself while it is exact as a double.
  constexpr int64_t kExact = int64_t(1) << 53;
  if (s.storedFrom[size_t(index)] == StoredFrom::Whole && number > -kExact && number < kExact) return double(number);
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
  static ScopedSettingValue<float> kept;
  return kept.get(platform::iniFilePath(), [] {
    return static_cast<float>(platform::numericValue(
        platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Conversion Value"), QStringLiteral("0"))));
  });
}

namespace {
void resetShipmentFields() { moduleState() = ModuleState(); }
}  // namespace

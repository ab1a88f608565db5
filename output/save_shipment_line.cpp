#include "output/save_shipment_line.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"

#include <QList>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// A saved field's number is the number of the ShipmentFields slot it saves.
constexpr char16_t kNumberMask[] = u"#######0.00";

void restoreRealSave();

std::function<bool()>& testSave() {
  static platform::ProgramState<std::function<bool()>> save(restoreRealSave);
  return save.value();
}

ShipmentFileAppender& testAppender() {
  static platform::ProgramState<ShipmentFileAppender> appender(restoreRealSave);
  return appender.value();
}

void restoreRealSave() {
  testSave() = nullptr;
  testAppender() = nullptr;
}

// Texts that go between delimiters: points, cities, direct-point codes, terminals, service time,
// profile, the article classes, the rated-as code and the deficit class.
bool isDelimitedField(int field) {
  using namespace ShipmentSlot;
  if (field >= OriginZip && field <= ProfileName) return true;
  for (int n = 1; n <= 10; ++n) {
    if (field == articleClass(n)) return true;
  }
  return field == RatedAs || field == DeficitClass;
}

QString delimiterSetting() {
  const QString value = GetSaveShipmentsDelimiter();
  return value == QLatin1String("(none)") ? QString() : value;
}

QString separatorSetting() {
  const QString value = GetSaveShipmentsSeparator();
  if (value == QLatin1String("(tab)")) return QStringLiteral("\t");
  if (value == QLatin1String("(space)")) return QStringLiteral(" ");
  if (value == QLatin1String("(none)")) return QString();
  return value;
}

double slotValue(int16_t slot) { return shipmentFieldValue(slot); }

// The rated-charge field carries the shipment's total: the freight charge (with fuel when there is
// fuel), the special services when there are any, and the delivery surcharge when it adds to a sum.
QString shipmentTotalText() {
  using namespace ShipmentSlot;
  const double fuel = slotValue(FuelSurcharge);
  const double services = slotValue(AccessorialTotal);
  const double delivery = slotValue(DeliverySurcharge) / 100;  // kept in cents
  const double deliveryAdded = delivery > 0 ? delivery : 0;
  if (fuel > 0 && services > 0) {
    return platform::formatMask(slotValue(ChargeWithFuel) + services + deliveryAdded, kNumberMask);
  }
  if (fuel > 0) {
    if (delivery > 0) return platform::formatMask(slotValue(ChargeWithFuel) + delivery, kNumberMask);
    return shipmentFieldText(ChargeWithFuel);
  }
  if (services > 0) {
    return platform::formatMask(slotValue(RatedCharge) + services + deliveryAdded, kNumberMask);
  }
  return shipmentFieldText(RatedCharge);
}

QString fieldText(int field, const QString& delimiter) {
  using namespace ShipmentSlot;
  const int16_t slot = int16_t(field);
  if (slot == RatedCharge) return shipmentTotalText();
  if (slot == ConvertedTotal) return platform::formatMask(slotValue(slot), kNumberMask);
  if (slot == DeliverySurcharge) return platform::formatMask(slotValue(slot) / 100, kNumberMask);
  if (isDelimitedField(field)) return delimiter + shipmentFieldText(slot) + delimiter;
  return shipmentFieldText(slot);
}

// The saved fields in line order: by position, equal positions by field number.
QList<int> savedFieldOrder() {
  struct Entry {
    double position;
    int field;
  };
  QList<Entry> entries;
  for (int field = 1; field <= kSavedFieldCount; ++field) {
    const QString value = platform::readSetting(kSaveShipmentsSection, savedFieldKey(field), "NOTUSED");
    const double position = parseSavedFieldLayout(value).position;
    if (position > 0) entries.append({position, field});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.position < b.position; });
  QList<int> order;
  for (const Entry& entry : entries) order.append(entry.field);
  return order;
}

int appendBytes(const QString& path, const QByteArray& bytes) {
  if (testAppender()) return testAppender()(path, bytes);
  errno = 0;
  if (platform::appendToFile(path, bytes)) return 0;
  return errno != 0 ? errno : EIO;
}

// Names a file system here would take but the programs' file names never hold, and the value of
// a target that was never configured.
bool refusedPath(const QString& path) {
  if (path.trimmed().isEmpty() || path == QLatin1String("NONE")) return true;
  for (const QChar c : path) {
    if (QStringView(u"*?\"<>|").contains(c)) return true;
  }
  return false;
}

// One append of the whole content under the failure handling of saved shipments.
bool appendWithRetry(const QString& path, const QByteArray& bytes) {
  if (refusedPath(path)) return TellInvalidPath(path);
  for (;;) {
    const int error = appendBytes(path, bytes);
    if (error == 0) return true;
    if (error != ENOMEDIUM) return TellInvalidPath(path);
    const platform::MsgResult answer = platform::MsgBox("Put a floppy disk in the drive and close the drive door.",
                                                        platform::MsgButtons::OKCancel);
    if (answer != platform::MsgResult::OK) return false;
  }
}

}  // namespace

QString savedFieldKey(int field) { return QStringLiteral("Field %1").arg(field, 2, 10, QLatin1Char('0')); }

SavedFieldLayout parseSavedFieldLayout(const QString& value) {
  const qsizetype comma = value.indexOf(QLatin1Char(','));
  if (comma < 0) return {value, 0};
  return {value.left(comma), platform::roundHalfEven(platform::numericValue(QStringView(value).mid(comma + 1)))};
}

bool SaveShipmentLine(int16_t& flag) {
  (void)flag;
  if (testSave()) return testSave()();

  const QList<int> order = savedFieldOrder();
  if (order.isEmpty()) return false;
  const QString path = GetSaveShipmentsIn();
  const QString delimiter = delimiterSetting();
  const QString separator = separatorSetting();

  QStringList values;
  for (const int field : order) values.append(fieldText(field, delimiter));
  // One write of the whole line, so that a failure never leaves half a line in the file.
  return appendWithRetry(path, platform::toWindows1252(values.join(separator) + QStringLiteral("\r\n")));
}

bool CanAppendToFile(const QString& path) { return appendWithRetry(path, QByteArray()); }

bool TellInvalidPath(const QString& path) {
  platform::MsgBox("Invalid path or file name: " + path, platform::MsgButtons::OK);
  return false;
}

void setSaveShipmentLineForTests(std::function<bool()> save) { testSave() = std::move(save); }

void setShipmentFileAppenderForTests(ShipmentFileAppender appender) { testAppender() = std::move(appender); }

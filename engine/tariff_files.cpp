#include "engine/tariff_files.h"

#include "platform/numbers.h"

QByteArray TariffFileName(const QByteArray& tariffId, const QByteArray& prefix, const QByteArray& dateCode) {
  QByteArray name = tariffId + prefix + dateCode.left(2);
  // Months 1..9 are their digit, 10..12 the letters A..C; anything else adds no character, so the
  // extension then has only the two year digits.
  const double month = platform::numericValue(dateCode.mid(2, 2));
  if (month >= 1 && month <= 9 && month == static_cast<int>(month)) {
    name += char('0' + static_cast<int>(month));
  } else if (month >= 10 && month <= 12 && month == static_cast<int>(month)) {
    name += char('A' + static_cast<int>(month) - 10);
  }
  return name;
}

namespace {

QByteArray& damagedFile() {
  static QByteArray name;
  return name;
}

}  // namespace

QByteArray damagedTariffFile() { return damagedFile(); }

void noteDamagedTariffFile(const QByteArray& name) {
  if (damagedFile().isEmpty()) damagedFile() = name;
}

void clearDamagedTariffFile() { damagedFile().clear(); }

QString withDamagedTariffFileLine(const QString& message, const QByteArray& file) {
  if (file.isEmpty()) return message;
  return message + QLatin1Char('\n') + QString::fromLatin1(file) + QStringLiteral(" is missing or damaged.");
}

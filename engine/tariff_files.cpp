/*
 * Builds the names of a tariff's data files and keeps the first damaged file reported, in one
 * program-wide slot, until it is cleared. Names stay bytes until a file key or a message needs
 * text.
 */
#include "engine/tariff_files.h"

#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/text1252.h"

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

TariffFileNames tariffFileNames(const QByteArray& tariffId, const QByteArray& dateCode) {
  // The date code is read once; the other names take the extension of the first.
  const QByteArray zb = TariffFileName(tariffId, "ZB.", dateCode);
  // The 3 is the length of "ZB.": ABC123ZB.073 leaves 073.
  const QByteArray extension = zb.mid(tariffId.size() + 3);
  auto name = [&](const char* prefix) { return tariffId + prefix + extension; };
  // The values follow the field order of TariffFileNames; all are byte arrays, so two swapped ones
  // would still compile.
  return {tariffId,    dateCode,    zb,          name("MX."), name("BR."), name("MC."), name("AE."),
          name("LA."), name("CM."), name("ER."), name("RT."), name("AA."), name("AZ.")};
}

// Latin-1 maps each byte to the character of the same number, so different names keep different
// keys; messages decode as Windows-1252 instead.
QString tariffFileKey(const QByteArray& name) { return QString::fromLatin1(name); }

namespace {

QByteArray& damagedFile() {
  static platform::ProgramState<QByteArray> name(clearDamagedTariffFile);
  return name.value();
}

}  // namespace

// Returns a copy, which a later clear leaves intact.
QByteArray damagedTariffFile() { return damagedFile(); }

void noteDamagedTariffFile(const QByteArray& name) {
  if (damagedFile().isEmpty()) damagedFile() = name;
}

void clearDamagedTariffFile() { damagedFile().clear(); }

QString withDamagedFileLine(const QString& message, const QString& file) {
  if (file.isEmpty()) return message;
  return message + QLatin1Char('\n') + file + QStringLiteral(" is missing or damaged.");
}

QString withDamagedTariffFileLine(const QString& message, const QByteArray& file) {
  return withDamagedFileLine(message, platform::fromWindows1252(file));
}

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
  // A rating asks for the LTL tariff and the package tariff in turn.
  constexpr size_t kKept = 4;
  thread_local std::array<TariffFileNames, kKept> kept;
  thread_local size_t next = 0;
  for (const TariffFileNames& names : kept) {
    if (!names.zb.isEmpty() && names.tariffId == tariffId && names.dateCode == dateCode) return names;
  }
  // The date code is read once; the other names take the extension of the first.
  const QByteArray zb = TariffFileName(tariffId, "ZB.", dateCode);
  const QByteArray extension = zb.mid(tariffId.size() + 3);
  auto name = [&](const char* prefix) { return tariffId + prefix + extension; };
  TariffFileNames& names = kept[next];
  next = (next + 1) % kKept;
  names = {tariffId,    dateCode,    zb,          name("MX."), name("BR."), name("MC."), name("AE."),
           name("LA."), name("CM."), name("ER."), name("RT."), name("AA."), name("AZ.")};
  return names;
}

QString tariffFileKey(const QByteArray& name) {
  // Two sets of names (the LTL and the package tariff) with room to spare.
  constexpr size_t kKept = 24;
  struct Kept {
    // The address of each kept name's bytes, apart, so that the first search is a short scan.
    std::array<const char*, kKept> bytes{};
    std::array<QByteArray, kKept> names;  // each on a buffer of its own, unchanged while shared
    std::array<QString, kKept> keys;
    size_t next = 0;
  };
  thread_local Kept kept;
  // The names of a query are shared copies of the kept set's, so most are found by the address of
  // their bytes before any comparison of the bytes.
  for (size_t i = 0; i < kKept; ++i) {
    if (kept.bytes[i] == name.constData() && kept.names[i].size() == name.size()) return kept.keys[i];
  }
  for (size_t i = 0; i < kKept; ++i) {
    if (kept.bytes[i] && kept.names[i] == name) return kept.keys[i];
  }
  const size_t slot = kept.next;
  kept.next = (kept.next + 1) % kKept;
  // A name on bytes it does not own (raw data) is copied: those bytes could change under it.
  QByteArray owned = name;
  if (!owned.data_ptr().d_ptr()) owned = QByteArray(name.constData(), name.size());
  kept.names[slot] = owned;
  kept.bytes[slot] = kept.names[slot].constData();
  kept.keys[slot] = QString::fromLatin1(name);
  return kept.keys[slot];
}

namespace {

QByteArray& damagedFile() {
  static platform::ProgramState<QByteArray> name(clearDamagedTariffFile);
  return name.value();
}

}  // namespace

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

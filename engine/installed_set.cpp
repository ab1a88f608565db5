#include "engine/installed_set.h"

#include "engine/install_rollback.h"
#include "engine/package_tariff.h"
#include "engine/tariff_files.h"
#include "engine/tariff_spec.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/text1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

struct LoadedSet {
  bool noted = false;
  QByteArray stamp;
};

LoadedSet& loadedSet() {
  static platform::ProgramState<LoadedSet> set(resetLoadedSet);
  return set.value();
}

// An installation has written its record and not yet ended or been rolled back. The record is
// written under this very name in the program folder.
bool installationUnfinished() { return QFileInfo::exists(QString::fromLatin1(kInstallJournalName)); }

// The prefixes of the tariff data files a tariff query opens.
const char* const kTariffPrefixes[] = {"ZB.", "MX.", "BR.", "ER.", "AE.", "LA.", "MC.", "CM."};

// A tariff data file of that prefix for any tariff and date ("KST001ZB.261", "ABC123BR.07"), in
// capitals; the package tariff's files are not the tariff's.
bool isTariffFileOfKind(const QByteArray& upper, const QByteArray& prefix) {
  if ((upper.size() != 11 && upper.size() != 12) || upper.mid(6, 3) != prefix || upper.startsWith(kPackageTariffId))
    return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(upper[9]) || !digit(upper[10])) return false;
  return upper.size() == 11 || digit(upper[11]) || (upper[11] >= 'A' && upper[11] <= 'C');
}

}  // namespace

QByteArray installedSetStamp() {
  QByteArray text;
  if (!platform::readWholeFile(platform::resolveFile(QStringLiteral("FILE_VERSIONS.TXT")), text)) return {};
  return fileVersionsDigest(text);
}

bool noteLoadedSet(const QByteArray& stampBefore) {
  if (installationUnfinished() || installedSetStamp() != stampBefore) return false;
  loadedSet() = {true, stampBefore};
  return true;
}

QString changedSetProblem() {
  const LoadedSet& set = loadedSet();
  if (!set.noted) return {};
  if (installationUnfinished())
    return QStringLiteral("An update of the data files is being installed, or was cut off, by another copy of the "
                          "rater.\r\nClose this program and start it again when the update has ended.");
  if (installedSetStamp() != set.stamp)
    return QStringLiteral("The data files were updated by another copy of the rater since this program started.\r\n"
                          "Close this program and start it again to rate with the new files.");
  return {};
}

QString installedDuringStartText() {
  return QStringLiteral("An update of the data files was being installed by another copy of the rater while this one "
                        "started.\r\nStart the rater again when the update has ended.");
}

QString tariffSetProblem(const TariffSpec& spec, const QString& specName) {
  // A record without an identifier names no files: its own check refuses it.
  if (platform::trimText(spec.TariffId).isEmpty() || spec.TariffId.contains('\0')) return {};
  QList<QByteArray> present;
  for (const QString& name : QDir(QStringLiteral(".")).entryList(QDir::Files | QDir::Hidden))
    present.append(QFile::encodeName(name).toUpper());
  const QByteArray dateCode = tariffDateCode(spec);
  QStringList missing;
  for (const char* prefix : kTariffPrefixes) {
    const QByteArray named = TariffFileName(spec.TariffId, prefix, dateCode).toUpper();
    if (present.contains(named)) continue;
    const bool otherOfKind = std::any_of(present.begin(), present.end(),
                                         [prefix](const QByteArray& name) { return isTariffFileOfKind(name, prefix); });
    if (otherOfKind) missing << platform::fromWindows1252(named);
  }
  if (missing.isEmpty()) return {};
  return QStringLiteral("%1 is the specification of tariff %2 effective %3, whose data files %4 are not in the "
                        "program folder: the specification and the tariff data files are not of one version.")
      .arg(specName, platform::fromWindows1252(platform::trimText(spec.TariffId)), QString::number(spec.EffectiveDate),
           missing.join(", "));
}

void resetLoadedSet() { loadedSet() = LoadedSet(); }

#include "engine/main_module.h"

#include "engine/install_rollback.h"
#include "engine/installed_set.h"
#include "engine/profile_record.h"
#include "engine/settings_getters.h"
#include "engine/startup_tables.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/files_together.h"
#include "platform/stale_temporaries.h"
#include "platform/text1252.h"
#include "platform/url_opener.h"
#include "platform/working_folder.h"

#include <QDir>

namespace {

void resetMainModule();

QString& programSectionName() {
  static platform::ProgramState<QString> name(resetMainModule);
  return name.value();
}

// The first line of OWNER.TXT trimmed of blanks, or empty when there is no licensed owner.
QByteArray ownerName() {
  QList<QByteArray> lines;
  if (!platform::readLines("OWNER.TXT", lines) || lines.isEmpty()) return {};
  const QByteArray owner = platform::trimText(lines.first());
  // An unlicensed installation carries the placeholder "NONE" (any case, maybe followed by words).
  if (owner.left(4).toUpper() == "NONE") return {};
  return owner;
}

// The lane files of the stored profiles: the ones the programs write besides their fixed files.
QStringList storedLaneFiles() {
  QByteArray content;
  if (!platform::readWholeFile("Profiles.dat", content)) return {};
  QStringList names;
  for (qsizetype at = 0; at + ProfileRecord::kRecordLength <= content.size(); at += ProfileRecord::kRecordLength)
    names.append(laneFileName(content.mid(at, ProfileRecord::kNameLength)));
  return names;
}

// The data files an update may replace: the names of the installed versions, before each comma.
QStringList updatableDataFiles() {
  QList<QByteArray> lines;
  if (!platform::readLines("FILE_VERSIONS.TXT", lines)) return {};
  QStringList names;
  for (const QByteArray& line : lines) {
    const qsizetype comma = line.indexOf(',');
    if (comma > 0) names.append(QString::fromLatin1(line.left(comma).trimmed()));
  }
  return names;
}

// Where the user finds the name and the file: the setting that names it and the folder searched.
QString tariffSpecLookedFor(const QString& programFolder) {
  return "\n\n[Rating] \"Tariff Spec File\" in KOLT.INI names this file; it was looked for in the program folder " +
         QDir::toNativeSeparators(programFolder) + ".";
}

}  // namespace

bool LoadProgramData(const QString& programFolder, QString& error) {
  // Every file of the program is found by bare name in the program folder.
  platform::setWorkingFolder(programFolder);
  platform::setIniFilePath(QDir(programFolder).filePath("KOLT.INI"));
  // A settings file that is there but cannot be read is told as such: every setting would
  // otherwise read as missing, and the user be sent looking for the wrong cause.
  QByteArray settings;
  QString reason;
  if (platform::fileExists("KOLT.INI") && !platform::readWholeFile("KOLT.INI", settings, &reason)) {
    error = QStringLiteral("Cannot read KOLT.INI: %1").arg(reason);
    return false;
  }
  // A change of two files cut off is finished or undone first: it needs its scratch files.
  if (!platform::recoverFilesChangedTogether(error)) return false;
  // What saves and downloads of programs since killed left behind.
  platform::removeStaleTemporaries(programFolder, storedLaneFiles(), updatableDataFiles());
  // An update of the data files cut off by a kill is undone before any data file is read.
  if (!RollBackUnfinishedUpdate(error)) return false;

  // The set of data files as it stands before any is read, to be held against the set after.
  const QByteArray setBefore = installedSetStamp();
  if (!LoadStartupTables(error)) return false;

  TariffSpec spec;
  bool specMissing = false;
  GetTariffSpec(spec, &specMissing);
  if (specMissing) {
    const QString name = GetTariffSpecFile();
    error = name == QLatin1String("NONE")
                ? QStringLiteral("No tariff specification file: [Rating] \"Tariff Spec File\" is not set in KOLT.INI")
                : "File not found: " + name + tariffSpecLookedFor(programFolder);
    return false;
  }
  // An installation by another copy that began or ended meanwhile may have given files of two sets.
  if (!noteLoadedSet(setBefore)) {
    error = installedDuringStartText();
    return false;
  }
  // A specification that does not belong with the tariff data files would rate every lane from
  // files of another version, or from none.
  error = tariffSetProblem(spec, GetTariffSpecFile());
  return error.isEmpty();
}

int startupExitStatus(StartupStatus status) { return status == StartupStatus::Failed ? 1 : 0; }

QString ComposeWindowTitle(const TariffSpec& spec) {
  const QByteArray owner = ownerName();
  if (!owner.isEmpty()) return "Shipment Rating : Licensed to " + platform::fromWindows1252(owner);
  return "Shipment Rating : " + platform::fromWindows1252(platform::trimText(spec.TariffName));
}

QString ProgramSection(const QString& value, const QString& request) {
  if (request == QLatin1String("SET")) programSectionName() = value;
  return programSectionName();
}

void LaunchWebSite() {
  // Not trimmed: only the exact text "NONE" means no web site.
  const QString url = GetLaunchUrl();
  if (url == QLatin1String("NONE") || platform::openAddress(url)) return;
  // The address, to be copied into a browser by hand.
  platform::MsgBox("No web browser could be started for the web site. Its address is:\r\n\r\n" + url,
                   platform::MsgButtons::OK, platform::MsgIcon::Information, "Web Site");
}

int16_t InitTariffFiles() {
  TariffSpec spec;
  GetTariffSpec(spec);
  int32_t rateBase = 0;
  RateTable table;
  const QByteArray result = QueryTariff("I", spec.TariffId, tariffDateCode(spec), "00000", "00000", rateBase, table);
  return static_cast<int16_t>(platform::roundHalfEven(platform::numericValue(result)));
}

int16_t CloseTariffFiles() {
  int32_t rateBase = 0;
  RateTable table;
  const QByteArray result = QueryTariff("C", QByteArray(6, ' '), QByteArray(6, ' '), "00000", "00000", rateBase, table);
  return static_cast<int16_t>(platform::roundHalfEven(platform::numericValue(result)));
}

namespace {
void resetMainModule() { programSectionName().clear(); }
}  // namespace

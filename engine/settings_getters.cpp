/*
 * Looks up single settings by section and key and returns them as text, except for GetUseAmcTable,
 * which answers yes or no. The caching getters share one ModuleState reached through
 * moduleState(), where an empty text means "not read yet"; the others ask the settings again on
 * each call. Cached values last until resetSettingsGetters replaces the state, so after a setting
 * changes a cached getter still gives the old text while an uncached one can give the new.
 */
#include "engine/settings_getters.h"

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/program_state.h"
#include "platform/settings.h"

namespace {

struct ModuleState {
  QString accessorialLabel;
  QString rulesTariffFile;
  QString serviceGuideFile;
  QString serviceTimeExeName;
  QString helpFileName;
  QString directPointsFileName;
};

// Declared ahead because moduleState() hands it to ProgramState, while its body in turn calls
// moduleState().
void resetSettingsGetters();

// The state is created on the first call, so no getter depends on start-up order for it.
ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetSettingsGetters);
  return s.value();
}

// Read once while the cached value is empty; trimmed, and an empty value replaced.
const QString& cachedTrimmed(QString& cache, const QString& section, const QString& key,
                             const QString& replacement) {
  // Emptiness is the only sign of an unread value, so replacement must not be empty; otherwise
  // each call would read the settings again.
  if (!cache.isEmpty()) return cache;
  cache = platform::readSettingTrimmed(section, key, QStringLiteral("NONE"));
  // A missing key has already become "NONE" above; this covers a key that is present but blank
  // after trimming.
  if (cache.isEmpty()) cache = replacement;
  return cache;
}

QString companionProgramKey(CompanionProgram program) {
  switch (program) {
  case CompanionProgram::SpeedSheet: return QStringLiteral("Speed Sheet Executable Name");
  case CompanionProgram::SpeedSheet1: return QStringLiteral("Speed Sheet 1 Executable Name");
  case CompanionProgram::SpeedSheet2: return QStringLiteral("Speed Sheet 2 Executable Name");
  case CompanionProgram::Rater: return QStringLiteral("Rater Executable Name");
  case CompanionProgram::BillOfLading: return QStringLiteral("BOL Executable Name");
  // Leaves the switch for the return below it, so the function has an answer on each path.
  case CompanionProgram::ServiceTime: break;
  }
  return QStringLiteral("Service Time Executable Name");
}

const QString kSaveShipmentsSection = QStringLiteral("Save Shipments");

}  // namespace

QString GetAccessorialLabel() {
  // Returns before the "NONE" test further down, which works because the cache never keeps "NONE"
  // once the first call has finished.
  if (!moduleState().accessorialLabel.isEmpty()) return moduleState().accessorialLabel;
  cachedTrimmed(moduleState().accessorialLabel, QStringLiteral("Main Menu"), QStringLiteral("Accessorial Label"),
                QStringLiteral("Accessorials"));
  // A missing key comes back as "NONE" and a blank one as "Accessorials"; both end as the same
  // label. The result is written into the cache, so the conversion happens once.
  if (moduleState().accessorialLabel == QLatin1String("NONE")) moduleState().accessorialLabel = QStringLiteral("Accessorials");
  return moduleState().accessorialLabel;
}

QString GetRulesTariffFile() {
  return cachedTrimmed(moduleState().rulesTariffFile, QStringLiteral("Main Menu"), QStringLiteral("Rules Tariff File"),
                       QStringLiteral("NONE"));
}

QString GetServiceGuideFile() {
  return cachedTrimmed(moduleState().serviceGuideFile, QStringLiteral("Main Menu"), QStringLiteral("Service Guide File"),
                       QStringLiteral("NONE"));
}

// Reads the same key as GetCompanionProgram(CompanionProgram::ServiceTime), but keeps the first
// answer, so the two can differ after the setting changes.
QString GetServiceTimeExeName() {
  return cachedTrimmed(moduleState().serviceTimeExeName, QStringLiteral("Main Menu"),
                       companionProgramKey(CompanionProgram::ServiceTime), QStringLiteral("NONE"));
}

QString GetHelpFileName() {
  return cachedTrimmed(moduleState().helpFileName, QStringLiteral("Rating"), QStringLiteral("Help File"), QStringLiteral("NONE"));
}

QString GetDirectPointsFileName() {
  if (!moduleState().directPointsFileName.isEmpty()) return moduleState().directPointsFileName;
  const QString name = GetDirectPointsFile();
  // The existence test is made once and its outcome kept: a file that appears later is still
  // answered as "NONE" until the state is reset. The name is tested untrimmed, exactly as
  // GetDirectPointsFile returned it.
  moduleState().directPointsFileName = platform::fileExists(name) ? name : QStringLiteral("NONE");
  return moduleState().directPointsFileName;
}

QString GetLastProfileUsed() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Last Profile Used"),
                               QStringLiteral("-Default-"));
}

QString GetPictureFileName() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Picture File"), QStringLiteral("NONE"));
}

// The default is a null text rather than "NONE", so callers test this one for emptiness.
QString GetTariffLabel() { return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Tariff Label"), QString()); }

QString GetCarrierName() {
  return platform::readSetting(QStringLiteral("Main Menu"), QStringLiteral("Carrier Name"), QStringLiteral("NONE"));
}

QString GetProductName() {
  return platform::readSetting(QStringLiteral("Main Menu"), QStringLiteral("Product Name"), QStringLiteral("NONE"));
}

QString GetTariffSpecFile() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Tariff Spec File"), QStringLiteral("NONE"));
}

QString GetLaunchUrl() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Launch URL"), QStringLiteral("NONE"));
}

QString GetHelpDeskCaption() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Help Desk"), QStringLiteral("NONE"));
}

QString GetHelpDeskFile() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Help Desk File"), QStringLiteral("NONE"));
}

QString GetShowDiscounts() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Show Discounts"), QStringLiteral("ALL"));
}

QString GetHjqAltLogo() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("HJQ Alt Logo"), QStringLiteral("NONE"));
}

QString GetCanZipTerminalFile() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("CAN ZIP Terminal File"), QStringLiteral("NONE"));
}

QString GetDirectPointsFile() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Direct Points File"), QStringLiteral("NONE"));
}

QString GetShowDirectPoints() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Show Direct Points"), QStringLiteral("YES"));
}

// Goes to readProfileString with the settings path spelled out, since this getter has to pass
// error through to its caller.
QString GetProfileControlFile(QString* error) {
  return platform::readProfileString(QStringLiteral("Rating"), QStringLiteral("Profile Control File"),
                                     QStringLiteral("NONE"), platform::iniFilePath(), error);
}

// The comparison is for anything other than "NO", so " NO " trims to off, while a key present with
// a blank value counts as on.
bool GetUseAmcTable() {
  return platform::readSettingTrimmed(QStringLiteral("Rating"), QStringLiteral("Use Varnel AMC Table"),
                                      QStringLiteral("NO")) != QLatin1String("NO");
}

// The key comes from the caller and the text goes back unchecked; fuelPercentProblem does its own
// trimming and number test.
QString GetFuelSurcharge(const QString& key) {
  return platform::readSetting(QStringLiteral("Rating"), key, QStringLiteral("0"));
}

QString GetSaveShipmentsIn() {
  return platform::readSetting(kSaveShipmentsSection, QStringLiteral("Save Shipments In"), QStringLiteral("NONE"));
}

// The default is a single double quote character; the backslash belongs to the literal.
QString GetSaveShipmentsDelimiter() {
  return platform::readSetting(kSaveShipmentsSection, QStringLiteral("Save Shipments Delimiter"), QStringLiteral("\""));
}

QString GetSaveShipmentsSeparator() {
  return platform::readSetting(kSaveShipmentsSection, QStringLiteral("Save Shipments Separator"), QStringLiteral(","));
}

// Not cached, so a changed command line is picked up on the next call.
QString GetCompanionProgram(CompanionProgram program) {
  return platform::readSettingTrimmed(QStringLiteral("Main Menu"), companionProgramKey(program), QStringLiteral("NONE"));
}

namespace {
// Assigning a fresh ModuleState empties all the cached texts at once, which makes each caching
// getter read its setting again on its next call. A new cached field added to the struct is
// covered without a change here.
void resetSettingsGetters() { moduleState() = ModuleState(); }
}  // namespace

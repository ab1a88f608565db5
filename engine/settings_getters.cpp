#include "engine/settings_getters.h"

#include "platform/files.h"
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

void resetSettingsGetters();

ModuleState& moduleState() {
  static ModuleState s = (platform::registerStateReset(resetSettingsGetters), ModuleState());
  return s;
}

// Read once while the cached value is empty; trimmed, and an empty value replaced.
const QString& cachedTrimmed(QString& cache, const QString& section, const QString& key,
                             const QString& replacement) {
  if (!cache.isEmpty()) return cache;
  cache = platform::readSettingTrimmed(section, key, QStringLiteral("NONE"));
  if (cache.isEmpty()) cache = replacement;
  return cache;
}

}  // namespace

QString GetAccessorialLabel() {
  if (!moduleState().accessorialLabel.isEmpty()) return moduleState().accessorialLabel;
  cachedTrimmed(moduleState().accessorialLabel, QStringLiteral("Main Menu"), QStringLiteral("Accessorial Label"),
                QStringLiteral("Accessorials"));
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

QString GetServiceTimeExeName() {
  return cachedTrimmed(moduleState().serviceTimeExeName, QStringLiteral("Main Menu"),
                       QStringLiteral("Service Time Executable Name"), QStringLiteral("NONE"));
}

QString GetHelpFileName() {
  return cachedTrimmed(moduleState().helpFileName, QStringLiteral("Rating"), QStringLiteral("Help File"), QStringLiteral("NONE"));
}

QString GetDirectPointsFileName() {
  if (!moduleState().directPointsFileName.isEmpty()) return moduleState().directPointsFileName;
  const QString name =
      platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Direct Points File"), QStringLiteral("NONE"));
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

QString GetTariffLabel() { return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Tariff Label"), QString()); }

namespace {
void resetSettingsGetters() { moduleState() = ModuleState(); }
}  // namespace

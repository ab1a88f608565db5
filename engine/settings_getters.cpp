#include "engine/settings_getters.h"

#include "platform/files.h"
#include "platform/settings.h"

namespace {

QString accessorialLabel;
QString rulesTariffFile;
QString serviceGuideFile;
QString serviceTimeExeName;
QString helpFileName;
QString directPointsFileName;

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
  if (!accessorialLabel.isEmpty()) return accessorialLabel;
  cachedTrimmed(accessorialLabel, QStringLiteral("Main Menu"), QStringLiteral("Accessorial Label"),
                QStringLiteral("Accessorials"));
  if (accessorialLabel == QLatin1String("NONE")) accessorialLabel = QStringLiteral("Accessorials");
  return accessorialLabel;
}

QString GetRulesTariffFile() {
  return cachedTrimmed(rulesTariffFile, QStringLiteral("Main Menu"), QStringLiteral("Rules Tariff File"),
                       QStringLiteral("NONE"));
}

QString GetServiceGuideFile() {
  return cachedTrimmed(serviceGuideFile, QStringLiteral("Main Menu"), QStringLiteral("Service Guide File"),
                       QStringLiteral("NONE"));
}

QString GetServiceTimeExeName() {
  return cachedTrimmed(serviceTimeExeName, QStringLiteral("Main Menu"),
                       QStringLiteral("Service Time Executable Name"), QStringLiteral("NONE"));
}

QString GetHelpFileName() {
  return cachedTrimmed(helpFileName, QStringLiteral("Rating"), QStringLiteral("Help File"), QStringLiteral("NONE"));
}

QString GetDirectPointsFileName() {
  if (!directPointsFileName.isEmpty()) return directPointsFileName;
  const QString name =
      platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Direct Points File"), QStringLiteral("NONE"));
  directPointsFileName = platform::fileExists(name) ? name : QStringLiteral("NONE");
  return directPointsFileName;
}

QString GetLastProfileUsed() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Last Profile Used"),
                               QStringLiteral("-Default-"));
}

QString GetPictureFileName() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Picture File"), QStringLiteral("NONE"));
}

QString GetTariffLabel() { return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Tariff Label"), QString()); }

void resetSettingsGettersForTests() {
  accessorialLabel.clear();
  rulesTariffFile.clear();
  serviceGuideFile.clear();
  serviceTimeExeName.clear();
  helpFileName.clear();
  directPointsFileName.clear();
}

#include "platform/settings.h"

#include "platform/ini_file.h"
#include "platform/program_state.h"
#include "platform/save_failures.h"

#include <algorithm>

namespace platform {
namespace {

// Asked on every setting read: a plain object (constant-initialised, no guard) for the stored path.
QString storedIniPath;

// Until start-up sets the path again.
void forgetIniFilePath() { storedIniPath.clear(); }

}  // namespace

// Blanks at the ends, as the programs trim a value they read; a value without any is handed on
// as it is.
QString trimBlanks(QString text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (begin == 0 && end == text.size()) return text;
  return text.mid(begin, end - begin);
}

void setIniFilePath(const QString& path) {
  // Registered by the one writer, so that the readers stay without a guard.
  static const bool registered = (registerStateReset(forgetIniFilePath), true);
  (void)registered;
  storedIniPath = path;
}

const QString& iniFilePath() {
  if (!storedIniPath.isEmpty()) return storedIniPath;
  // Until start-up sets it, the settings file is the one in the program folder.
  static const QString fallback = QStringLiteral("KOLT.INI");
  return fallback;
}

QString readSetting(const QString& section, const QString& key, const QString& defaultValue) {
  return readProfileString(section, key, defaultValue, iniFilePath());
}

QString readSettingTrimmed(const QString& section, const QString& key, const QString& defaultValue) {
  return trimBlanks(readSetting(section, key, defaultValue));
}

int readSettingInt(const QString& section, const QString& key, int defaultValue) {
  return readProfileInt(section, key, defaultValue, iniFilePath());
}

int readSettingTwips(const QString& section, const QString& key, int defaultValue, int low, int high) {
  return std::clamp(readSettingInt(section, key, defaultValue), low, high);
}

bool writeSetting(const QString& section, const QString& key, const QString& value) {
  return writeSettings(section, {{key, value}});
}

bool writeSettings(const QString& section, const QList<std::pair<QString, QString>>& values) {
  QString error;
  if (writeProfileStrings(section, values, iniFilePath(), &error)) return true;
  if (!error.isEmpty()) tellSaveFailure(iniFilePath(), error);
  return false;
}

}  // namespace platform

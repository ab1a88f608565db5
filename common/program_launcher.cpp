#include "common/program_launcher.h"

#include "platform/interaction.h"
#include "platform/program_start.h"
#include "platform/settings.h"

#include <QProcess>
#include <QStringList>

namespace {

const char* keyOf(const QString& word) {
  static const struct {
    const char* word;
    const char* key;
  } keys[] = {
      {"SPEEDSHEET", "Speed Sheet Executable Name"},
      {"SPEEDSHEET1", "Speed Sheet 1 Executable Name"},
      {"SPEEDSHEET2", "Speed Sheet 2 Executable Name"},
      {"RATER", "Rater Executable Name"},
      {"BILLOFLADING", "BOL Executable Name"},
      {"SERVICETIME", "Service Time Executable Name"},
  };
  for (const auto& entry : keys) {
    if (word == QLatin1String(entry.word)) return entry.key;
  }
  return nullptr;
}

QString mainMenuProgram(const char* key) { return platform::readSettingTrimmed("Main Menu", key, "NONE"); }

}  // namespace

bool StartProgramReporting(const QString& commandLine) {
  QString error;
  if (platform::startCommandLine(commandLine, &error)) return true;
  // The system's own reason ("execv: No such file or directory") means nothing to the user.
  const QStringList words = QProcess::splitCommand(commandLine.trimmed());
  const QString name = words.isEmpty() ? commandLine.trimmed() : words.first();
  platform::MsgBox("Cannot start " + name + ".", platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
  return false;
}

bool LaunchCompanionProgram(const QString& programWord) {
  const QString word = programWord.toUpper();
  const char* key = keyOf(word);
  if (!key) return false;
  QString program = mainMenuProgram(key);
  if (program == QLatin1String("NONE") && (word == QLatin1String("SPEEDSHEET1") || word == QLatin1String("SPEEDSHEET2"))) {
    program = mainMenuProgram("Speed Sheet Executable Name");
  }
  if (program == QLatin1String("NONE")) return false;
  return StartProgramReporting(program);
}

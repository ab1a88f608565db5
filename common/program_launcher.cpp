/*
 * Turns a program word into a running program: the word is upper-cased, matched in a fixed table
 * and exchanged for a command line from the settings, which is then started, with a message box if
 * that fails.
 */
#include "common/program_launcher.h"

#include "engine/settings_getters.h"
#include "platform/interaction.h"
#include "platform/program_start.h"

#include <QProcess>
#include <QStringList>
#include <optional>

namespace {

// The match is exact, so the caller has to pass the word in upper case.
std::optional<CompanionProgram> programOf(const QString& word) {
  static const struct {
    const char* word;
    CompanionProgram program;
  } programs[] = {
      {"SPEEDSHEET", CompanionProgram::SpeedSheet},
      {"SPEEDSHEET1", CompanionProgram::SpeedSheet1},
      {"SPEEDSHEET2", CompanionProgram::SpeedSheet2},
      {"RATER", CompanionProgram::Rater},
      {"BILLOFLADING", CompanionProgram::BillOfLading},
      {"SERVICETIME", CompanionProgram::ServiceTime},
  };
  for (const auto& entry : programs) {
    if (word == QLatin1String(entry.word)) return entry.program;
  }
  return std::nullopt;
}

}  // namespace

bool StartProgramReporting(const QString& commandLine) {
  QString error;
  if (platform::startCommandLine(commandLine, &error)) return true;
  // The system's own reason ("execv: No such file or directory") means nothing to the user.
  const QStringList words = QProcess::splitCommand(commandLine.trimmed());
  // A blank command line splits into no words, and first() needs at least one.
  const QString name = words.isEmpty() ? commandLine.trimmed() : words.first();
  platform::MsgBox("Cannot start " + name + ".", platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
  return false;
}

bool LaunchCompanionProgram(const QString& programWord) {
  const QString word = programWord.toUpper();
  const std::optional<CompanionProgram> companion = programOf(word);
  if (!companion) return false;
  QString program = GetCompanionProgram(*companion);
  // With SPEEDSHEET2 set to NONE the SpeedSheet setting is tried; if that is NONE too, the next
  // test returns false without a message.
  if (program == QLatin1String("NONE") && (word == QLatin1String("SPEEDSHEET1") || word == QLatin1String("SPEEDSHEET2"))) {
    program = GetCompanionProgram(CompanionProgram::SpeedSheet);
  }
  if (program == QLatin1String("NONE")) return false;
  // False from here means the user has already been told.
  return StartProgramReporting(program);
}

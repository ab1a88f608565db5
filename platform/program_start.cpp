#include "platform/program_start.h"

#include "platform/files.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

bool startCommandLine(const QString& commandLine, QString* error) {
  QStringList parts = QProcess::splitCommand(commandLine.trimmed());
  if (parts.isEmpty()) {
    if (error) *error = "No program named";
    return false;
  }
  QString name = parts.takeFirst();
  if (!fileExists(name) && name.endsWith(".exe", Qt::CaseInsensitive) && fileExists(name.chopped(4))) {
    name.chop(4);
  }
  // A program of the program folder first; otherwise the name as given, for the system's search path.
  const QString program = fileExists(name) ? QFileInfo(resolveFile(name)).absoluteFilePath() : name;
  QProcess process;
  process.setProgram(program);
  process.setArguments(parts);
  if (process.startDetached()) return true;
  if (error) *error = process.errorString();
  return false;
}

}  // namespace platform

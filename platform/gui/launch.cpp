#include "platform/gui/launch.h"

#include "platform/files.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace platform {

bool openUrl(const QString& url) {
  // A document of the program folder opens as a file; anything else as an address.
  const QUrl target = fileExists(url) ? QUrl::fromLocalFile(QFileInfo(resolveFile(url)).absoluteFilePath())
                                      : QUrl::fromUserInput(url);
  if (!target.isValid() || target.isEmpty()) return false;
  return QDesktopServices::openUrl(target);
}

bool startProgram(const QString& commandLine) {
  QStringList parts = QProcess::splitCommand(commandLine);
  if (parts.isEmpty()) return false;
  const QString name = parts.takeFirst();
  // A program of the program folder (in any letter case) first; otherwise the name as given, for
  // the system to find on its search path.
  const QString program = fileExists(name) ? QFileInfo(resolveFile(name)).absoluteFilePath() : name;
  return QProcess::startDetached(program, parts);
}

bool showHelpTopic(const QString& helpFile, const QString& topic) {
  Q_UNUSED(topic);
  if (!fileExists(helpFile)) return false;
  // Topics are pages inside the help file, which only its own viewer can show; the desktop opens
  // the file itself.
  return openUrl(helpFile);
}

void activateWindow(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace platform

/*
 * Hands URLs, programs and help files to the desktop, resolving program and help file names first,
 * and brings windows forward.
 */
#include "platform/launch.h"

#include "platform/files.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QWidget>

namespace platform {

bool openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl::fromUserInput(url)); }

bool startProgram(const QString& commandLine) {
  // Double quotes keep a path with spaces whole: "a b" c gives two parts.
  QStringList parts = QProcess::splitCommand(commandLine);
  if (parts.isEmpty()) return false;
  const QString program = resolveFile(parts.takeFirst());
  // True means started, not finished.
  return QProcess::startDetached(program, parts);
}

bool showHelpTopic(const QString& helpFile, const QString& topic) {
  Q_UNUSED(topic);
  if (!fileExists(helpFile)) return false;
  return openUrl(resolveFile(helpFile));
}

void activateWindow(QWidget* window) {
  if (!window) return;
  // Shown first, since a hidden window cannot take focus.
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace platform

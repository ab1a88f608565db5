#include "platform/stale_temporaries.h"

#include "platform/file_ops.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform {
namespace {

// Whether a process of that id runs on this machine (one of another user's included).
bool processRuns(qint64 pid) {
  if (pid <= 0 || pid != qint64(pid_t(pid))) return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

int removeStaleTemporaries(const QString& folder) {
  // The writer's process id, then its serial number; the download's ".upd" is part of the name.
  static const QRegularExpression scratchName(QStringLiteral("^\\..+\\.(\\d{1,10})-\\d+\\.tmp$"));
  // A program on another machine sharing the folder has a process id this machine cannot see:
  // what it is still writing was touched within the last moments, so a minute's quiet is asked too.
  const QDateTime quietSince = QDateTime::currentDateTimeUtc().addSecs(-60);
  int removed = 0;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QRegularExpressionMatch match = scratchName.match(entry.fileName());
    if (!match.hasMatch() || processRuns(match.captured(1).toLongLong())) continue;
    if (entry.lastModified().toUTC() > quietSince) continue;
    if (removePath(entry.absoluteFilePath()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform

#include "platform/stale_temporaries.h"

#include "platform/file_ops.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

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

// The files the programs write that a save can make before they exist: the settings, the books,
// the profile store, the working lanes, the versions and the records of changes made together.
// Any other scratch file names a file that is there (a data file, a lane file, a label stock).
bool madeByThePrograms(const QString& name) {
  static const QSet<QString> names = {
      QStringLiteral("KOLT.INI"),     QStringLiteral("SHIPPER.DAT"),       QStringLiteral("CONSIGNE.DAT"),
      QStringLiteral("THIRDPTY.DAT"), QStringLiteral("PROFILES.DAT"),      QStringLiteral("TEMPLANE.DAT"),
      QStringLiteral("FILE_VERSIONS.TXT"), QStringLiteral(".UPDATE.JNL"), QStringLiteral(".CHANGE.JNL")};
  return names.contains(name.toUpper()) || name.endsWith(QLatin1String(".lan"), Qt::CaseInsensitive);
}

// The names of the files of the folders, in capitals: a scratch file names its file in any case.
QSet<QString> fileNamesIn(const QStringList& folders) {
  QSet<QString> names;
  for (const QString& folder : folders) {
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) names.insert(name.toUpper());
  }
  return names;
}

int removeIn(const QString& folder, const QStringList& knownFolders) {
  // The file saved, the writer's process id, then its serial number; a download's name carries
  // ".upd" after the file's.
  static const QRegularExpression scratchName(QStringLiteral("^\\.(.+?)(\\.upd)?\\.(\\d{1,10})-\\d+\\.tmp$"));
  // A program on another machine sharing the folder has a process id this machine cannot see:
  // what it is still writing was touched within the last moments, so a minute's quiet is asked too.
  const QDateTime quietSince = QDateTime::currentDateTimeUtc().addSecs(-60);
  int removed = 0;
  const QSet<QString> there = fileNamesIn(knownFolders);
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QRegularExpressionMatch match = scratchName.match(entry.fileName());
    if (!match.hasMatch() || processRuns(match.captured(3).toLongLong())) continue;
    // Only the programs' own: a download, or the scratch file of a file they write. A user's
    // ".notes.2024-12.tmp" names nothing of theirs.
    const QString saved = match.captured(1);
    const bool ours = !match.captured(2).isEmpty() || madeByThePrograms(saved) || there.contains(saved.toUpper());
    if (!ours || entry.lastModified().toUTC() > quietSince) continue;
    if (removePath(entry.absoluteFilePath()) == 0) ++removed;
  }
  return removed;
}

}  // namespace

int removeStaleTemporaries(const QString& folder) {
  const QString backups = QDir(folder).filePath(QStringLiteral("Backup"));
  int removed = removeIn(folder, {folder});
  // The update's copies of replaced data files and its record are written there.
  if (QFileInfo(backups).isDir() && !QFileInfo(backups).isSymLink()) removed += removeIn(backups, {backups, folder});
  return removed;
}

}  // namespace platform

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

// The fixed files the programs write: the settings, the books, the profile store and its control
// file, the working lanes, the versions and the records of changes made together.
const QSet<QString>& fixedFiles() {
  static const QSet<QString> names = {
      QStringLiteral("KOLT.INI"),          QStringLiteral("SHIPPER.DAT"),  QStringLiteral("CONSIGNE.DAT"),
      QStringLiteral("THIRDPTY.DAT"),      QStringLiteral("PROFILES.DAT"), QStringLiteral("PROFCTL.TXT"),
      QStringLiteral("TEMPLANE.DAT"),      QStringLiteral("FILE_VERSIONS.TXT"), QStringLiteral(".UPDATE.JNL"),
      QStringLiteral(".CHANGE.JNL")};
  return names;
}

QSet<QString> inCapitals(const QStringList& names) {
  QSet<QString> set;
  for (const QString& name : names) set.insert(name.toUpper());
  return set;
}

int removeIn(const QString& folder, const QSet<QString>& written, const QSet<QString>& updatable) {
  // The file saved, the writer's process id, then its serial number; a download's name carries
  // ".upd" after the file's.
  static const QRegularExpression scratchName(QStringLiteral("^\\.(.+?)(\\.upd)?\\.(\\d{1,10})-\\d+\\.tmp$"));
  // A program on another machine sharing the folder has a process id this machine cannot see:
  // what it is still writing was touched within the last moments, so a minute's quiet is asked too.
  const QDateTime quietSince = QDateTime::currentDateTimeUtc().addSecs(-60);
  int removed = 0;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const QRegularExpressionMatch match = scratchName.match(entry.fileName());
    if (!match.hasMatch() || processRuns(match.captured(3).toLongLong())) continue;
    // Only the programs' own: the scratch file of a file they write, or the download of a data file
    // an update replaces. A user's ".notes.txt.2024-12.tmp" names nothing of theirs, whatever is
    // beside it.
    const QString saved = match.captured(1).toUpper();
    const bool download = !match.captured(2).isEmpty();
    const bool ours = download ? updatable.contains(saved) : written.contains(saved) || updatable.contains(saved);
    if (!ours || entry.lastModified().toUTC() > quietSince) continue;
    if (removePath(entry.absoluteFilePath()) == 0) ++removed;
  }
  return removed;
}

}  // namespace

int removeStaleTemporaries(const QString& folder, const QStringList& storedLaneFiles, const QStringList& updatableFiles) {
  const QString backups = QDir(folder).filePath(QStringLiteral("Backup"));
  QSet<QString> written = fixedFiles();
  written.unite(inCapitals(storedLaneFiles));
  const QSet<QString> updatable = inCapitals(updatableFiles);
  int removed = removeIn(folder, written, updatable);
  // The update's copies of replaced data files and its record are written there.
  if (QFileInfo(backups).isDir() && !QFileInfo(backups).isSymLink()) removed += removeIn(backups, written, updatable);
  return removed;
}

}  // namespace platform

#include "webupdate/install_rollback.h"

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/save_failures.h"
#include "webupdate/web_updates.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr char kJournalName[] = ".UPDATE.JNL";
constexpr char kVersionsName[] = "FILE_VERSIONS.TXT";

// Names stay relative to the program folder: a path from the root that is not there would be
// looked for by its bare name in the working directory.
QString inFolder(const QString& folder, const QString& name) { return platform::resolveFile(folder + '/' + name); }

QByteArray journalText(const InstallJournal& journal) {
  QByteArray text = journal.versionsDigest + "\r\n";
  for (const InstallJournal::Entry& entry : journal.files)
    text += QFile::encodeName(entry.local) + ',' + QFile::encodeName(entry.backup) + "\r\n";
  return text;
}

// The journal as written; false when it is not one (a journal is written whole or not at all, so
// this is a file the program did not write).
bool parseJournal(const QByteArray& text, InstallJournal& journal) {
  const QList<QByteArray> lines = platform::splitLines(text);
  if (lines.isEmpty() || lines.first().size() != 64) return false;
  journal.versionsDigest = lines.first();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> names = lines[i].split(',');
    // Plain names only: the journal never leads a copy outside the program folder.
    if (names.size() != 2 || names[0].isEmpty() || names[1].isEmpty() || names[0].contains('/') ||
        names[1].contains('/') || names[0].startsWith('.') || names[1].startsWith('.')) {
      return false;
    }
    journal.files.append({QFile::decodeName(names[0]), QFile::decodeName(names[1])});
  }
  return true;
}

}  // namespace

QByteArray fileVersionsDigest(const QByteArray& text) {
  return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

QString installJournalPath(const QString& backupFolder) { return backupFolder + '/' + kJournalName; }

bool writeInstallJournal(const QString& backupFolder, const InstallJournal& journal, QString& error) {
  // Readable by every user who may write the file that ends the installation.
  struct stat st;
  const bool known = ::stat(QFile::encodeName(platform::resolveFile(kVersionsName)).constData(), &st) == 0;
  return platform::writeOwnFileAtomically(installJournalPath(backupFolder), journalText(journal), &error,
                                          known ? int(st.st_mode & 0666) : -1);
}

RollBackOutcome rollBackUnfinishedInstall(int waitMs, QString& error) {
  const QString backups = platform::resolveFile("Backup");
  const QString journalPath = inFolder(backups, kJournalName);
  if (!QFileInfo(journalPath).isFile()) return RollBackOutcome::NothingToDo;

  const QString versionsPath = platform::resolveFile(kVersionsName);
  const platform::FileLock lock(kVersionsName, waitMs);
  if (!lock) return RollBackOutcome::Busy;
  // Another copy may have finished or rolled back while the lock was waited for.
  if (!QFileInfo(journalPath).isFile()) return RollBackOutcome::NothingToDo;

  const auto fail = [&error](const QString& file, const QString& reason) {
    error = platform::saveFailureText(file, reason);
    return RollBackOutcome::Failed;
  };
  QByteArray text;
  InstallJournal journal;
  if (!platform::readWholeFile(journalPath, text) || !parseJournal(text, journal)) {
    // Without the list of replaced files nothing can be put back; rating with files of two
    // versions is no way out either.
    error = QStringLiteral("Its record in the Backup folder (%1) cannot be read.").arg(kJournalName);
    return RollBackOutcome::Failed;
  }

  QByteArray versions;
  const bool ended = platform::readWholeFile(versionsPath, versions) && fileVersionsDigest(versions) == journal.versionsDigest;
  if (!ended) {
    for (const InstallJournal::Entry& entry : journal.files) {
      const QString backup = inFolder(backups, entry.backup);
      const QString local = platform::resolveFile(entry.local);
      QByteArray old;
      if (!platform::readWholeFile(backup, old)) return fail(local, QStringLiteral("its backup copy cannot be read"));
      QByteArray current;
      // A file not yet replaced is its backup already.
      if (platform::readWholeFile(local, current) && current == old) continue;
      QString reason;
      if (!platform::writeFileAtomically(local, old, &reason)) return fail(local, reason);
    }
  }
  QString reason;
  if (!platform::removeFile(journalPath, &reason)) return fail(journalPath, reason);
  return ended ? RollBackOutcome::Completed : RollBackOutcome::RolledBack;
}

bool RollBackUnfinishedUpdate(QString& error) {
  QString reason;
  if (rollBackUnfinishedInstall(platform::FileLock::kDefaultWaitMs, reason) != RollBackOutcome::Failed)
    return true;
  error = "An update of the data files was cut off and could not be undone.\r\n" + reason;
  return false;
}

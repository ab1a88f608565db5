#include "engine/install_rollback.h"

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/save_failures.h"

#include <QCryptographicHash>
#include <QDir>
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

// A name a journal line may hold: plain, so that the journal never leads a copy outside the
// program folder.
bool isJournalName(const QByteArray& name) { return !name.isEmpty() && !name.contains('/') && !name.startsWith('.'); }

// The journal as written; false when it is not one (a journal is written whole or not at all, so
// this is a file the program did not write).
bool parseJournal(const QByteArray& text, InstallJournal& journal) {
  const QList<QByteArray> lines = platform::splitLines(text);
  if (lines.isEmpty() || lines.first().size() != 64) return false;
  journal.versionsDigest = lines.first();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> names = lines[i].split(',');
    if (names.size() != 2 || !isJournalName(names[0]) || !isJournalName(names[1])) return false;
    journal.files.append({QFile::decodeName(names[0]), QFile::decodeName(names[1])});
  }
  return true;
}

// The installed files a journal names in the lines that can still be read, for a user who must
// put them back by hand.
QStringList namedFiles(const QString& journalPath) {
  QByteArray text;
  QStringList names;
  if (!platform::readFileStart(journalPath, 64 * 1024, text)) return names;
  for (const QByteArray& line : platform::splitLines(text)) {
    const QList<QByteArray> parts = line.split(',');
    if (parts.size() == 2 && isJournalName(parts[0]) && isJournalName(parts[1])) {
      const QString name = QFile::decodeName(parts[0]);
      if (!names.contains(name)) names << name;
    }
  }
  return names;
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
    error = QStringLiteral("Its record in the Backup folder (%1) cannot be read.").arg(QString::fromLatin1(kJournalName));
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
  const RollBackOutcome outcome = rollBackUnfinishedInstall(platform::FileLock::kDefaultWaitMs, reason);
  if (outcome != RollBackOutcome::Failed && outcome != RollBackOutcome::Busy) return true;
  const QString backups = QFileInfo(platform::resolveFile("Backup")).absoluteFilePath();
  const QString journal = QDir(backups).filePath(kJournalName);
  if (outcome == RollBackOutcome::Busy) {
    // Its files are being replaced at this moment: starting now could read old and new ones.
    error = QStringLiteral("An update of the data files is being installed by another copy of the rater (its record is %1).\r\n"
                           "Start the rater again when the update has ended.")
                .arg(QDir::toNativeSeparators(journal));
    return false;
  }
  const QStringList names = namedFiles(journal);
  error = "An update of the data files was cut off and could not be undone.\r\n" + reason + "\r\n\r\n" +
          QStringLiteral("Backup folder: %1\r\n").arg(QDir::toNativeSeparators(backups));
  if (!names.isEmpty()) error += QStringLiteral("Files of the update: %1\r\n").arg(names.join(", "));
  error += QStringLiteral(
               "\r\nTo start the rater, either copy %1 back from the Backup folder into the program folder "
               "and then delete %2 from the Backup folder, or delete %2 alone to start with the files as they are "
               "(a damaged data file is still refused by name when it is read).")
               .arg(names.isEmpty() ? QStringLiteral("the files of the update") : QStringLiteral("those files"),
                    QString::fromLatin1(kJournalName));
  return false;
}

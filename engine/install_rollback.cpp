#include "engine/install_rollback.h"

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/save_failures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace {

constexpr char kVersionsName[] = "FILE_VERSIONS.TXT";
constexpr char kBackupFolderName[] = "Backup";
constexpr qsizetype kDigestLength = 64;
// A record names at most the files FILE_VERSIONS.TXT lists; anything longer is not one.
constexpr qint64 kLongestRecord = 4 * 1024 * 1024;

// Names stay relative to the program folder: a path from the root that is not there would be
// looked for by its bare name in the working directory.
QString inFolder(const QString& folder, const QString& name) { return platform::resolveFile(folder + '/' + name); }

QByteArray journalText(const InstallJournal& journal) {
  QByteArray text = journal.versionsDigest + "\r\n";
  for (const InstallJournal::Entry& entry : journal.files) {
    text += QFile::encodeName(entry.local) + ',' + QFile::encodeName(entry.backup) + ',' +
            QByteArray::number(entry.length) + ',' + entry.digest + "\r\n";
  }
  // The count closes the record, so that a record cut at a line end is not taken for a shorter one.
  return text + "END," + QByteArray::number(journal.files.size()) + "\r\n";
}

// A name a record line may hold: a plain file name of the program folder, so that a record never
// leads a copy outside it.
bool isJournalName(const QByteArray& name) {
  if (name.isEmpty() || name.size() > 255 || name.startsWith('.')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

bool isDigest(const QByteArray& text) {
  return text.size() == kDigestLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isCount(const QByteArray& text) {
  return !text.isEmpty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The record as written; false when it is not one whole record (a record is written whole or not
// at all, so this is a file damaged or not written by the program).
bool parseJournal(const QByteArray& text, InstallJournal& journal) {
  const QList<QByteArray> lines = platform::splitLines(text);
  if (lines.size() < 2 || !isDigest(lines.first())) return false;
  journal.versionsDigest = lines.first();
  for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
    const QList<QByteArray> fields = lines[i].split(',');
    if (fields.size() != 4 || !isJournalName(fields[0]) || !isJournalName(fields[1]) || !isCount(fields[2]) ||
        !isDigest(fields[3]))
      return false;
    journal.files.append({QFile::decodeName(fields[0]), QFile::decodeName(fields[1]), fields[2].toLongLong(), fields[3]});
  }
  return lines.last() == "END," + QByteArray::number(journal.files.size());
}

// Where a roll-back stopped, for the message of the start it keeps from running.
struct RollBackReport {
  RollBackOutcome outcome = RollBackOutcome::NothingToDo;
  bool recordDamaged = false;
  QStringList problems;     // one sentence each
  QStringList soundCopies;  // files whose copies in the Backup folder can be written back
  QStringList noCopies;     // files with no sound copy there
};

bool isAsCopied(const QString& path, const InstallJournal::Entry& entry) {
  qint64 length = 0;
  QByteArray digest;
  return fileLengthAndDigest(path, length, digest) && length == entry.length && digest == entry.digest;
}

// The copy's bytes when they are the file the record says they copied.
enum class CopyState { Sound, Unreadable, NotTheFile };
CopyState readCopy(const QString& backup, const InstallJournal::Entry& entry, QByteArray& bytes) {
  if (!QFileInfo(backup).isFile() || QFileInfo(backup).size() > qint64(1) << 32 || !platform::readWholeFile(backup, bytes))
    return CopyState::Unreadable;
  return bytes.size() == entry.length && fileVersionsDigest(bytes) == entry.digest ? CopyState::Sound
                                                                                    : CopyState::NotTheFile;
}

// Undoes the installation the record tells of; the lock of FILE_VERSIONS.TXT is held.
RollBackReport rollBackHeld(const QString& journalPath) {
  RollBackReport report;
  report.outcome = RollBackOutcome::Failed;
  QByteArray text;
  InstallJournal journal;
  if (QFileInfo(journalPath).size() > kLongestRecord || !platform::readWholeFile(journalPath, text) ||
      !parseJournal(text, journal)) {
    // Without the whole list of replaced files nothing can be put back, and no part of it is
    // offered: copying back the files of surviving lines would leave the others new.
    report.recordDamaged = true;
    report.problems << QStringLiteral("Its record (%1 in the program folder) cannot be read.").arg(kInstallJournalName);
    return report;
  }

  QByteArray versions;
  const bool ended =
      platform::readWholeFile(platform::resolveFile(kVersionsName), versions) && fileVersionsDigest(versions) == journal.versionsDigest;
  if (!ended) {
    const QString backups = platform::resolveFile(kBackupFolderName);
    QList<const InstallJournal::Entry*> toWrite;
    for (const InstallJournal::Entry& entry : journal.files) {
      // A file not replaced yet, or put back already, is as it was.
      if (isAsCopied(platform::resolveFile(entry.local), entry)) continue;
      QByteArray bytes;
      switch (readCopy(inFolder(backups, entry.backup), entry, bytes)) {
        case CopyState::Sound:
          report.soundCopies << entry.local;
          toWrite << &entry;
          break;
        case CopyState::Unreadable:
          report.noCopies << entry.local;
          report.problems << QStringLiteral("The backup copy of %1 in the Backup folder cannot be read.").arg(entry.local);
          break;
        case CopyState::NotTheFile:
          report.noCopies << entry.local;
          report.problems << QStringLiteral("The backup copy of %1 in the Backup folder is not the file the update "
                                            "replaced (it is cut short or changed).")
                                 .arg(entry.local);
          break;
      }
    }
    // A roll-back that cannot put every file back writes none: the files stay as the kill left
    // them, to be put right as the message says.
    if (!report.noCopies.isEmpty()) return report;
    for (const InstallJournal::Entry* entry : toWrite) {
      const QString local = platform::resolveFile(entry->local);
      QByteArray bytes;
      QString reason;
      if (readCopy(inFolder(backups, entry->backup), *entry, bytes) != CopyState::Sound) {
        report.problems << QStringLiteral("The backup copy of %1 in the Backup folder cannot be read.").arg(entry->local);
        return report;
      }
      if (!platform::writeFileAtomically(local, bytes, &reason)) {
        report.problems << platform::saveFailureText(local, reason) + '.';
        return report;
      }
    }
  }
  QString reason;
  if (!platform::removeFile(journalPath, &reason)) {
    report.soundCopies.clear();
    report.problems << platform::saveFailureText(journalPath, reason) + '.';
    return report;
  }
  report.outcome = ended ? RollBackOutcome::Completed : RollBackOutcome::RolledBack;
  return report;
}

RollBackReport rollBack(int waitMs) {
  RollBackReport report;
  const QString journalPath = installJournalPath();
  // An installer holds the lock from before its first backup copy: a start then waits as it waits
  // for a record. The lock file is looked for first, so that a folder never updated gets none.
  if (!QFileInfo::exists(journalPath) && !QFileInfo::exists(platform::lockFilePath(kVersionsName))) return report;
  const platform::FileLock lock(kVersionsName, waitMs);
  if (!lock) {
    report.outcome = RollBackOutcome::Busy;
    return report;
  }
  // Another copy may have finished or rolled back while the lock was waited for.
  if (!QFileInfo::exists(journalPath)) return report;
  return rollBackHeld(journalPath);
}

}  // namespace

QByteArray fileVersionsDigest(const QByteArray& text) {
  return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

bool fileLengthAndDigest(const QString& name, qint64& length, QByteArray& digest) {
  QFile file(name);
  if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  length = 0;
  QByteArray piece;
  for (;;) {
    piece = file.read(64 * 1024);
    if (piece.isEmpty()) break;
    hash.addData(piece);
    length += piece.size();
  }
  if (file.error() != QFileDevice::NoError) return false;
  digest = hash.result().toHex();
  return true;
}

QString installJournalPath() { return platform::resolveFile(kInstallJournalName); }

bool writeInstallJournal(const InstallJournal& journal, QString& error) {
  // Readable by every user who may write the file that ends the installation.
  struct stat st;
  const bool known = ::stat(QFile::encodeName(platform::resolveFile(kVersionsName)).constData(), &st) == 0;
  return platform::writeOwnFileAtomically(installJournalPath(), journalText(journal), &error,
                                          known ? int(st.st_mode & 0666) : -1);
}

RollBackOutcome rollBackUnfinishedInstall(int waitMs, QString& error) {
  const RollBackReport report = rollBack(waitMs);
  error = report.problems.join(' ');
  return report.outcome;
}

bool RollBackUnfinishedUpdate(QString& error) {
  const RollBackReport report = rollBack(platform::FileLock::kDefaultWaitMs);
  if (report.outcome != RollBackOutcome::Failed && report.outcome != RollBackOutcome::Busy) return true;
  const QString journal = QFileInfo(installJournalPath()).absoluteFilePath();
  if (report.outcome == RollBackOutcome::Busy) {
    // Its files are being replaced at this moment: starting now could read old and new ones.
    error = QFileInfo::exists(journal)
                ? QStringLiteral("An update of the data files is being installed by another copy of the rater (its record is %1).\r\n")
                      .arg(QDir::toNativeSeparators(journal))
                : QStringLiteral("An update of the data files is being installed by another copy of the rater.\r\n");
    error += QStringLiteral("Start the rater again when the update has ended.");
    return false;
  }
  const QString backups = QFileInfo(platform::resolveFile(kBackupFolderName)).absoluteFilePath();
  error = "An update of the data files was cut off and could not be undone.\r\n" + report.problems.join("\r\n") +
          "\r\n\r\n" + QStringLiteral("Backup folder: %1\r\n").arg(QDir::toNativeSeparators(backups)) +
          QStringLiteral("Record of the update: %1\r\n").arg(QDir::toNativeSeparators(journal));
  if (report.recordDamaged) {
    error += QStringLiteral(
        "\r\nThe files the update replaced are not known. To start the rater, put back the data files as they were "
        "before the update (the Backup folder holds the copies of the files replaced by this update and by earlier "
        "ones), then delete %1 from the program folder. At its start the rater checks that the tariff specification "
        "and the tariff data files belong together.")
                 .arg(kInstallJournalName);
    return false;
  }
  if (!report.soundCopies.isEmpty())
    error += QStringLiteral("Files to copy back from the Backup folder: %1\r\n").arg(report.soundCopies.join(", "));
  if (!report.noCopies.isEmpty())
    error += QStringLiteral("Files with no sound copy in the Backup folder: %1\r\n").arg(report.noCopies.join(", "));
  error += QStringLiteral(
      "\r\nTo start the rater, put each of these files back into the program folder as it was before the update%1, "
      "then start the rater again: it checks each file against the record and deletes the record itself.")
               .arg(report.noCopies.isEmpty() ? QStringLiteral(" (copy it back from the Backup folder)")
                                              : QStringLiteral(" (from the Backup folder where its copy is sound, "
                                                               "otherwise from another copy of the program folder)"));
  return false;
}

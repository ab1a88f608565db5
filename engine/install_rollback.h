#pragma once
// What lets an installation of updated data files be undone after a kill, in the folder both
// programs build, so that each undoes it at its start. Before the first new file is renamed into
// place, the installer writes a record, ".UPDATE.JNL", into the program folder itself (not into the
// Backup folder, which a user may clear): a digest of the FILE_VERSIONS.TXT that will end the
// installation, and for each file about to be replaced the name of its copy in the Backup folder
// with the length and digest of the file it copied. Until FILE_VERSIONS.TXT holds exactly that
// text the installation is unfinished; rolling it back writes back only copies that prove to be
// the files they copied, and ends once every file is as it was before the update. Once
// FILE_VERSIONS.TXT holds the new text, the installation is complete and only the record is left
// to remove.
#include <QByteArray>
#include <QList>
#include <QString>

struct InstallJournal {
  struct Entry {
    QString local;     // the installed file's name in the program folder, in its own letter case
    QString backup;    // its copy's name in the Backup folder
    qint64 length = 0;  // the length of the file copied, in bytes
    QByteArray digest;  // SHA-256 of the file copied, in hexadecimal
  };
  QList<Entry> files;
  QByteArray versionsDigest;  // SHA-256 of the new FILE_VERSIONS.TXT, in hexadecimal
};

// The digest a record keeps of a FILE_VERSIONS.TXT text or of a file's bytes.
QByteArray fileVersionsDigest(const QByteArray& text);

// The length and digest of a file as the record keeps them, read in pieces; false when the file
// cannot be read.
bool fileLengthAndDigest(const QString& name, qint64& length, QByteArray& digest);

// The record's name in the program folder.
inline constexpr char kInstallJournalName[] = ".UPDATE.JNL";
// The record's path in the program folder (the working directory).
QString installJournalPath();

// Writes the record whole (temporary file and rename). False with the system's reason.
bool writeInstallJournal(const InstallJournal& journal, QString& error);

enum class RollBackOutcome {
  NothingToDo,  // no unfinished installation
  RolledBack,   // the replaced files are back as they were; the record is gone
  Completed,    // the installation had ended; the record is gone
  Busy,         // another copy of the program is installing: its record is left to it
  Failed,       // a file could not be put back: the record stays for the next try
};

// Rolls back an unfinished installation in the program folder (the working directory), holding
// the lock of FILE_VERSIONS.TXT (waited for up to waitMs) from its read to the record's removal.
// Busy as well when another copy holds that lock before its record exists: it is copying the
// backups. On Failed, error says why ("The backup copy of KST001AE.261 cannot be read.").
RollBackOutcome rollBackUnfinishedInstall(int waitMs, QString& error);

// Start-up, in the program folder as the working directory, before any data file is read (both
// programs): an update of the data files that a kill cut off while it put the files in place is
// rolled back from the Backup folder (another copy of the program still installing is waited
// for). False, with the message for the user, when the files could not be put back or another
// copy is still installing: the program must not start on the files of two versions. The message
// names the Backup folder's full path, the files whose copies there can be written back, those
// that must be put back from elsewhere, and the way out; nothing of a record that cannot be read.
bool RollBackUnfinishedUpdate(QString& error);

#pragma once
// What lets an installation of updated data files be undone after a kill, in the folder both
// programs build, so that each undoes it at its start. Before the first new
// file is renamed into place, the installer writes a journal into the Backup folder: the files
// about to be replaced (each already copied whole into the Backup folder) and a digest of the
// FILE_VERSIONS.TXT that will end the installation. Until FILE_VERSIONS.TXT holds exactly that
// text the installation is unfinished, and rolling it back copies each listed file back from its
// backup; once it does, the installation is complete and only the journal is left to remove.
#include <QByteArray>
#include <QList>
#include <QString>

struct InstallJournal {
  struct Entry {
    QString local;   // the installed file's name in the program folder, in its own letter case
    QString backup;  // its copy's name in the Backup folder
  };
  QList<Entry> files;
  QByteArray versionsDigest;  // SHA-256 of the new FILE_VERSIONS.TXT, in hexadecimal
};

// The digest a journal keeps of a FILE_VERSIONS.TXT text.
QByteArray fileVersionsDigest(const QByteArray& text);

// The journal's path for the Backup folder given (as found in the program folder).
QString installJournalPath(const QString& backupFolder);

// Writes the journal whole (temporary file and rename). False with the system's reason.
bool writeInstallJournal(const QString& backupFolder, const InstallJournal& journal, QString& error);

enum class RollBackOutcome {
  NothingToDo,  // no unfinished installation
  RolledBack,   // the replaced files are back as they were; the journal is gone
  Completed,    // the installation had ended; the journal is gone
  Busy,         // another copy of the program is installing: its journal is left to it
  Failed,       // a file could not be put back: the journal stays for the next try
};

// Rolls back an unfinished installation in the program folder (the working directory), holding
// the lock of FILE_VERSIONS.TXT (waited for up to waitMs) from its read to the journal's removal.
// On Failed, error says why ("Cannot save KST001AE.261: No space left on device").
RollBackOutcome rollBackUnfinishedInstall(int waitMs, QString& error);

// Start-up, in the program folder as the working directory, before any data file is read (both
// programs): an update of the data files that a kill cut off while it put the files in place is
// rolled back from the Backup folder (another copy of the program still installing is waited
// for). False, with the message for the user, when the files could not be put back or another
// copy is still installing: the program must not start on the files of two versions. The message
// names the Backup folder's full path, the files the update's record names where it can be read,
// and the ways out.
bool RollBackUnfinishedUpdate(QString& error);

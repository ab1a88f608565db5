#pragma once
// The installation of the data files that the update check found out of date, all or nothing:
// every file is downloaded into a scratch file beside the installed one and checked as the
// programs read it; only when all of them are whole and sound is each installed file copied into
// the Backup folder, then the new files renamed into place and FILE_VERSIONS.TXT rewritten with
// the new versions, last. A failure or a cancel before that leaves the program folder as it was;
// a failure while the files are put in place puts the old ones back; a kill leaves a journal
// from which the next start rolls back (install_rollback.h).
#include <QString>
#include <functional>

enum class InstallOutcome {
  Installed,              // every file replaced and the new versions written
  InstalledReloadFailed,  // the same, but the new files could not be loaded into the running program
  Failed,                 // nothing of the update is installed
  Cancelled,              // the user stopped it; nothing of the update is installed
};

struct InstallResult {
  InstallOutcome outcome = InstallOutcome::Failed;
  // What failed, as a sentence naming the file or the setting ("KST001AE.261 is not a whole
  // number of 1716-byte records (3431 bytes)."); empty unless Failed.
  QString problem;
};

// Installs the kept list of files from [Rating] "Rater Update Web Address" ("/" added when it
// does not end with one). progress gets 0 to 100 after each file downloaded; cancelRequested is
// asked between the steps (a cancel during a download stops it through cancelWebRequest). After a
// complete installation the running program drops what it kept of the old files and loads its
// start-up tables again.
InstallResult installPendingUpdates(const std::function<void(int percent)>& progress,
                                    const std::function<bool()>& cancelRequested = {});

// Forgets the kept tariff specification, lane rates, minimum-charge table and direct-point codes
// and loads the start-up tables and the tariff specification again. False when a file is missing
// or unreadable (the program should then be restarted).
bool reloadRatingDataFiles();

#pragma once
// The installation of the data files that the update check found out of date: each is downloaded
// to a scratch file, checked, backed up into the Backup folder and renamed over the installed
// file; FILE_VERSIONS.TXT is rewritten with the new versions after the last file.
#include <QByteArray>
#include <functional>

struct WebReply;

enum class InstallOutcome {
  Installed,              // every file replaced and the new versions written
  InstalledReloadFailed,  // the same, but the new files could not be loaded into the running program
  Failed,                 // stopped at the first failure; files replaced before it stay replaced
};

// Installs the kept list of files from [Rating] "Rater Update Web Address" ("/" added when it
// does not end with one; "NONE" fails without a request). progress gets 0 to 100 after each
// file. After a complete installation the running program drops what it kept of the old files
// and loads its start-up tables again.
InstallOutcome installPendingUpdates(const std::function<void(int percent)>& progress);

// A reply that may be installed as a data file: a 2xx status, no text/html content type, a body
// of at least nine bytes that does not begin (after a byte-order mark, blanks and line ends, in
// any case) with "<!doctype" or "<html". A server's error page is never installed.
bool isDataFileDownload(const WebReply& reply);

// Forgets the kept tariff specification, lane rates, minimum-charge table and direct-point codes
// and loads the start-up tables and the tariff specification again. False when a file is missing
// or unreadable (the program should then be restarted).
bool reloadRatingDataFiles();

#pragma once
// Hidden scratch files that a save or a download leaves behind when its program is killed part way:
// ".<NAME>.<pid>-<n>.tmp" of the whole-file writes and ".<NAME>.upd.<pid>-<n>.tmp" of the data
// update's downloads, each named after the process that writes it. Nothing else ever removes them,
// and a download's can be hundreds of megabytes.
#include <QString>

namespace platform {

// Removes the scratch files of the folder and of its Backup folder whose process is gone and that
// nothing has written for a minute; a running program's are kept, whichever user runs it, and so
// is any other file: a hidden name of this shape counts as a scratch file only when it names a
// file the programs write (their settings, books and profile store, or a file that is there) or is
// a download's. Answers how many were removed. Each program calls it at start-up.
int removeStaleTemporaries(const QString& folder);

}  // namespace platform

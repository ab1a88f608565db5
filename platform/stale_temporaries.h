#pragma once
// Hidden scratch files that a save or a download leaves behind when its program is killed part way:
// ".<NAME>.<pid>-<n>.tmp" of the whole-file writes and ".<NAME>.upd.<pid>-<n>.tmp" of the data
// update's downloads, each named after the process that writes it. Nothing else ever removes them,
// and a download's can be hundreds of megabytes.
#include <QString>
#include <QStringList>

namespace platform {

// Removes the scratch files of the folder and of its Backup folder whose process is gone and that
// nothing has written for a minute; a running program's are kept, whichever user runs it, and so
// is any other file: a hidden name of this shape counts as a scratch file only when it names a
// file the programs write (their fixed files, the lane files of stored profiles, the data files an
// update replaces), and as a download's only when it names a data file an update replaces. Names
// match in any case. Answers how many were removed. Each program calls it at start-up.
int removeStaleTemporaries(const QString& folder, const QStringList& storedLaneFiles = {},
                           const QStringList& updatableFiles = {});

}  // namespace platform

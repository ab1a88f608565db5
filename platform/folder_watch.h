#pragma once
// A watch on the working folder, where the data files lie, so that a query need not look at each
// kept file to know that none has changed. The kernel reports every change made to the folder's
// entries and to the kept files themselves (through any of their names); one look at those reports
// per check scope replaces one look per file. Where the reports cannot be trusted (a network or
// other non-local file system, no watch available, a lost watch) the watch answers 0 and callers
// look at each file as before. A write through a shared memory map of a file is the one change the
// kernel does not report; the data files are written with plain writes by every tool in use.
#include <QByteArray>
#include <QtGlobal>

namespace platform {

// The count of changes seen so far in the working folder, taken once per check scope (scope must be
// non-zero): a file confirmed by its stamp while the count was n is unchanged while the count stays
// n. 0 when the folder is not watched. A change of this process's working folder (chdir, fchdir,
// QDir::setCurrent) counts as a change; one look costs a single system call while the folder stays.
quint64 workingFolderChanges(quint64 scope);

// Whether the folder at a path (as the system calls take it) is the watched working folder, as the
// current scope's look found it: a file named by a full path in it (the settings file) is watched
// like one named by its bare name. One system call.
bool isWatchedFolder(const QByteArray& nativeFolder);

// Adds a kept file of the working folder, open on fd, to the watch, so that a write through another
// name of it (a link in another folder) also counts. False when it cannot be watched; its stamp is
// then checked in every scope.
bool watchKeptFile(int fd);

// For tests: with false, nothing is watched and every kept file is stamped in every scope.
void allowFolderWatch(bool allowed);

}  // namespace platform

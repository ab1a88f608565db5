#pragma once
// The working folder, where the programs find their data files by bare name. The programs move
// there once at start-up; the benchmarks and the tests move between folders of their own.
#include <QString>
#include <QtGlobal>

namespace platform {

// Makes folder the working folder and counts the move; false (nothing counted) when it cannot.
bool setWorkingFolder(const QString& folder);

// The moves counted so far: by setWorkingFolder, and by checkWorkingFolder for a move made any other
// way. A file confirmed by a relative path while the count was n lies in the same folder while the
// count stays n.
quint64 workingFolderMoves();

// Looks at the working folder (one stat of "."), counts a move when it is not the folder seen last,
// and answers the count. For the start of a check scope, where a move made outside this program's
// own code (a library's, a test's) would otherwise go unseen.
quint64 checkWorkingFolder();
// The same for a look at "." already made: exists false when it failed.
quint64 checkWorkingFolder(bool exists, quint64 device, quint64 inode);

}  // namespace platform

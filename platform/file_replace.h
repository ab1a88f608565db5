#pragma once
// Whole-file replacement through a named scratch file, for the data files whose scratch names
// other installations know (Profiles.tmp, LANEDELE.DAT), and the other file changes of the
// programs (removing, copying, making folders). Names resolve as resolveFile does. Every call
// goes through the checked calls of file_ops.h; where one is given, error receives the system's
// reason of a failure.
#include <QByteArray>
#include <QString>

namespace platform {

// The length of an existing regular file, or -1 when there is none.
qint64 fileSize(const QString& name);

// Deletes a file, its owner clearing a read-only mark first. True when no file of that name remains;
// a file this user may not write is not deleted (Permission denied).
bool removeFile(const QString& name, QString* error = nullptr);

// Writes the whole content to the file, replacing it, and flushes it to disk before answering.
// Not atomic on its own: use it for scratch files, then renameOver. A file left part written by a
// failure is removed.
// A new scratch file takes the group and bits of servedFile (the file it will replace) when given,
// else of the folder's files; a name that is not a plain file of one name is refused, naming it.
bool writeWholeFile(const QString& name, const QByteArray& content, QString* error = nullptr,
                    const QString& servedFile = QString());

// Renames source over target in one step: target is either the old or the new file, never
// missing or half written. False (both files left as they were) when it cannot be done.
bool renameOver(const QString& source, const QString& target, QString* error = nullptr);

// Copies a file over another through a temporary file and a rename.
bool copyFileAtomically(const QString& source, const QString& target, QString* error = nullptr);
// The same into a file the programs keep for themselves (a backup copy): a link in the target's
// place is refused, not followed.
bool copyToOwnFile(const QString& source, const QString& target, QString* error = nullptr);

// Makes the folder and any missing folder above it, each with the group and bits of the folder it is
// made in. True when the folder exists afterwards; a link in the folder's place is refused.
bool makeFolder(const QString& name, QString* error = nullptr);

}  // namespace platform

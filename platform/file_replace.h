#pragma once
// Whole-file replacement through a named scratch file, for the data files whose scratch names
// other installations know (Profiles.tmp, LANEDELE.DAT). Names resolve as resolveFile does.
#include <QByteArray>
#include <QString>

namespace platform {

// The length of an existing regular file, or -1 when there is none.
qint64 fileSize(const QString& name);

// Deletes a file, clearing a read-only mark first. True when no file of that name remains.
bool removeFile(const QString& name);

// Writes the whole content to the file, replacing it, and flushes it to disk before answering.
// Not atomic on its own: use it for scratch files, then renameOver.
bool writeWholeFile(const QString& name, const QByteArray& content);

// Renames source over target in one step: target is either the old or the new file, never
// missing or half written. False (both files left as they were) when it cannot be done.
bool renameOver(const QString& source, const QString& target);

// Copies a file over another through a temporary file and a rename.
bool copyFileAtomically(const QString& source, const QString& target);

}  // namespace platform

#pragma once
// A record changed in a large file is written in place, so that a save costs the record and not
// the file, behind a rollback journal beside the file, so that a kill, a power cut, a full or a
// failing disk still leave the file old or new, never torn:
//   1. the old bytes at the position and the file's length are written to ".<NAME>.journal" in
//      the file's folder and made lasting (fsync);
//   2. the new bytes are written at their position and made lasting;
//   3. the journal is removed.
// A journal found beside a file was left by a write that did not finish: rolling it back puts the
// old bytes and length back, so every reader of such a file rolls back first.
//
// Both calls hold the file's FileLock (file_lock.h) while they work. Every step goes through the
// checked calls of file_ops.h; on any failure the file is put back as it was, no journal is left
// and error, when given, receives the system's reason. Nothing is shown to the user: see
// save_failures.h.
#include <QByteArrayView>
#include <QString>

namespace platform {

// Writes bytes at offset (a byte count from the start, at most the file's length): over the old
// bytes there, or past the end of the file, which then grows. A missing file is created with the
// bytes (offset 0) by a whole-file write.
bool writeRecordInPlace(const QString& name, qint64 offset, QByteArrayView bytes, QString* error = nullptr);

// Rolls back the unfinished write of a journal found beside the file. True when no journal is
// left; false when one could not be rolled back (it is kept for the next try).
bool rollBackUnfinishedWrite(const QString& name, QString* error = nullptr);

// The journal's path for a file name.
QString recordJournalPath(const QString& name);

}  // namespace platform

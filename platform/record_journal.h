#pragma once
// A record changed in a large file is written in place, so that a save costs the record and not
// the file, behind a rollback journal beside the file, so that a kill, a power cut, a full or a
// failing disk still leave the file old or new, never torn:
//   1. the old bytes at the position, the new bytes and the file's length are written to
//      ".<NAME>.journal" in the file's folder and made lasting;
//   2. the new bytes are written at their position and made lasting: the save is made;
//   3. the journal is marked done, without waiting for the disk.
// A journal found pending beside a file is recovered before the file is read: when the file holds
// the journal's new bytes whole, the write was made and the journal is simply marked done (a
// power cut may have lost only the mark); otherwise the old bytes and length are put back. So a
// write cut off before its record was lasting is undone, and a save the user was told of never is.
//
// The journal stays beside the file once made, as its lock file does, and each write overwrites it
// in place: a write of blocks the file already has costs the disk one flush, where making and
// removing a file would cost several.
//
// Both calls hold the file's FileLock (file_lock.h) while they work. Every step goes through the
// checked calls of file_ops.h; on any failure before the record is lasting the file is put back as
// it was, no pending journal is left and error, when given, receives the system's reason. Nothing
// is shown to the user: see save_failures.h.
#include <QByteArrayView>
#include <QString>

namespace platform {

// Writes bytes at offset (a byte count from the start, at most the file's length): over the old
// bytes there, or past the end of the file, which then grows. A missing file is created with the
// bytes (offset 0) by a whole-file write.
bool writeRecordInPlace(const QString& name, qint64 offset, QByteArrayView bytes, QString* error = nullptr);

// Recovers a pending journal found beside the file. True when none is left; false when one could
// not be recovered (it is kept for the next try).
bool rollBackUnfinishedWrite(const QString& name, QString* error = nullptr);

// Recovers the journal beside the file and removes it for good (the removal lasting), before the
// file is replaced or removed whole: a done mark not yet on disk must not outlive the file it
// was written for, as the file put in its place may be given the same identity by the system.
// True when no journal is left; false with the system's reason when it could not be removed.
bool retireJournal(const QString& name, QString* error = nullptr);

// Whether a journal beside the file is pending: a write that was cut off, or one whose done mark a
// power cut lost.
bool hasPendingJournal(const QString& name);

// The journal's path for a file name.
QString recordJournalPath(const QString& name);

}  // namespace platform

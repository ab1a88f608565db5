#pragma once
// Two files that must agree (the profile control file's positions and the profile store's order)
// are changed together or not at all, whatever stops the program part way:
//   1. each new content is written whole to a scratch file beside its file and made lasting;
//   2. a record of the change (each file, its scratch file, its old content and a sum of its new
//      one) is written to ".CHANGE.JNL" in the program folder and made lasting: from here on the
//      change is made, whatever happens;
//   3. each scratch file is renamed over its file;
//   4. the record is removed.
// A failure before the record is lasting leaves every file as it was. A failure while the files
// are renamed puts the files already renamed back before it answers. A kill anywhere leaves a
// record that the next start of either program recovers from: each file still to be renamed whose
// scratch file is whole is renamed, or, when one is not, every file is put back to its old content.
// Recovery acts only on a file that holds its old or its new content: one put there since is left
// alone and the user told. A file this user may not write is neither replaced nor removed.
//
// The caller holds the FileLock of every file (file_lock.h), taken in the order the files are
// given; recovery takes them in the same order, so a change still going on is waited for.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct FileChange {
  QString name;  // resolved as resolveFile does; a relative path inside the program folder
  QByteArray content;
  bool remove = false;  // the change removes the file (content unused)
};

// Replaces the files with their new contents together. False when nothing was changed (or what was
// changed is put back): failedFile receives the name of the file the failure concerns, error the
// reason as the user is told it after "Cannot save <FILE>: ". Files whose content is as it was are
// left alone.
bool replaceFilesTogether(const QList<FileChange>& changes, QString& failedFile, QString& error);

// Recovers from a change cut off by a kill, as described above. True when no record is left; false with
// the message the user is told (naming the files) when the files could not be brought to one side.
bool recoverFilesChangedTogether(QString& error);

// The record's path in the working directory.
QString filesTogetherRecordPath();

}  // namespace platform

#pragma once
// File names as the programs use them: bare names in the program folder (the working
// directory), Windows paths with "\" and drive letters, any letter case.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {

// The program folder: the executable's folder, which start-up makes the working directory.
QString programFolder();

// Looks at the working folder as checkWorkingFolder does (working_folder.h), with the one look at
// "." that the current check scope makes: the folder's listing shares it.
quint64 lookAtWorkingFolder();

// A number naming the entries of the working folder as the current check scope sees them, from the
// scope's one look at the folder: the same while no entry was added, removed or renamed there (the
// folder's stamp unchanged, and settled when first seen) and this program wrote no file; another
// after. 0 when there is no folder. What is made from the names alone (which optional files are
// there, and so what they hold) can be kept beside it.
quint64 workingFolderEntries();

// Turns "\" into "/", drops a drive prefix ("C:\RATER\X.SPC" is looked for as "RATER/X.SPC"
// under the working directory, then as "X.SPC" in it) and matches every path component
// case-insensitively. Answers the path of the existing file, or, when none exists, the name with
// "/" separators (so that a caller creating the file gets the name as given).
QString resolveFile(const QString& name);
bool fileExists(const QString& name);  // an existing regular file, through resolveFile
// Something of that name is there (through resolveFile) but cannot be read as a file: a folder,
// or a file this user may not open. A caller that takes a missing file as "none" must not take
// such a name so: the file is there and says nothing.
bool fileUnreadable(const QString& name);

// What a cache of a file's content compares to tell whether the file may have changed.
struct FileStamp {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = -1;
  qint64 modifiedNs = 0;  // since the epoch
  qint64 changedNs = 0;   // status change; a rename over the file or a restored mtime moves it
  bool operator==(const FileStamp&) const = default;
};

// Resolves the name as resolveFile does and stamps the regular file found there; false (path and
// stamp unset) when there is none.
bool stampFile(const QString& name, QString& path, FileStamp& stamp);

// Stamps the regular file at a path already resolved and encoded for the system; false when there is
// none. One system call, for checks made on every query.
bool stampPath(const QByteArray& nativePath, FileStamp& stamp);

// Stamps the file open on fd; false when it is not a regular file.
bool stampOpenFile(int fd, FileStamp& stamp);

// The wall clock in nanoseconds since the epoch, as file times are kept.
qint64 wallClockNs();

// True when content read at readNs (taken before the read) can be trusted for as long as the
// file keeps this stamp. File systems keep times in coarse steps, so a write soon after a read can
// leave every field of the stamp as it was; a file last changed well before the read cannot be
// rewritten later without a newer time.
bool stampSettledBefore(const FileStamp& stamp, qint64 readNs);

// Counts the writes made through this module (whole-file writes and appends), so that a cache can
// drop what this program itself has changed at once.
quint64 localWriteCount();

// The path of the existing regular file of that name: the name as given when it is one (one
// look-up in the usual case, for files opened on every rating), else its case-insensitive
// match; empty when there is none.
QString existingFile(const QString& name);

// The whole file, or false when it cannot be read; error, when given, then receives the system's
// reason ("No such file or directory", "Permission denied", "Input/output error").
bool readWholeFile(const QString& name, QByteArray& out, QString* error = nullptr);
// The same for at most limit bytes from the start of the file.
bool readFileStart(const QString& name, qint64 limit, QByteArray& out, QString* error = nullptr);

// Writes the whole content to a temporary file beside the target, makes it lasting (fsync) and
// renames it over the target, so that neither a crash nor a full or failing disk ever leaves the
// target missing, emptied or half written. Every write, the fsync, the close and the rename are
// checked; on any failure the temporary file is removed, the target is as it was (a missing one
// stays missing), the answer is false and error, when given, receives the system's reason ("No
// space left on device"). Nothing is shown to the user: see save_failures.h.
bool writeFileAtomically(const QString& name, const QByteArray& content, QString* error = nullptr);
// The same for a file the programs keep for themselves beside their data (a journal, a record of
// changes, a backup copy): a link in its place is refused (the user's reason names it), where
// writeFileAtomically replaces the file a user's link points to. A new file gets the permission
// bits given (those of the file it serves), whatever the umask, when they are given.
bool writeOwnFileAtomically(const QString& name, const QByteArray& content, QString* error = nullptr,
                            int permissions = -1);

// Appends the content to a file (creating it) in one checked write, made lasting before it
// answers. On failure the file is as it was (a file this call created is removed again), the
// answer is false and error, when given, receives the system's reason.
bool appendToFile(const QString& name, const QByteArray& content, QString* error = nullptr);

// Lines of a text file: CRLF or LF, blank lines count, a final line break adds no empty line.
QList<QByteArray> splitLines(const QByteArray& content);
bool readLines(const QString& name, QList<QByteArray>& lines);

}  // namespace platform

#pragma once
// The system calls through which every file write of the programs passes, and the seam through
// which tests make one of them fail as a full disk, a failing disk or a pulled medium would.
//
// Code outside platform/ writes through files.h and file_replace.h; these calls are for the
// helpers there and for a writer that must stream a file itself.
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// The operations a test can make fail. Write covers every write(2) of whole-file writes, scratch
// files and appends, and every write of a record in place; Sync the fsync of a written file; Copy
// the start of a file copy; Read every read(2) of a whole-file read (readWholeFile) and every read
// of a record (readAt): the reads a save makes before it writes.
enum class FileOp { Open, Write, Sync, Close, Rename, Remove, Copy, MakeFolder, Read };

// How long a planned failure lasts: the one call, or that call and every later one (a disk that
// stays full).
enum class FaultSpan { Once, FromThenOn };

// Makes the nth call of op (counted from 1 since the last clearFileFaults) fail with the system
// error code `error` (ENOSPC, EIO, ENOMEDIUM, ...) without doing anything. Several plans may be
// made at once.
void failFileOp(FileOp op, int nth, int error, FaultSpan span = FaultSpan::Once);
// Makes the nth call of op end the process at once (SIGKILL) before it does anything, as a kill or
// a power cut would: for tests that look at what a save leaves behind.
void killAtFileOp(FileOp op, int nth);
// Makes every call from the nth call that changes the disk on (every operation but Read, counted
// together from 1 since the last clearFileFaults) fail with `error`, reads included: the program as
// if killed at that call, nothing it does afterwards reaching the disk. Reads are not counted: how
// often a file is read may depend on the clock (a file changed a moment ago is read again), and a
// kill between two reads leaves the disk as a kill before the next change does.
void failFileOpsFrom(int nthCall, int error);
// Forgets every planned failure and starts the counts afresh.
void clearFileFaults();
// The calls of op made since the last clearFileFaults (failed ones included).
int fileOpCount(FileOp op);
// The calls that change the disk (every operation but Read) together, the same way.
int fileChangeCount();

// The system's text for an error code, as the user is shown it ("No space left on device").
QString systemErrorText(int error);

// The reason a file the programs keep beside their data (a lock, a journal, a scratch file, a
// download, a backup) could not be opened, naming it and saying what to do: a link in its place
// (the programs never write through one), or a file that is there (another user made it) that this
// one may not write. Any other error gives the system's text.
QString besideFileErrorText(int error, const QString& path);

// Makes every call from the nth call that changes the disk on (counted as failFileOpsFrom counts)
// end the process at once (SIGKILL) before it does anything: for tests that kill a save at each of
// its steps in a child process.
void killAtFileChange(int nthCall);

// Whether the file at path is a plain file with one name: 0, or ELOOP (a second name), EISDIR (a
// folder) or ENXIO (a pipe, a device) as besideFileErrorText tells them.
int checkPlainFile(int fd);
// Opens without the checked calls (for repairs that a planned failure must not stop), as openFile
// does: never blocking on a pipe, and, when the open may write, only a plain file with one name.
int openPlainFile(const QByteArray& path, int flags, mode_t mode = 0666);

// A new file the programs make beside their data takes the group and the permission bits (within
// bits) of the file it serves, or, when there is none, of the folder's files: the folder's group,
// and the folder's read and write bits. Whatever the umask, every user who may write the folder's
// files may then write it. Best effort: a group the writer does not belong to is left as it is.
void followFileOrFolder(int fd, const QString& modelFile, const QString& filePath, mode_t bits = 0666);
void followModel(int fd, const struct stat& model, mode_t bits);
// The folder's group, and its read and write bits as the bits of a file; false when it has none.
bool folderModel(const QString& filePath, struct stat& model);

// Whether this user may write the file at path (a missing file counts as writable: the folder then
// decides). A file this user may not write is never replaced or removed either.
bool mayWrite(const QString& path);

// The checked calls. Each answers as its system call does (-1 and errno on failure), retries
// EINTR, and fails when a test planned it. writeAll writes the whole buffer in as many calls as it
// takes; false (errno set) when one fails.
// openFile never blocks on a pipe at the name, and an open that may write (O_WRONLY, O_RDWR or
// O_CREAT) opens only a plain file with one name: anything else fails with checkPlainFile's code.
int openFile(const QString& path, int flags, mode_t mode = 0666);
ssize_t writeOnce(int fd, const char* data, size_t size);
ssize_t readOnce(int fd, char* data, size_t size);
bool writeAll(int fd, const char* data, size_t size);
// Writes the whole buffer at offset (pwrite), in as many calls as it takes; false (errno set)
// when one fails.
bool writeAllAt(int fd, const char* data, size_t size, off_t offset);
// Reads up to size bytes at offset (pread): the count read, 0 at the end, -1 and errno on failure.
ssize_t readAt(int fd, char* data, size_t size, off_t offset);
int syncFile(int fd);
// fdatasync: the file's bytes and what reading them needs (its length), not its times. Counted as
// Sync.
int syncFileData(int fd);
int closeFile(int fd);
int renamePath(const QString& from, const QString& to);
int removePath(const QString& path);
int makeFolderPath(const QString& path);
// Answers 0 unless a test made this copy fail; a copy calls it before it reads anything.
int startCopy();

// Makes a rename or a new file in the folder lasting: fsync of the folder. Best effort (some
// file systems refuse it), so errors are not reported.
void syncFolderOf(const QString& path);

}  // namespace platform

#include "platform/file_ops.h"

#include "platform/program_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr int kOpCount = int(FileOp::Read) + 1;

struct Fault {
  FileOp op;
  int nth;
  int error;  // 0: the call ends the process
  FaultSpan span;
};

struct Faults {
  std::vector<Fault> planned;
  int counts[kOpCount] = {};
  int changes = 0;
  int failAllFrom = 0;  // 0: none
  int failAllError = 0;
  int killFrom = 0;  // 0: none
};

Faults& faults() {
  static ProgramState<Faults> f(clearFileFaults);
  return f.value();
}

// Counts the call and answers the error a test planned for it, or 0.
int plannedError(FileOp op) {
  Faults& f = faults();
  const int n = ++f.counts[int(op)];
  if (op != FileOp::Read) ++f.changes;
  if (op != FileOp::Read && f.killFrom > 0 && f.changes >= f.killFrom) ::kill(::getpid(), SIGKILL);
  if (f.failAllFrom > 0 && f.changes >= f.failAllFrom) return f.failAllError;
  for (const Fault& fault : f.planned) {
    if (fault.op != op) continue;
    if (n == fault.nth || (fault.span == FaultSpan::FromThenOn && n > fault.nth)) {
      if (fault.error == 0) ::kill(::getpid(), SIGKILL);
      return fault.error;
    }
  }
  return 0;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

}  // namespace

void failFileOp(FileOp op, int nth, int error, FaultSpan span) {
  Faults& f = faults();
  f.planned.push_back({op, nth, error, span});
}

void killAtFileOp(FileOp op, int nth) {
  Faults& f = faults();
  f.planned.push_back({op, nth, 0, FaultSpan::Once});
}

void failFileOpsFrom(int nthCall, int error) {
  Faults& f = faults();
  f.failAllFrom = nthCall;
  f.failAllError = error;
}

void killAtFileChange(int nthCall) {
  Faults& f = faults();
  f.killFrom = nthCall;
}

void clearFileFaults() {
  Faults& f = faults();
  f.planned.clear();
  for (int& count : f.counts) count = 0;
  f.changes = 0;
  f.failAllFrom = 0;
  f.failAllError = 0;
  f.killFrom = 0;
}

int fileOpCount(FileOp op) {
  Faults& f = faults();
  return f.counts[int(op)];
}

int fileChangeCount() {
  Faults& f = faults();
  return f.changes;
}

QString systemErrorText(int error) {
  char buffer[256] = {};
  // The GNU strerror_r answers its text, which need not be the buffer.
  return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

QString besideFileErrorText(int error, const QString& path) {
  const QString shown = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  // O_NOFOLLOW answers ELOOP for a link in the name's place; a second name of a file is one too.
  if (error == ELOOP)
    return QStringLiteral("%1 is a link, and the programs never write through one: remove it and try again").arg(shown);
  // A folder, a pipe or a device where a file of the programs belongs.
  if (error == EISDIR || error == ENXIO || error == ENODEV)
    return QStringLiteral("%1 is not a plain file, and the programs never write through one: remove it and try again")
        .arg(shown);
  // Only a file that is there has an owner to ask: a folder that refuses a new file says so itself.
  struct stat st;
  if ((error == EACCES || error == EPERM) && ::lstat(encoded(path).constData(), &st) == 0)
    return QStringLiteral("%1: ask the owner of %2 to let others write it").arg(systemErrorText(error), shown);
  return systemErrorText(error);
}

int checkPlainFile(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return ENXIO;
  // A second name: writing would change the file under its other name too.
  if (st.st_nlink > 1) return ELOOP;
  return 0;
}

int openPlainFile(const QByteArray& path, int flags, mode_t mode) {
  int fd;
  // Non-blocking: a pipe at the name must not hold the program; it is refused below.
  do fd = ::open(path.constData(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A pipe without a reader, or a device without its medium, opened for writing.
    if (errno == ENXIO || errno == ENODEV || errno == EWOULDBLOCK) errno = ENXIO;
    return -1;
  }
  const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
  if (const int code = writes ? checkPlainFile(fd) : 0) {
    ::close(fd);
    errno = code;
    return -1;
  }
  // The reads and writes that follow block as they do on any file.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

int openFile(const QString& path, int flags, mode_t mode) {
  if (const int error = plannedError(FileOp::Open)) {
    errno = error;
    return -1;
  }
  return openPlainFile(encoded(path), flags, mode);
}

bool folderModel(const QString& filePath, struct stat& model) {
  QString folder = QFileInfo(filePath).path();
  if (folder.isEmpty()) folder = QStringLiteral(".");
  if (::stat(encoded(folder).constData(), &model) != 0 || !S_ISDIR(model.st_mode)) return false;
  model.st_mode &= 0666;
  return true;
}

void followModel(int fd, const struct stat& model, mode_t bits) {
  // Another group only when the writer belongs to it (or may give any): otherwise it keeps its own.
  if (::fchown(fd, uid_t(-1), model.st_gid) != 0) errno = 0;
  // After the group: a change of group may clear set-id bits.
  ::fchmod(fd, model.st_mode & bits);
}

void followFileOrFolder(int fd, const QString& modelFile, const QString& filePath, mode_t bits) {
  struct stat model;
  if (!modelFile.isEmpty() && ::stat(encoded(modelFile).constData(), &model) == 0 && S_ISREG(model.st_mode)) {
    followModel(fd, model, bits);
  } else if (folderModel(filePath, model)) {
    followModel(fd, model, bits);
  }
}

bool mayWrite(const QString& path) {
  return ::faccessat(AT_FDCWD, encoded(path).constData(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

ssize_t writeOnce(int fd, const char* data, size_t size) {
  if (const int error = plannedError(FileOp::Write)) {
    errno = error;
    return -1;
  }
  ssize_t n;
  do n = ::write(fd, data, size);
  while (n < 0 && errno == EINTR);
  return n;
}

ssize_t readOnce(int fd, char* data, size_t size) {
  if (const int error = plannedError(FileOp::Read)) {
    errno = error;
    return -1;
  }
  ssize_t n;
  do n = ::read(fd, data, size);
  while (n < 0 && errno == EINTR);
  return n;
}

bool writeAll(int fd, const char* data, size_t size) {
  // Bounded pieces, so that a disk filling up part way is met at the piece where it happens.
  constexpr size_t kPiece = 64 * 1024;
  while (size > 0) {
    const ssize_t n = writeOnce(fd, data, std::min(size, kPiece));
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a write that makes no progress would loop for ever
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool writeAllAt(int fd, const char* data, size_t size, off_t offset) {
  constexpr size_t kPiece = 64 * 1024;
  while (size > 0) {
    if (const int error = plannedError(FileOp::Write)) {
      errno = error;
      return false;
    }
    ssize_t n;
    do n = ::pwrite(fd, data, std::min(size, kPiece), offset);
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= size_t(n);
    offset += n;
  }
  return true;
}

ssize_t readAt(int fd, char* data, size_t size, off_t offset) {
  if (const int error = plannedError(FileOp::Read)) {
    errno = error;
    return -1;
  }
  ssize_t n;
  do n = ::pread(fd, data, size, offset);
  while (n < 0 && errno == EINTR);
  return n;
}

namespace {

int checkedSync(int fd, int (*sync)(int)) {
  if (const int error = plannedError(FileOp::Sync)) {
    errno = error;
    return -1;
  }
  int result;
  do result = sync(fd);
  while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace

int syncFile(int fd) { return checkedSync(fd, ::fsync); }

int syncFileData(int fd) { return checkedSync(fd, ::fdatasync); }

int closeFile(int fd) {
  if (const int error = plannedError(FileOp::Close)) {
    ::close(fd);  // the descriptor is gone either way, as after a failed close(2)
    errno = error;
    return -1;
  }
  // close(2) is not retried on EINTR: on Linux the descriptor is released already.
  return ::close(fd);
}

int renamePath(const QString& from, const QString& to) {
  if (const int error = plannedError(FileOp::Rename)) {
    errno = error;
    return -1;
  }
  return std::rename(encoded(from).constData(), encoded(to).constData());
}

int removePath(const QString& path) {
  if (const int error = plannedError(FileOp::Remove)) {
    errno = error;
    return -1;
  }
  return ::unlink(encoded(path).constData());
}

int makeFolderPath(const QString& path) {
  if (const int error = plannedError(FileOp::MakeFolder)) {
    errno = error;
    return -1;
  }
  return ::mkdir(encoded(path).constData(), 0777);
}

int startCopy() {
  if (const int error = plannedError(FileOp::Copy)) {
    errno = error;
    return -1;
  }
  return 0;
}

void syncFolderOf(const QString& path) {
  QString folder = QFileInfo(path).path();
  if (folder.isEmpty()) folder = QStringLiteral(".");
  const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace platform

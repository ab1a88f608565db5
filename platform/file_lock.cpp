#include "platform/file_lock.h"

#include "platform/file_ops.h"
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

struct HeldLock {
  int fd = -1;
  int depth = 0;
};

// The locks this process holds, by lock file path: flock locks belong to an open file, so a
// second open of the same lock file in this process would wait for the first.
struct HeldLocks {
  QHash<QString, HeldLock> byPath;
};

HeldLocks& heldLocks() {
  static HeldLocks locks;
  return locks;
}

// Opens the lock file, never through a link, a second name or a pipe in its place. A new one gets
// the group and permission bits of the file it guards (or of the folder's files), whatever this
// process's umask: every user who may write the file must be
// able to take its lock. flock needs no write access, so a lock file another user made and this one
// may only read still serves.
int openLockFile(const QString& lockPath, const QString& guarded) {
  const QByteArray path = QFile::encodeName(lockPath);
  const QString guardedPath = resolveFile(guarded);
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = openPlainFile(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      followFileOrFolder(fd, guardedPath, lockPath);
      return fd;
    }
    if (errno != EEXIST) return -1;
    fd = openPlainFile(path, O_RDWR | O_NOFOLLOW);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) fd = openPlainFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd >= 0) {
      // Opened only for reading, a pipe or a folder would pass the open: still not a lock file.
      if (const int code = checkPlainFile(fd)) {
        ::close(fd);
        errno = code;
        return -1;
      }
      // One this user made under a tighter umask, or before the file was opened to others,
      // follows the file again.
      struct stat st;
      if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) followFileOrFolder(fd, guardedPath, lockPath);
      return fd;
    }
    if (errno != ENOENT) return -1;
    // Removed between the two opens: made afresh.
  }
  return -1;
}

}  // namespace

QString lockFilePath(const QString& name) {
  const QFileInfo info(resolveFile(name));
  return QStringLiteral("%1/.%2.lock").arg(info.path(), info.fileName().toUpper());
}

FileLock::FileLock(const QString& name, int waitMs) : lockPath_(lockFilePath(name)) {
  HeldLocks& locks = heldLocks();
  {
    auto it = locks.byPath.find(lockPath_);
    if (it != locks.byPath.end()) {
      ++it->depth;
      held_ = true;
      return;
    }
  }
  // Not through the checked calls: a test that makes the nth open of a save fail counts the
  // save's own files, and the lock file is no part of what is saved.
  const int fd = openLockFile(lockPath_, name);
  if (fd < 0) {
    error_ = errno == ENOENT ? systemErrorText(errno) : besideFileErrorText(errno, lockPath_);
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int code = errno;
    if (code == EINTR) continue;
    if (code != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      error_ = code == EWOULDBLOCK ? QStringLiteral("The file is being saved by another user. Try again.")
                                   : systemErrorText(code);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  locks.byPath.insert(lockPath_, HeldLock{fd, 1});
  held_ = true;
}

FileLock::~FileLock() {
  if (!held_) return;
  HeldLocks& locks = heldLocks();
  auto it = locks.byPath.find(lockPath_);
  if (it == locks.byPath.end() || --it->depth > 0) return;
  // Closing the file releases the lock.
  ::close(it->fd);
  locks.byPath.erase(it);
}

}  // namespace platform

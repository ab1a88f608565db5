/*
 * Makes one file unreadable or locked while an object lives, using an injected read error, its
 * permission bits or a held lock. The constructor sets up the chosen cause and the destructor
 * takes it back, clearing injected faults on both occasions, so a test's own faults do not last
 * across either.
 */
#include "tests/support/unreadable_file.h"

#include "platform/file_lock.h"
#include "platform/file_ops.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QList<UnreadableFile::Cause> UnreadableFile::causes() {
  // Root passes permission checks, so a file of mode 000 would still open and the case would prove
  // nothing.
  if (::geteuid() == 0) return {Cause::FailingReads, Cause::AnotherProgramSaving};
  return {Cause::FailingReads, Cause::NoReadPermission, Cause::AnotherProgramSaving};
}

const char* UnreadableFile::describe(Cause cause) {
  switch (cause) {
    case Cause::FailingReads: return "a disk that fails reads";
    case Cause::NoReadPermission: return "a file the user may not read";
    case Cause::AnotherProgramSaving: return "another program saving";
  }
  return "?";
}

QString UnreadableFile::reason(Cause cause) {
  switch (cause) {
    case Cause::FailingReads: return QStringLiteral("Input/output error");
    case Cause::NoReadPermission: return QStringLiteral("Permission denied");
    case Cause::AnotherProgramSaving: return QStringLiteral("The file is being saved by another user. Try again.");
  }
  return {};
}

UnreadableFile::UnreadableFile(Cause cause, const QString& path) : cause_(cause), path_(path) {
  platform::clearFileFaults();
  switch (cause) {
    case Cause::FailingReads:
      platform::failFileOp(platform::FileOp::Read, 1, EIO, platform::FaultSpan::FromThenOn);
      break;
    case Cause::NoReadPermission:
      ::chmod(QFile::encodeName(path).constData(), 0);
      break;
    case Cause::AnotherProgramSaving:
      lockFd_ = ::open(QFile::encodeName(platform::lockFilePath(path)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      // LOCK_NB returns at once if the lock is taken, where a plain LOCK_EX would hang the test.
      if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX | LOCK_NB);
      break;
  }
}

UnreadableFile::~UnreadableFile() {
  platform::clearFileFaults();
  // Closing the descriptor releases the lock; the lock file itself stays in place.
  if (lockFd_ >= 0) ::close(lockFd_);
  if (cause_ == Cause::NoReadPermission) ::chmod(QFile::encodeName(path_).constData(), 0644);
}

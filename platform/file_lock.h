#pragma once
// Two users may run the programs on one program folder at once. A read-modify-write of a shared
// file (an address book, the profile store, a lane file, a label stock, KOLT.INI) holds a FileLock
// on it from its read to its rename, so that the second writer reads the first one's result
// instead of writing over it.
//
// The lock is an exclusive advisory lock (flock) on a hidden file beside the target,
// ".<NAME>.lock" with NAME in capitals, so that every letter case of the name takes one lock. The
// file itself cannot carry the lock: a whole-file save renames a new file over it. The lock goes
// with the process, so a program that was killed never leaves one held. Locks of one file taken
// again within this process nest.
#include <QString>

namespace platform {

class FileLock {
public:
  // How long a lock is waited for before the save is given up.
  static constexpr int kDefaultWaitMs = 5000;

  // Waits up to waitMs for the lock of the file of that name (resolved as resolveFile does).
  explicit FileLock(const QString& name, int waitMs = kDefaultWaitMs);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  explicit operator bool() const { return held_; }
  // Why the lock is not held, as the user is told it after "Cannot save <FILE>: ".
  const QString& error() const { return error_; }

private:
  QString lockPath_;
  QString error_;
  bool held_ = false;
};

// The lock file's path for a file name, for tests that play the other user.
QString lockFilePath(const QString& name);

}  // namespace platform

// A save's lock is shared by every letter case of the name, nests within the program, and is
// given up with a reason when another user holds it past the wait.
#include "platform/file_lock.h"

#include "tests/support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Another user's program holding the lock: an open of its own of the lock file.
struct OtherUser {
  int fd = -1;
  explicit OtherUser(const QString& name) {
    fd = ::open(QFile::encodeName(lockFilePath(name)).constData(), O_RDWR | O_CREAT, 0666);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  }
  ~OtherUser() { release(); }
  void release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

}  // namespace

TEST(FileLock, AnotherUsersLockIsWaitedForThenGivenUpWithAReason) {
  ProgramFolder folder;
  {
    OtherUser other("SHIPPER.DAT");
    const auto start = std::chrono::steady_clock::now();
    FileLock lock("shipper.dat", 100);
    EXPECT_FALSE(lock.held());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(lock.error(), "The file is being saved by another user. Try again.");
  }
  // Released by the other user while this one waits: the lock is had.
  OtherUser other("SHIPPER.DAT");
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    other.release();
  });
  FileLock lock("Shipper.Dat", 5000);
  releaser.join();
  EXPECT_TRUE(lock.held());
}

TEST(FileLock, NestsWithinTheProgramAndIsFreedByTheLastHolder) {
  ProgramFolder folder;
  {
    FileLock outer("KOLT.INI");
    ASSERT_TRUE(outer.held());
    {
      FileLock inner("kolt.ini", 0);
      EXPECT_TRUE(inner.held());
    }
    // Still held after the inner scope: another user cannot take it.
    const int fd = ::open(QFile::encodeName(lockFilePath("KOLT.INI")).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
  }
  const int fd = ::open(QFile::encodeName(lockFilePath("KOLT.INI")).constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
}

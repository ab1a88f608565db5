#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SingleInstance;

TEST(SingleInstance, SecondCopyAsksTheFirstToComeForward) {
  QTemporaryDir folder;
  SingleInstance first("Tarvex", folder.path());
  ASSERT_TRUE(first.acquire());
  QSignalSpy activated(&first, &SingleInstance::activationRequested);

  SingleInstance second("Tarvex", folder.path());
  EXPECT_FALSE(second.acquire());
  EXPECT_TRUE(activated.wait(3000));
  EXPECT_EQ(activated.count(), 1);
}

TEST(SingleInstance, CopiesOfOtherProgramsOrFoldersDoNotCount) {
  QTemporaryDir folder;
  QTemporaryDir otherFolder;
  SingleInstance rating("Tarvex", folder.path());
  SingleInstance lading("Ladvex", folder.path());
  SingleInstance elsewhere("Tarvex", otherFolder.path());
  EXPECT_TRUE(rating.acquire());
  EXPECT_TRUE(lading.acquire());
  EXPECT_TRUE(elsewhere.acquire());
}

TEST(SingleInstance, LockIsFreedWhenTheFirstCopyEnds) {
  QTemporaryDir folder;
  {
    SingleInstance first("Tarvex", folder.path());
    ASSERT_TRUE(first.acquire());
  }
  SingleInstance next("Tarvex", folder.path());
  EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, LockOfACrashedCopyIsTakenOver) {
  QTemporaryDir folder;
  SingleInstance restarted("Tarvex", folder.path());
  // A child process takes the lock and dies without releasing it, as a crashed copy would.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QLockFile lock(restarted.lockFilePath());
    _exit(lock.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(restarted.lockFilePath()));

  EXPECT_TRUE(restarted.acquire());
  SingleInstance later("Tarvex", folder.path());
  EXPECT_FALSE(later.acquire());
}

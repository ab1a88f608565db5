#include "platform/gui/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using platform::SingleInstance;

namespace {

// A later copy, started beside this one: its acquire runs on a thread of its own, as it would in
// its own process, while this thread plays the first copy.
class LaterCopy {
public:
  explicit LaterCopy(const QString& folder)
      : thread_([this, folder] {
          SingleInstance later("Tarvex", folder);
          acquired_ = later.acquire();
          done_ = true;
        }) {}
  ~LaterCopy() { thread_.join(); }
  bool done() const { return done_; }
  bool acquired() const { return acquired_; }

private:
  std::atomic<bool> done_{false};
  std::atomic<bool> acquired_{true};
  std::thread thread_;
};

}  // namespace

TEST(SingleInstance, SecondCopyAsksTheFirstToComeForward) {
  QTemporaryDir folder;
  SingleInstance first("Tarvex", folder.path());
  ASSERT_TRUE(first.acquire());
  QSignalSpy activated(&first, &SingleInstance::activationRequested);

  LaterCopy second(folder.path());
  EXPECT_TRUE(activated.wait(3000));
  EXPECT_EQ(activated.count(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.done(); }, 3000));
  EXPECT_FALSE(second.acquired());
}

// Two copies started together: the one that holds the lock is still starting (it handles events
// but has not reached its event loop, its window not yet shown) when the other asks. The request
// is made again until the first copy is running, not lost.
TEST(SingleInstance, ACopyStillStartingIsAskedAgain) {
  QTemporaryDir folder;
  SingleInstance first("Tarvex", folder.path());
  ASSERT_TRUE(first.acquire());
  QSignalSpy activated(&first, &SingleInstance::activationRequested);

  LaterCopy second(folder.path());
  // Starting: events are handled along the way, outside any event loop.
  QElapsedTimer starting;
  starting.start();
  while (starting.elapsed() < 1500) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  EXPECT_EQ(activated.count(), 0);
  EXPECT_FALSE(second.done()) << "the later copy gave up while the first was still starting";

  // Running: the request comes again and is taken.
  EXPECT_TRUE(activated.wait(4000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.done(); }, 3000));
  EXPECT_FALSE(second.acquired());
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
  QSignalSpy activated(&restarted, &SingleInstance::activationRequested);
  LaterCopy later(folder.path());
  EXPECT_TRUE(activated.wait(3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return later.done(); }, 3000));
  EXPECT_FALSE(later.acquired());
}

// Starts the real Tarvex program on a copy of the demo program folder.
#include "tests/apps/program_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

bool copyDemoFolder(const QString& target) { return copyDemoFolder(target, "Tarvex"); }

void startTarvex(QProcess& process, const QString& folder) { startProgram(process, folder, "Tarvex"); }

class TarvexStartTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(copyDemoFolder(folder.path())) << "demo folder not built: " KOLT_DEMO_DIR; }
  QTemporaryDir folder;
};

TEST_F(TarvexStartTest, StartsWithItsTitledWindowAndASecondCopyEndsQuietly) {
  QProcess first;
  startTarvex(first, folder.path());
  QByteArray seen;
  ASSERT_TRUE(waitForError(first, "Window: Shipment Rating : Licensed to Kestrel Freight Lines demo", seen, 60000))
      << seen.toStdString();
  EXPECT_FALSE(seen.contains("Message [")) << seen.toStdString();
  QThread::msleep(1000);
  EXPECT_EQ(first.state(), QProcess::Running);

  QProcess second;
  startTarvex(second, folder.path());
  expectQuietSecondCopy(second);
  if (HasFatalFailure()) return;

  // The first copy was asked to bring its window to the front, and runs on.
  EXPECT_TRUE(waitForError(first, "Activated: Shipment Rating : Licensed to Kestrel Freight Lines demo", seen, 30000))
      << seen.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);

  first.kill();
  first.waitForFinished(10000);

  // Once the first copy is gone, a new copy starts normally.
  QProcess third;
  startTarvex(third, folder.path());
  QByteArray thirdSeen;
  EXPECT_TRUE(waitForError(third, "Window: Shipment Rating", thirdSeen, 60000)) << thirdSeen.toStdString();
  third.kill();
  third.waitForFinished(10000);
}

// Two copies started at the same moment: the lock lets exactly one of them show its window, and
// the other's request brings it forward even though it came while that copy was still starting.
TEST_F(TarvexStartTest, TwoCopiesStartedTogetherShowOneWindowWhichComesForward) {
  QProcess copies[2];
  for (QProcess& copy : copies) startTarvex(copy, folder.path());
  int ended = -1;
  QDeadlineTimer deadline(60000);
  while (ended < 0 && !deadline.hasExpired()) {
    for (int i = 0; i < 2 && ended < 0; ++i) {
      if (copies[i].waitForFinished(100)) ended = i;
    }
  }
  ASSERT_GE(ended, 0) << "neither copy ended";
  const int running = 1 - ended;
  EXPECT_EQ(copies[ended].exitCode(), 0);
  const QByteArray endedErrors = copies[ended].readAllStandardError();
  EXPECT_FALSE(endedErrors.contains("Window:")) << endedErrors.toStdString();

  QByteArray seen;
  EXPECT_TRUE(waitForError(copies[running], "Window: Shipment Rating", seen, 60000)) << seen.toStdString();
  EXPECT_TRUE(waitForError(copies[running], "Activated: Shipment Rating", seen, 30000)) << seen.toStdString();
  EXPECT_EQ(copies[running].state(), QProcess::Running);
  copies[running].kill();
  copies[running].waitForFinished(10000);
}

// Each file start-up cannot do without: a message naming it, no window, a non-zero exit status.
TEST_F(TarvexStartTest, EachMissingStartUpFileEndsWithAnErrorAndNoWindow) {
  const char* const files[] = {"AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT", "KST001.SPC"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    QTemporaryDir own;
    ASSERT_TRUE(copyDemoFolder(own.path()));
    ASSERT_TRUE(QFile::remove(QDir(own.path()).filePath(file)));
    QProcess process;
    startTarvex(process, own.path());
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(errors.contains("Message [Error]: File not found: " + QByteArray(file))) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Window:")) << errors.toStdString();
  }
}

}  // namespace

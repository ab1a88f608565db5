// Starts the real Tarvex program on a copy of the demo program folder.
#include "tests/apps/program_process.h"
#include "tests/support/other_user.h"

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


// A program folder shared by a group (root:group 0770, files 0660, no set-group-id bit) and two of
// its members with primary groups of their own, the second under umask 077: each starts both
// programs after the other, and every start, which writes the splash window's position into
// KOLT.INI, leaves the file the group's. A settings file the second may not read is told as such.
TEST(SharedProgramFolder, GroupMembersStartBothProgramsAfterEachOther) {
  if (!canBeOtherUsers()) GTEST_SKIP() << "needs root to be two users";
  QTemporaryDir folder;
  ASSERT_TRUE(copyDemoFolder(folder.path())) << "demo folder not built: " KOLT_DEMO_DIR;
  GroupDesks desks(folder.path());
  desks.b.umask = 077;
  ASSERT_TRUE(desks.ok);
  QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QByteArray path = QFile::encodeName(it.next());
    struct stat st = {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    // The owner's bits for the group, none for others.
    ASSERT_EQ(::chown(path.constData(), 0, GroupDesks::kGroup), 0);
    ASSERT_EQ(::chmod(path.constData(), (st.st_mode & 0700) | ((st.st_mode & 0700) >> 3)), 0);
  }
  const QString settings = QDir(folder.path()).filePath("KOLT.INI");
  const auto startAs = [&](const OtherUser& user, const QString& program, const QByteArray& expected) {
    SCOPED_TRACE(testing::Message() << program.toStdString() << " as " << user.uid);
    QProcess process;
    process.setChildProcessModifier([user] {
      if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
        ::_exit(99);
      ::umask(user.umask);
    });
    // Each user's own name and runtime folder, as a login gives them.
    const QString runtime = QDir(folder.path()).filePath(".runtime-" + QString::number(user.uid));
    QDir().mkpath(runtime);
    ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KOLT_UNATTENDED", "1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", runtime);
    env.insert("USER", "desk" + QString::number(user.uid));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::tempPath());
    process.start(QDir(folder.path()).filePath(program), {});
    QByteArray seen;
    if (expected.startsWith("Window:")) {
      EXPECT_TRUE(waitForError(process, expected, seen, 60000)) << seen.toStdString();
      process.kill();
      process.waitForFinished(10000);
      return;
    }
    // A refused start ends by itself, with its message.
    ASSERT_TRUE(process.waitForFinished(60000));
    seen = process.readAllStandardError();
    EXPECT_TRUE(seen.contains(expected)) << seen.toStdString();
    EXPECT_NE(process.exitCode(), 0);
  };
  for (const OtherUser& user : {desks.a, desks.b, desks.a}) {
    startAs(user, "Tarvex", "Window: Shipment Rating");
    startAs(user, "Ladvex", "Window:");
    const FileOwnership now = ownershipOf(settings);
    EXPECT_EQ(now.gid, GroupDesks::kGroup);
    EXPECT_EQ(now.bits, 0660u);
  }

  // A's own settings file, 0600: B is told it cannot be read, and why.
  ASSERT_EQ(::chown(QFile::encodeName(settings).constData(), desks.a.uid, desks.a.gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0600), 0);
  startAs(desks.b, "Tarvex", "Message [Error]: Cannot read KOLT.INI: Permission denied");
  startAs(desks.b, "Ladvex", "Message [Error]: Cannot read KOLT.INI: Permission denied");
}

}  // namespace

// Starts the real Ladvex program on a copy of the demo program folder.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A copy of the demo program folder, so that runs never change the build's demo.
bool copyDemoFolder(const QString& target) {
  const QDir source(KOLT_DEMO_DIR);
  if (!source.exists("Ladvex")) return false;
  QDirIterator it(source.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = QDir(target).filePath(source.relativeFilePath(from));
    QDir().mkpath(QFileInfo(to).path());
    if (!QFile::copy(from, to)) return false;
    QFile::setPermissions(to, QFile::permissions(from));
  }
  return true;
}

void startLadvex(QProcess& process, const QString& folder) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KOLT_UNATTENDED", "1");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  process.setProcessEnvironment(env);
  // Started from elsewhere: the program folder is the executable's folder, not the caller's.
  process.setWorkingDirectory(QDir::tempPath());
  process.start(QDir(folder).filePath("Ladvex"), {});
}

// Waits until the process has written the text to standard error, or has ended.
bool waitForError(QProcess& process, const QByteArray& text, QByteArray& seen, int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    seen += process.readAllStandardError();
    if (seen.contains(text)) return true;
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(100);
  }
  return false;
}

class LadvexStartTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(copyDemoFolder(folder.path())) << "demo folder not built: " KOLT_DEMO_DIR; }
  QTemporaryDir folder;
};

TEST_F(LadvexStartTest, StartsWithTheTariffCaptionAndASecondCopyEndsQuietly) {
  QProcess first;
  startLadvex(first, folder.path());
  QByteArray seen;
  ASSERT_TRUE(waitForError(first, "Window: Bill of Lading : KESTREL LTL 500\n", seen, 60000)) << seen.toStdString();
  EXPECT_FALSE(seen.contains("Message [")) << seen.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);

  // The title the second copy looks for is the company name's, the running window shows the
  // tariff's: copies still find each other.
  QProcess second;
  startLadvex(second, folder.path());
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  const QByteArray secondErrors = second.readAllStandardError();
  EXPECT_FALSE(secondErrors.contains("Window:")) << secondErrors.toStdString();
  EXPECT_FALSE(secondErrors.contains("Message [")) << secondErrors.toStdString();
  EXPECT_TRUE(waitForError(first, "Activated: Bill of Lading : KESTREL LTL 500", seen, 30000)) << seen.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);

  first.kill();
  first.waitForFinished(10000);
}

TEST_F(LadvexStartTest, AMissingStartUpTableEndsWithAMessageNamingIt) {
  ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath("PACKAGEMC.DAT")));
  QProcess process;
  startLadvex(process, folder.path());
  ASSERT_TRUE(process.waitForFinished(60000));
  const QByteArray errors = process.readAllStandardError();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(errors.contains("Message [Error]: File not found: PACKAGEMC.DAT")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("Window:")) << errors.toStdString();
}

}  // namespace

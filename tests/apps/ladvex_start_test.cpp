// Starts the real Ladvex program on a copy of the demo program folder.
#include "tests/apps/program_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void startLadvex(QProcess& process, const QString& folder) { startProgram(process, folder, "Ladvex"); }

class LadvexStartTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(copyDemoFolder(folder.path(), "Ladvex")) << "demo folder not built: " KOLT_DEMO_DIR; }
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
  expectQuietSecondCopy(second);
  if (HasFatalFailure()) return;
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

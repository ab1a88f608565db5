// Starts the real Ladvex program on a copy of the demo program folder.
#include "engine/install_rollback.h"
#include "tests/apps/program_process.h"

#include <QMap>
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

// An update of the data files killed while it put them in place: the tariff specification and the
// lane adjustments are new, the exception rates still old, and its record is in the Backup folder.
class LadvexAfterACutOffUpdateTest : public LadvexStartTest {
protected:
  void SetUp() override {
    LadvexStartTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dir.mkdir("Backup"));
    InstallJournal journal;
    journal.versionsDigest = fileVersionsDigest("KST001.SPC,2\r\nKST001AE.261,2\r\nKST001ER.261,2\r\n");
    for (const char* name : {"KST001.SPC", "KST001AE.261", "KST001ER.261"}) {
      old[name] = read(name);
      ASSERT_TRUE(QFile::copy(dir.filePath(name), dir.filePath(QStringLiteral("Backup/") + name)));
      journal.files.append(InstallJournal::Entry{name, name, old[name].size(), fileVersionsDigest(old[name])});
    }
    // The record is written where the program folder's own start would find it.
    const QString here = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QString error;
    const bool written = writeInstallJournal(journal, error);
    QDir::setCurrent(here);
    ASSERT_TRUE(written) << error.toStdString();
    QByteArray spec = old["KST001.SPC"];
    ASSERT_EQ(spec.count("KESTREL LTL 500"), 1);
    write("KST001.SPC", spec.replace("KESTREL LTL 500", "KESTREL LTL 501"));
    write("KST001AE.261", old["KST001AE.261"] + QByteArray(1716, '\0'));
  }
  QByteArray read(const QString& name) const {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QDir dir{folder.path()};
  QMap<QString, QByteArray> old;
};

TEST_F(LadvexAfterACutOffUpdateTest, StartsOnTheOldFilesPutBackBeforeItReadsAny) {
  QProcess process;
  startLadvex(process, folder.path());
  QByteArray seen;
  // The title is the tariff specification's as it was before the update.
  ASSERT_TRUE(waitForError(process, "Window: Bill of Lading : KESTREL LTL 500\n", seen, 60000)) << seen.toStdString();
  EXPECT_FALSE(seen.contains("Message [")) << seen.toStdString();
  for (auto it = old.cbegin(); it != old.cend(); ++it) EXPECT_EQ(read(it.key()), it.value()) << it.key().toStdString();
  EXPECT_FALSE(dir.exists(".UPDATE.JNL"));
  process.kill();
  process.waitForFinished(10000);
}

TEST_F(LadvexAfterACutOffUpdateTest, ADamagedRecordStopsTheStartAndNamesTheWayOut) {
  write(".UPDATE.JNL", read(".UPDATE.JNL").left(150));
  QProcess process;
  startLadvex(process, folder.path());
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_FALSE(errors.contains("Window:")) << errors.toStdString();
  const QString canonical = QFileInfo(folder.path()).canonicalFilePath();
  for (const QString& part :
       {"Message [Error]: An update of the data files was cut off and could not be undone.\r\n"
        "Its record (.UPDATE.JNL in the program folder) cannot be read.\r\n\r\nBackup folder: " +
            QDir(canonical).filePath("Backup") + "\r\nRecord of the update: " + QDir(canonical).filePath(".UPDATE.JNL"),
        QString("put back the data files as they were before the update"),
        QString("then delete .UPDATE.JNL from the program folder")}) {
    EXPECT_TRUE(errors.contains(part)) << errors.toStdString();
  }
  // No file is named from a record that cannot be read, and nothing was put back from it.
  EXPECT_FALSE(errors.contains("KST001.SPC")) << errors.toStdString();
  EXPECT_TRUE(read("KST001.SPC").contains("KESTREL LTL 501"));
  EXPECT_TRUE(dir.exists(".UPDATE.JNL"));
}

}  // namespace

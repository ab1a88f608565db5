// The installation of updated data files from a server in the test: each file downloaded, backed
// up and replaced, FILE_VERSIONS.TXT rewritten after the last one, a server's error page never
// installed, no file ever lost or half written whichever file operation fails, and the running
// program rating with the new files at once.
#include "tests/ratingui/rating_window_fixture.h"
#include "tests/webupdate/update_server.h"
#include "tools/builder/builder.h"
#include "webupdate/frm_rater_update.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/rater_update_install.h"
#include "webupdate/update_file_ops.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QByteArray kVersions = "A.DAT,5\r\nB.DAT,3\r\n";
const QByteArray kOldA = "old bytes of A, version 5";
const QByteArray kNewA = QByteArray("new bytes of A\0\r\n, version 6", 28);
const QByteArray kOldB = "old bytes of B, version 3";
const QByteArray kNewB = "new bytes of B, version 4";
const QByteArray kOlderA = "the backup of A, version 4";

class RaterUpdateInstallTest : public RatingWindowTest {
protected:
  void SetUp() override {
    RatingWindowTest::SetUp();
    setWebRequestsForTests(300, 300);
    resetRaterUpdateCheckForTests();
    writeDemoTariff(folder);
    resetFiles();
    server.script("/upd/A.DAT", textReply(kNewA, 200, "application/octet-stream"));
    server.script("/upd/B.DAT", textReply(kNewB, 200, "application/octet-stream"));
  }
  void TearDown() override {
    setUpdateFileOpsForTests(nullptr);
    resetRaterUpdateCheckForTests();
    RatingWindowTest::TearDown();
  }
  // The settings, the installed files and their versions as before any installation; no backups.
  void resetFiles() {
    writeIni(server.address().toLatin1() + "/upd");
    folder.write(kFileVersionsName, kVersions);
    folder.write("A.DAT", kOldA);
    folder.write("B.DAT", kOldB);
    QDir(folder.filePath("Backup")).removeRecursively();
    QFile::remove(folder.filePath("Backup"));
  }
  void writeIni(const QByteArray& webAddress) {
    folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\nUse Varnel AMC Table=YES\r\nHelp Desk On Startup=NO\r\n"
                    "Update Server=" + server.address().toLatin1() + "\r\nRater Update Code=R9\r\n"
                    "Rater Update Web Address=" + webAddress + "\r\n");
  }
  static void pend(const QList<std::pair<QByteArray, QByteArray>>& files) {
    QList<QByteArray> names;
    QList<QByteArray> versions;
    for (const auto& [name, version] : files) {
      names.append(name);
      versions.append(version);
    }
    int16_t count = int16_t(files.size());
    PendingUpdateList("SAVE", names, versions, count);
  }
  InstallOutcome install() {
    progress.clear();
    return installPendingUpdates([this](int percent) { progress.append(percent); });
  }
  // Scratch files left in the folder or its backups.
  QStringList leftovers() const {
    QStringList found;
    for (const QString& dir : {folder.path(), folder.filePath("Backup")})
      for (const QString& name : QDir(dir).entryList({"*.upd", "*.tmp"}, QDir::Files)) found << name;
    return found;
  }
  UpdateServer server;
  QList<int> progress;
};

TEST_F(RaterUpdateInstallTest, EachFileIsBackedUpAndReplacedAndTheNewVersionsRecorded) {
  for (const QByteArray& base : {server.address().toLatin1() + "/upd", server.address().toLatin1() + "/upd/"}) {
    writeIni(base);
    folder.write("A.DAT", kOldA);
    folder.write("B.DAT", kOldB);
    folder.write(kFileVersionsName, kVersions);
    pend({{"A.DAT", "6"}, {"B.DAT", "4"}});
    EXPECT_EQ(install(), InstallOutcome::Installed) << base.constData();
    EXPECT_EQ(folder.read("A.DAT"), kNewA);
    EXPECT_EQ(folder.read("B.DAT"), kNewB);
    EXPECT_EQ(folder.read("Backup/A.DAT"), kOldA);
    EXPECT_EQ(folder.read("Backup/B.DAT"), kOldB);
    EXPECT_EQ(folder.read(kFileVersionsName), "A.DAT,6\r\nB.DAT,4\r\n");
    EXPECT_EQ(progress, (QList<int>{0, 100}));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
  }
  EXPECT_EQ(server.targets(), (QList<QByteArray>{"/upd/A.DAT", "/upd/B.DAT", "/upd/A.DAT", "/upd/B.DAT"}));
}

TEST_F(RaterUpdateInstallTest, OneFileOfTwoKeepsTheOtherLineAsItWas) {
  pend({{"A.DAT", "6"}});
  EXPECT_EQ(install(), InstallOutcome::Installed);
  EXPECT_EQ(folder.read("A.DAT"), kNewA);
  EXPECT_EQ(folder.read("Backup/A.DAT"), kOldA);
  EXPECT_EQ(folder.read("B.DAT"), kOldB);
  EXPECT_FALSE(folder.exists("Backup/B.DAT"));
  EXPECT_EQ(folder.read(kFileVersionsName), "A.DAT,6\r\nB.DAT,3\r\n");
}

TEST_F(RaterUpdateInstallTest, ExistingFilesAreFoundInAnyLetterCase) {
  // The installed file, the backup folder and the old backup are all spelt otherwise than the
  // server spells the name; the pending name has blanks around it.
  QFile::rename(folder.filePath("A.DAT"), folder.filePath("a.dat"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("backup"));
  folder.write("backup/a.DAT", kOlderA);
  QFile::rename(folder.filePath(kFileVersionsName), folder.filePath("file_versions.txt"));
  pend({{" A.DAT ", "6"}});
  EXPECT_EQ(install(), InstallOutcome::Installed);
  EXPECT_EQ(folder.read("a.dat"), kNewA);
  EXPECT_EQ(folder.read("backup/a.DAT"), kOldA);
  EXPECT_EQ(QDir(folder.path()).entryList({"a.dat"}, QDir::Files), QStringList{"a.dat"});
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"backup"});
  EXPECT_EQ(QDir(folder.filePath("backup")).entryList(QDir::Files), QStringList{"a.DAT"});
  EXPECT_EQ(folder.read("file_versions.txt"), "A.DAT,6\r\nB.DAT,3\r\n");
  EXPECT_EQ(server.targets(), QList<QByteArray>{"/upd/A.DAT"});
}

TEST_F(RaterUpdateInstallTest, AnErrorPageIsNeverInstalled) {
  ScriptedReply cut;
  cut.closeWithoutReply = true;
  ScriptedReply slow = textReply(kNewB);
  slow.pauseBeforeHeadersMs = 1000;
  const struct {
    const char* what;
    ScriptedReply reply;
  } cases[] = {
      {"a web page", textReply("<!DOCTYPE html><html><body>Not here</body></html>", 200, "application/octet-stream")},
      {"a web page in another case", textReply(" \r\n<html><body>Error</body></html>", 200, "application/octet-stream")},
      {"a web page with a byte-order mark", textReply("\xEF\xBB\xBF<!doctype html><p>x</p>", 200, "application/octet-stream")},
      {"a web page's type", textReply(kNewB, 200, "text/html; charset=utf-8")},
      {"an error status", textReply(kNewB, 404, "application/octet-stream")},
      {"a server error", textReply(kNewB, 500, "application/octet-stream")},
      {"fewer than nine bytes", textReply("12345678", 200, "application/octet-stream")},
      {"a cut connection", cut},
      {"a time-out", slow},
  };
  for (const auto& c : cases) {
    folder.write("A.DAT", kOldA);
    QFile::remove(folder.filePath("Backup/A.DAT"));
    server.script("/upd/B.DAT", c.reply);
    pend({{"A.DAT", "6"}, {"B.DAT", "4"}});
    EXPECT_EQ(install(), InstallOutcome::Failed) << c.what;
    // The first file stays replaced with its backup; the second is untouched and both stay listed
    // in their old versions, so the next check offers them again.
    EXPECT_EQ(folder.read("A.DAT"), kNewA) << c.what;
    EXPECT_EQ(folder.read("Backup/A.DAT"), kOldA) << c.what;
    EXPECT_EQ(folder.read("B.DAT"), kOldB) << c.what;
    EXPECT_FALSE(folder.exists("Backup/B.DAT")) << c.what;
    EXPECT_EQ(folder.read(kFileVersionsName), kVersions) << c.what;
    EXPECT_TRUE(leftovers().isEmpty()) << c.what;
  }
  // Nine bytes that are no web page are a file.
  server.script("/upd/B.DAT", textReply("123456789", 200, "application/octet-stream"));
  pend({{"B.DAT", "4"}});
  EXPECT_EQ(install(), InstallOutcome::Installed);
  EXPECT_EQ(folder.read("B.DAT"), "123456789");
}

TEST_F(RaterUpdateInstallTest, WhatStopsAnInstallationBeforeAnyFile) {
  const struct {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"no web address", [this] { writeIni("NONE"); }},
      {"no FILE_VERSIONS.TXT", [this] { QFile::remove(folder.filePath(kFileVersionsName)); }},
      {"a line without a comma", [this] { folder.write(kFileVersionsName, "A.DAT,5\r\nB.DAT\r\n"); }},
      {"a file where the backup folder goes", [this] { folder.write("Backup", "x"); }},
      {"a name that leaves the folder", [] { pend({{"../A.DAT", "6"}}); }},
  };
  for (const auto& c : cases) {
    resetFiles();
    pend({{"A.DAT", "6"}});
    c.arrange();
    const QByteArray versions = folder.read(kFileVersionsName);
    EXPECT_EQ(install(), InstallOutcome::Failed) << c.what;
    EXPECT_EQ(folder.read("A.DAT"), kOldA) << c.what;
    EXPECT_EQ(folder.read(kFileVersionsName), versions) << c.what;
    EXPECT_TRUE(server.requestLines().isEmpty()) << c.what;
  }
  // The installed file itself missing: nothing to back up, nothing replaced.
  resetFiles();
  QFile::remove(folder.filePath("A.DAT"));
  pend({{"A.DAT", "6"}});
  EXPECT_EQ(install(), InstallOutcome::Failed);
  EXPECT_FALSE(folder.exists("A.DAT"));
  EXPECT_EQ(folder.read(kFileVersionsName), kVersions);
}

// Makes file operation number failAt fail (counted from 1), doing nothing; the others are real.
class FailingFileOps : public UpdateFileOps {
public:
  explicit FailingFileOps(int failAt) : failAt_(failAt) {}
  int count = 0;
  bool failed = false;
  bool makeFolder(const QString& path) override { return next() && realUpdateFileOps().makeFolder(path); }
  bool copy(const QString& source, const QString& target) override {
    return next() && realUpdateFileOps().copy(source, target);
  }
  bool rename(const QString& source, const QString& target) override {
    return next() && realUpdateFileOps().rename(source, target);
  }
  bool remove(const QString& path) override { return next() && realUpdateFileOps().remove(path); }
  bool write(const QString& path, const QByteArray& content) override {
    return next() && realUpdateFileOps().write(path, content);
  }

private:
  bool next() {
    if (++count != failAt_) return true;
    failed = true;
    return false;
  }
  int failAt_;
};

TEST_F(RaterUpdateInstallTest, NoFileIsLostWhicheverFileOperationFails) {
  const QByteArray newVersions = "A.DAT,6\r\nB.DAT,4\r\n";
  for (const bool priorBackup : {false, true}) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(testing::Message() << "operation " << k << (priorBackup ? " with a prior backup" : ""));
      resetFiles();
      if (priorBackup) {
        QDir(folder.path()).mkdir("Backup");
        folder.write("Backup/A.DAT", kOlderA);
      }
      pend({{"A.DAT", "6"}, {"B.DAT", "4"}});
      FailingFileOps ops(k);
      setUpdateFileOpsForTests(&ops);
      const InstallOutcome outcome = install();
      setUpdateFileOpsForTests(nullptr);

      const QByteArray a = folder.read("A.DAT");
      const QByteArray b = folder.read("B.DAT");
      const QByteArray versions = folder.read(kFileVersionsName);
      EXPECT_TRUE(a == kOldA || a == kNewA);
      EXPECT_TRUE(b == kOldB || b == kNewB);
      EXPECT_TRUE(versions == kVersions || versions == newVersions);
      // A backup, once there, always holds whole bytes from before: its own or the installed
      // file's; a replaced file always has its backup.
      if (priorBackup) { EXPECT_TRUE(folder.read("Backup/A.DAT") == kOlderA || folder.read("Backup/A.DAT") == kOldA); }
      if (a == kNewA) { EXPECT_EQ(folder.read("Backup/A.DAT"), kOldA); }
      if (folder.exists("Backup/B.DAT") || b == kNewB) { EXPECT_EQ(folder.read("Backup/B.DAT"), kOldB); }
      if (versions == newVersions) { EXPECT_TRUE(a == kNewA && b == kNewB); }
      EXPECT_EQ(outcome == InstallOutcome::Failed, ops.failed);
      EXPECT_EQ(versions == newVersions, !ops.failed);
      EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
      if (!ops.failed) {
        // Each operation has failed once: per file the download, the backup copy and its rename
        // and the rename over the installed file; the versions; the backup folder when missing.
        EXPECT_EQ(ops.count, priorBackup ? 9 : 10);
        break;
      }
    }
  }
}

TEST_F(RaterUpdateInstallTest, AStartUpFileMissingAfterTheInstallationAsksForARestart) {
  QFile::remove(folder.filePath("PACKAGEMC.DAT"));
  pend({{"A.DAT", "6"}});
  EXPECT_EQ(install(), InstallOutcome::InstalledReloadFailed);
  EXPECT_EQ(folder.read(kFileVersionsName), "A.DAT,6\r\nB.DAT,3\r\n");
}

// The demo lane 10001 -> 10451 is base-rate lane 1200: class 100 below 500 lb at $52.00 a
// hundredweight. The served base rate file makes it $60.00.
TEST_F(RaterUpdateInstallTest, TheNextRatingUsesTheInstalledFiles) {
  QByteArray description = sourceFile("sample/tariff.desc");
  ASSERT_TRUE(description.contains("groups 5200 4700"));
  description.replace("groups 5200 4700", "groups 6000 4700");
  QTemporaryDir built;
  QString error;
  ASSERT_TRUE(builder::buildFromDescription(description, built.path(), error)) << error.toStdString();
  QFile served(built.filePath("KST001BR.261"));
  ASSERT_TRUE(served.open(QIODevice::ReadOnly));
  server.script("/upd/KST001BR.261", textReply(served.readAll(), 200, "application/octet-stream"));
  server.script("/raterupdate/raterupdate.asp?RC=R9", textReply("KST001BR.261,2"));
  folder.write(kFileVersionsName, "KST001BR.261,1\r\n");
  writePictures(folder, {"SaveSSGy.bmp", "SaveSSUp.bmp", "SaveSSDn.bmp", "PrntSSGy.bmp", "PrntSSUp.bmp", "PrntSSDn.bmp"});
  QString tablesError;
  ASSERT_TRUE(LoadStartupTables(tablesError)) << tablesError.toStdString();
  load();

  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_EQ(form().lblRatingFormRate[0]->text(), "$52.00");

  ASSERT_EQ(CheckForRaterUpdates(), 1);
  QString label;
  ui.answerNextModal([&](QDialog& dialog) {
    auto& window = static_cast<frmRaterUpdate&>(dialog);
    window.cmdInstall->click();
    label = window.Label1->text();
    window.cmdCancel->click();
    return window.result();
  });
  ShowUpdatesAvailable();
  EXPECT_EQ(label, "Your rater has been successfully updated.");
  EXPECT_EQ(folder.read(kFileVersionsName), "KST001BR.261,2\r\n");
  // The result rated with the old file is gone; Compute rates again with the new one.
  EXPECT_EQ(form().lblRatingRatedAsAmt->text(), "");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  EXPECT_EQ(form().lblRatingFormRate[0]->text(), "$60.00");
  EXPECT_EQ(form().lblRatingFormCharge[0]->text(), "$180.00");
}

}  // namespace

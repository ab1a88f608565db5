// The installation of updated data files from a server in the test: every file downloaded and
// checked as the programs read it before anything is put in place; a download that is cut short,
// late, too large, a web page or not a file of its kind installs nothing and leaves every file of
// the program folder as it was; a file operation that fails, or a kill at any of them, leaves the
// old set or the new one; and the running program rates with the new files at once.
#include "engine/install_rollback.h"
#include "engine/main_module.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/webupdate/install_fixture.h"
#include "webupdate/frm_rater_update.h"
#include "webupdate/rater_update_install.h"
#include "webupdate/web_updates.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray kNewVersions =
    "KST001AE.261,2\r\nKST001ER.261,2\r\nKST001BR.261,1\r\nKST001.SPC,1\r\nKST001ZB.261,1\r\n";

class RaterUpdateInstallTest : public InstallTest {
protected:
  InstallResult install() {
    progress.clear();
    return installPendingUpdates([this](int percent) { progress.append(percent); });
  }
  // Scratch files and journals left in the folder or its backups.
  QStringList leftovers() const {
    QStringList found;
    for (const QString& dir : {folder.path(), folder.filePath("Backup")})
      for (const QString& name : QDir(dir).entryList({"*.upd*", "*.tmp", "*.JNL"}, QDir::Files | QDir::Hidden)) found << name;
    return found;
  }
  // The two files of the usual update, as installed before it.
  void expectOldSet() const {
    EXPECT_EQ(folder.read("KST001AE.261"), old("KST001AE.261"));
    EXPECT_EQ(folder.read("KST001ER.261"), old("KST001ER.261"));
    EXPECT_EQ(folder.read(kFileVersionsName), kVersions);
  }
  void expectNewSet() const {
    EXPECT_EQ(folder.read("KST001AE.261"), newFiles.value("KST001AE.261"));
    EXPECT_EQ(folder.read("KST001ER.261"), newFiles.value("KST001ER.261"));
    EXPECT_EQ(folder.read(kFileVersionsName), kNewVersions);
  }
  bool isNewSet() const { return folder.read(kFileVersionsName) == kNewVersions; }
  // The usual update's starting point: the old files, their versions, no Backup folder.
  void resetFiles() {
    for (const char* name : {"KST001AE.261", "KST001ER.261"}) folder.write(name, old(name));
    folder.write(kFileVersionsName, kVersions);
    QDir(folder.filePath("Backup")).removeRecursively();
    QFile::remove(folder.filePath("Backup"));
    pend({{"KST001AE.261", "2"}, {"KST001ER.261", "2"}});
  }
  QList<int> progress;
};

TEST_F(RaterUpdateInstallTest, EachFileIsBackedUpAndReplacedAndTheNewVersionsRecorded) {
  for (const QByteArray& base : {server.address().toLatin1() + "/upd", server.address().toLatin1() + "/upd/"}) {
    writeIni(base);
    resetFiles();
    EXPECT_EQ(install().outcome, InstallOutcome::Installed) << base.constData();
    expectNewSet();
    EXPECT_EQ(folder.read("Backup/KST001AE.261"), old("KST001AE.261"));
    EXPECT_EQ(folder.read("Backup/KST001ER.261"), old("KST001ER.261"));
    EXPECT_EQ(progress, (QList<int>{0, 100}));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
  }
  EXPECT_EQ(server.targets(), (QList<QByteArray>{"/upd/KST001AE.261", "/upd/KST001ER.261", "/upd/KST001AE.261",
                                                 "/upd/KST001ER.261"}));
}

TEST_F(RaterUpdateInstallTest, OneFileOfTwoKeepsTheOtherLineAsItWas) {
  pend({{"KST001AE.261", "2"}});
  EXPECT_EQ(install().outcome, InstallOutcome::Installed);
  EXPECT_EQ(folder.read("KST001AE.261"), newFiles.value("KST001AE.261"));
  EXPECT_EQ(folder.read("Backup/KST001AE.261"), old("KST001AE.261"));
  EXPECT_EQ(folder.read("KST001ER.261"), old("KST001ER.261"));
  EXPECT_FALSE(folder.exists("Backup/KST001ER.261"));
  QByteArray expected = kVersions;
  expected.replace("KST001AE.261,1", "KST001AE.261,2");
  EXPECT_EQ(folder.read(kFileVersionsName), expected);
}

TEST_F(RaterUpdateInstallTest, ExistingFilesAreFoundInAnyLetterCase) {
  // The installed file, the backup folder and the old backup are all spelt otherwise than the
  // server spells the name; the pending name has blanks around it.
  QFile::rename(folder.filePath("KST001AE.261"), folder.filePath("kst001ae.261"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("backup"));
  folder.write("backup/kst001AE.261", "an older backup");
  QFile::rename(folder.filePath(kFileVersionsName), folder.filePath("file_versions.txt"));
  pend({{" KST001AE.261 ", "2"}});
  EXPECT_EQ(install().outcome, InstallOutcome::Installed);
  EXPECT_EQ(folder.read("kst001ae.261"), newFiles.value("KST001AE.261"));
  EXPECT_EQ(folder.read("backup/kst001AE.261"), old("KST001AE.261"));
  EXPECT_EQ(QDir(folder.path()).entryList({"kst001ae.261"}, QDir::Files), QStringList{"kst001ae.261"});
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"backup"});
  EXPECT_EQ(QDir(folder.filePath("backup")).entryList(QDir::Files), QStringList{"kst001AE.261"});
  EXPECT_TRUE(folder.read("file_versions.txt").startsWith("KST001AE.261,2\r\nKST001ER.261,1\r\n"));
  EXPECT_EQ(server.targets(), QList<QByteArray>{"/upd/KST001AE.261"});
}

// Every refused download installs nothing: the first file of the update, downloaded whole and
// sound, is not installed either, and no file of the folder changes by a byte.
TEST_F(RaterUpdateInstallTest, ADownloadNotWholeInTimeOrAWebPageInstallsNothing) {
  ScriptedReply refusedConnection;
  refusedConnection.closeWithoutReply = true;
  ScriptedReply cutWithLength = textReply(newFiles.value("KST001ER.261"), 200, "application/octet-stream");
  cutWithLength.cutAfter = 1144;
  ScriptedReply cutWithoutLength = cutWithLength;
  cutWithoutLength.framing = Framing::ConnectionClose;
  ScriptedReply unframed = textReply(newFiles.value("KST001ER.261"), 200, "application/octet-stream");
  unframed.framing = Framing::ConnectionClose;
  ScriptedReply cutChunked = cutWithLength;
  cutChunked.framing = Framing::Chunked;
  ScriptedReply neverEnding = textReply(newFiles.value("KST001ER.261"), 200, "application/octet-stream");
  neverEnding.framing = Framing::Chunked;
  neverEnding.neverEnd = true;
  ScriptedReply slow = textReply(newFiles.value("KST001ER.261"), 200, "application/octet-stream");
  slow.bodyPieces = 8;
  slow.pauseBetweenPiecesMs = 100;
  ScriptedReply endless = textReply({}, 200, "application/octet-stream");
  endless.framing = Framing::Chunked;
  endless.endlessPieceBytes = 256 * 1024;
  ScriptedReply gigabyte = textReply({}, 200, "application/octet-stream");
  gigabyte.endlessPieceBytes = 256 * 1024;
  const auto withHeader = [&](const QByteArray& header) {
    ScriptedReply reply = textReply(newFiles.value("KST001ER.261"), 200, "application/octet-stream");
    reply.extraHeaders = {header};
    return reply;
  };
  const auto withStatus = [&](int status) {
    ScriptedReply reply = textReply(newFiles.value("KST001ER.261"), status, "application/octet-stream");
    return reply;
  };
  ScriptedReply partOnly = textReply(newFiles.value("KST001ER.261").left(1144), 206, "application/octet-stream");
  partOnly.extraHeaders = {"Content-Range: bytes 0-1143/2288"};
  ScriptedReply gzipChunks = withHeader("Transfer-Encoding: gzip");
  gzipChunks.framing = Framing::Chunked;
  const QString er = "KST001ER.261";
  const QString la = "KST001LA.261";
  const struct {
    const char* what;
    QString file;
    ScriptedReply reply;
    QString problem;
    int timeoutMs = kGenerousMs;
  } cases[] = {
      {"no connection", er, refusedConnection, er + " could not be downloaded: no connection to the update server."},
      {"cut short with a length", er, cutWithLength, er + " could not be downloaded: the reply did not arrive whole."},
      {"cut short without a length", er, cutWithoutLength, er + " could not be downloaded: the reply did not arrive whole."},
      {"whole but without a length", er, unframed, er + " could not be downloaded: the reply did not arrive whole."},
      {"cut short in chunks", er, cutChunked, er + " could not be downloaded: the reply did not arrive whole."},
      {"chunks without end", er, neverEnding, er + " could not be downloaded: the server did not answer in full within 0.3 seconds.", 300},
      {"a slow body", er, slow, er + " could not be downloaded: the server did not answer in full within 0.3 seconds.", 300},
      {"chunks beyond the bound", la, endless, la + " is larger than any file of its kind."},
      {"a gigabyte declared", la, gigabyte, la + " is larger than any file of its kind."},
      {"one byte beyond the bound", la, textReply(QByteArray(1000000, '\0')), la + " is larger than any file of its kind."},
      {"a web page", er, textReply("<!DOCTYPE html><html><body>Not here</body></html>", 200, "application/octet-stream"),
       er + " could not be downloaded: the server sent a web page instead of the file."},
      {"a web page in another case", er, textReply(" \r\n<html><body>Error</body></html>", 200, "application/octet-stream"),
       er + " could not be downloaded: the server sent a web page instead of the file."},
      {"a web page with a byte-order mark", er, textReply("\xEF\xBB\xBF<!doctype html><p>x</p>", 200, "application/octet-stream"),
       er + " could not be downloaded: the server sent a web page instead of the file."},
      {"a web page's type", er, textReply(newFiles.value("KST001ER.261"), 200, "text/html; charset=utf-8"),
       er + " could not be downloaded: the server sent a web page instead of the file."},
      {"an error status", er, textReply(newFiles.value("KST001ER.261"), 404, "application/octet-stream"),
       er + " could not be downloaded: the server answered 404."},
      {"a server error", er, textReply(newFiles.value("KST001ER.261"), 500, "application/octet-stream"),
       er + " could not be downloaded: the server answered 500."},
      // A reply as short as a file of its kind may be is checked as one.
      {"eight bytes", er, textReply("12345678", 200, "application/octet-stream"),
       er + " is not a whole number of 1144-byte records (8 bytes)."},
      // The first record alone, or the whole file compressed, is never taken for the file.
      {"a part of the file", er, partOnly,
       er + " could not be downloaded: the reply did not arrive whole (Content-Range: bytes 0-1143/2288)."},
      {"a part without its range", er, withStatus(206), er + " could not be downloaded: the reply did not arrive whole (status 206)."},
      {"a range on a 200", er, withHeader("Content-Range: bytes 0-2287/2288"),
       er + " could not be downloaded: the reply did not arrive whole (Content-Range: bytes 0-2287/2288)."},
      {"another success", er, withStatus(203), er + " could not be downloaded: the reply did not arrive whole (status 203)."},
      {"gzip", er, withHeader("Content-Encoding: gzip"),
       er + " could not be downloaded: the reply did not arrive as the plain file (Content-Encoding: gzip)."},
      {"deflate after identity", er, withHeader("Content-Encoding: identity, deflate"),
       er + " could not be downloaded: the reply did not arrive as the plain file (Content-Encoding: identity, deflate)."},
      {"gzip in chunks", er, gzipChunks,
       er + " could not be downloaded: the reply did not arrive as the plain file (Transfer-Encoding: gzip, chunked)."},
      {"a transfer coding alone", er, withHeader("Transfer-Encoding: identity"),
       er + " could not be downloaded: the reply did not arrive as the plain file (Transfer-Encoding: identity)."},
  };
  folder.write(kFileVersionsName, kVersions + "KST001LA.261,1\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setWebRequestsForTests(c.timeoutMs, c.timeoutMs);
    serve("KST001ER.261", newFiles.value("KST001ER.261"));
    serve("KST001LA.261", QByteArray(999999, '\0'));
    server.script("/upd/" + c.file.toLatin1(), c.reply);
    pend({{"KST001AE.261", "2"}, {c.file.toLatin1(), "2"}});
    const QMap<QString, QByteArray> before = folderHashes(folder.path());
    const InstallResult result = install();
    EXPECT_EQ(result.outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(changedFiles(before, folderHashes(folder.path())), QStringList());
    EXPECT_EQ(progress, QList<int>{0});
  }
}

// Bytes that are not a file of the kind the name says, as the programs read that kind.
TEST_F(RaterUpdateInstallTest, AFileNotOfItsKindInstallsNothing) {
  QByteArray random(5001, '\0');
  QRandomGenerator generator(33);
  for (char& byte : random) byte = char(generator.bounded(256));
  const struct {
    QString name;
    QString other;    // a file of another kind served in its place
    QString problem;  // what the other file is told as
  } kinds[] = {
      {"KST001.SPC", "KST001CM.261", "has no valid effective date"},
      {"KST001ZB.261", "KST001MX.261", "is not a whole number of 14-byte records (414 bytes)"},
      {"KST001MX.261", "KST001BR.261", "has a section A outside the file"},
      {"KST001BR.261", "KST001ER.261", "has rate base records outside the file"},
      {"KST001ER.261", "KST001BR.261", "is not a whole number of 1144-byte records (2940 bytes)"},
      {"KST001AE.261", "KST001ER.261", "is not a whole number of 1716-byte records (1144 bytes)"},
      {"KST001LA.261", "KST001ZB.261", "is larger than any file of its kind"},
      {"KST001MC.261", "KST001AE.261", "is not a text file (it holds NUL bytes)"},
      {"KST001CM.261", "KST001MC.261", "has 9 lines where at least 24 are needed"},
      {"VNLPKGZB.261", "KST001ZB.261", "is larger than any file of its kind"},
      {"VNLPKGMX.261", "VNLPKGAZ.261", "has a row length of"},
      {"VNLPKGRT.261", "VNLPKGAA.261", "is not a whole number of 36-byte records (722 bytes)"},
      {"VNLPKGAA.261", "KST001ER.261", "is not a whole number of 38-byte records (1144 bytes)"},
      {"VNLPKGAZ.261", "VNLPKGZB.261", "is not a text file (it holds NUL bytes)"},
      {"ACCESS.DAT", "KST001ER.261", "is not a whole number of 389-byte records (1144 bytes)"},
      {"AMC.TXT", "KST001MX.261", "is not a text file (it holds NUL bytes)"},
      {"AFSFILE.DAT", "KST001LA.261", "is not a text file (it holds NUL bytes)"},
      {"MCF.chg", "KST001LA.261", "is not a text file (it holds NUL bytes)"},
  };
  folder.write("MCF.chg", "1500\r\n");  // the demo's, six bytes
  QByteArray versions;
  for (const auto& kind : kinds) versions += kind.name.toLatin1() + ",1\r\n";
  folder.write(kFileVersionsName, versions);
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name.toStdString());
    ASSERT_TRUE(folder.exists(kind.name));
    for (const QByteArray& bytes : {random, demo.value(kind.other)}) {
      serve(kind.name.toLatin1(), bytes);
      pend({{kind.name.toLatin1(), "2"}});
      const QMap<QString, QByteArray> before = folderHashes(folder.path());
      const InstallResult result = install();
      EXPECT_EQ(result.outcome, InstallOutcome::Failed);
      EXPECT_TRUE(result.problem.startsWith(kind.name + ' ')) << result.problem.toStdString();
      if (bytes != random) { EXPECT_TRUE(result.problem.contains(kind.problem)) << result.problem.toStdString(); }
      EXPECT_EQ(changedFiles(before, folderHashes(folder.path())), QStringList());
    }
    // The file's own bytes are a file of its kind, as short as they are (MCF.chg's six bytes).
    serve(kind.name.toLatin1(), folder.read(kind.name));
    pend({{kind.name.toLatin1(), "2"}});
    EXPECT_EQ(install().outcome, InstallOutcome::Installed) << kind.name.toStdString();
  }
}

TEST_F(RaterUpdateInstallTest, WhatStopsAnInstallationBeforeAnyRequest) {
  const struct {
    const char* what;
    std::function<void()> arrange;
    QString problem;
  } cases[] = {
      {"no web address", [this] { writeIni("NONE"); },
       "No download address is configured: [Rating] \"Rater Update Web Address\" is not set in KOLT.INI."},
      {"no FILE_VERSIONS.TXT", [this] { QFile::remove(folder.filePath(kFileVersionsName)); },
       "FILE_VERSIONS.TXT is missing or cannot be read."},
      {"FILE_VERSIONS.TXT unreadable",
       [this] {
         QFile::remove(folder.filePath(kFileVersionsName));
         QDir(folder.path()).mkdir(kFileVersionsName);
       },
       "FILE_VERSIONS.TXT is missing or cannot be read."},
      {"a line without a comma", [this] { folder.write(kFileVersionsName, "KST001AE.261,1\r\nKST001ER.261\r\n"); },
       "FILE_VERSIONS.TXT has a line without a comma."},
      {"a file where the backup folder goes", [this] { folder.write("Backup", "x"); },
       "The Backup folder cannot be made: a file of that name is in its place."},
      {"a name that leaves the folder", [] { pend({{"../KST001AE.261", "2"}}); },
       "The update names a file that is not a plain file name of the program folder."},
      {"the settings", [] { pend({{"KOLT.INI", "2"}}); },
       "KOLT.INI is this installation's own file and is never replaced by an update."},
      {"the versions", [] { pend({{"file_versions.txt", "2"}}); },
       "file_versions.txt is this installation's own file and is never replaced by an update."},
      {"a file not installed", [this] { QFile::remove(folder.filePath("KST001AE.261")); },
       "KST001AE.261 is not installed here."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(folder.filePath(kFileVersionsName)).removeRecursively();
    resetFiles();
    writeIni(server.address().toLatin1() + "/upd");
    c.arrange();
    const QMap<QString, QByteArray> before = folderHashes(folder.path());
    const InstallResult result = install();
    EXPECT_EQ(result.outcome, InstallOutcome::Failed);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(changedFiles(before, folderHashes(folder.path())), QStringList());
    EXPECT_TRUE(server.requestLines().isEmpty());
  }
}

// The programs, their libraries, anything that can be run and the installation's own files are
// never put in place, whatever the local list and the server offer: each is named, no request is
// sent and nothing is installed, not even the data file offered with them.
TEST_F(RaterUpdateInstallTest, NoUpdateReplacesAProgramOrTheInstallationsOwnFiles) {
  const QByteArray elf = QByteArray("\x7F" "ELF\x02\x01\x01") + QByteArray(4000, '\x5A');
  folder.write("Tarvex", elf);
  folder.write("ladvex.EXE", "MZ" + QByteArray(500, '\0'));
  folder.write("libengine.a", "!<arch>\n" + QByteArray(100, ' '));
  folder.write("libQt6Core.so.6", elf);
  folder.write("SPEED.DAT", elf);          // an executable under a data file's name
  folder.write("ROUTES.DAT", "A,B\r\n");  // text, but it may be run
  QFile::setPermissions(folder.filePath("Tarvex"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::setPermissions(folder.filePath("ROUTES.DAT"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeGroup);
  folder.write(kFileVersionsName, kVersions + "Tarvex,1\r\nladvex.EXE,1\r\nlibengine.a,1\r\nlibQt6Core.so.6,1\r\n"
                                  "KOLT.INI,1\r\nSPEED.DAT,1\r\nROUTES.DAT,1\r\n");
  pend({{"KST001AE.261", "2"}, {"TARVEX", "2"}, {"ladvex.EXE", "2"}, {"libengine.a", "2"}, {"libQt6Core.so.6", "2"},
        {"KOLT.INI", "2"}, {"SPEED.DAT", "2"}, {"ROUTES.DAT", "2"}});
  const QMap<QString, QByteArray> before = folderHashes(folder.path());
  const InstallResult result = install();
  EXPECT_EQ(result.outcome, InstallOutcome::Failed);
  EXPECT_EQ(result.problem.split("\r\n"),
            (QStringList{"TARVEX is one of the rater's programs and is never replaced by an update.",
                         "ladvex.EXE is one of the rater's programs and is never replaced by an update.",
                         "libengine.a is one of the rater's programs and is never replaced by an update.",
                         "libQt6Core.so.6 is one of the rater's programs and is never replaced by an update.",
                         "KOLT.INI is this installation's own file and is never replaced by an update.",
                         "SPEED.DAT is a program (it can be run) and is never replaced by an update.",
                         "ROUTES.DAT is a program (it can be run) and is never replaced by an update."}));
  EXPECT_EQ(changedFiles(before, folderHashes(folder.path())), QStringList());
  EXPECT_TRUE(server.requestLines().isEmpty());

  // A program the server sends under a data file's name is not installed either.
  QFile::setPermissions(folder.filePath("ROUTES.DAT"), QFile::ReadOwner | QFile::WriteOwner);
  serve("ROUTES.DAT", elf);
  pend({{"KST001AE.261", "2"}, {"ROUTES.DAT", "2"}});
  const InstallResult downloaded = install();
  EXPECT_EQ(downloaded.outcome, InstallOutcome::Failed);
  EXPECT_EQ(downloaded.problem, "ROUTES.DAT as downloaded is a program, which an update never installs.");
  EXPECT_EQ(changedFiles(before, folderHashes(folder.path())), QStringList());
  EXPECT_EQ(folder.read("ROUTES.DAT"), "A,B\r\n");
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("Backup")));
}

// What the programs do not read as data (a template, a picture, a help page) still comes as it is.
TEST_F(RaterUpdateInstallTest, ATemplateOrPictureListedLocallyInstallsAsItComes) {
  const QByteArray picture = "BM" + QByteArray(600, '\x7F');
  const QByteArray bill = "[BOLD]BILL OF LADING[P=9]\r\n[SHIPPER_NAME]\r\n";
  folder.write("pronum.bmp", "BM" + QByteArray(60, '\0'));
  folder.write("BOLTEMP.BOL", "[SHIPPER_NAME]\r\n");
  folder.write(kFileVersionsName, kVersions + "pronum.bmp,1\r\nBOLTEMP.BOL,1\r\n");
  serve("pronum.bmp", picture);
  serve("BOLTEMP.BOL", bill);
  pend({{"pronum.bmp", "2"}, {"BOLTEMP.BOL", "2"}});
  EXPECT_EQ(install().outcome, InstallOutcome::Installed);
  EXPECT_EQ(folder.read("pronum.bmp"), picture);
  EXPECT_EQ(folder.read("BOLTEMP.BOL"), bill);
  EXPECT_TRUE(folder.read(kFileVersionsName).endsWith("pronum.bmp,2\r\nBOLTEMP.BOL,2\r\n"));
}

TEST_F(RaterUpdateInstallTest, AnotherUsersInstallationIsToldAsAFailedSave) {
  resetFiles();
  // The other user holds the lock of FILE_VERSIONS.TXT for as long as this installation waits.
  const int other = ::open(QFile::encodeName(platform::lockFilePath(kFileVersionsName)).constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  const QMap<QString, QByteArray> before = programFileHashes(folder.path());
  const InstallResult result = install();
  ::close(other);
  EXPECT_EQ(result.outcome, InstallOutcome::Failed);
  EXPECT_EQ(result.problem, "Cannot save FILE_VERSIONS.TXT: The file is being saved by another user. Try again.");
  EXPECT_EQ(changedFiles(before, programFileHashes(folder.path())), QStringList());
  EXPECT_TRUE(leftovers().isEmpty());
}

// The files of the folder and of its Backup folder by name, hidden ones included.
QStringList namesIn(const ProgramFolder& folder) {
  QStringList names = allFilesIn(folder.path());
  for (const QString& name : allFilesIn(folder.filePath("Backup"))) names << "Backup/" + name;
  return names;
}

// A file operation that fails anywhere: the old set or the new set, never a mix, and no file
// left half written or left over.
TEST_F(RaterUpdateInstallTest, AFailedFileOperationLeavesTheOldSetOrTheNewSet) {
  using platform::FileOp;
  {
    QStringList namesBefore;
    const auto prepare = [&] {
      resetFiles();
      // The lock file of FILE_VERSIONS.TXT, which every save of it leaves, is there already.
      { const platform::FileLock lock(kFileVersionsName); }
      namesBefore = namesIn(folder);
    };
    const auto check = [&](const FileFault& fault) {
      // A journal left by a failed roll-back, or left unremoved, is dealt with by the next start.
      QString error;
      EXPECT_TRUE(RollBackUnfinishedUpdate(error)) << error.toStdString();
      if (isNewSet()) {
        expectNewSet();
        EXPECT_EQ(folder.read("Backup/KST001AE.261"), old("KST001AE.261"));
      } else {
        expectOldSet();
        // The Backup folder may have been made and the backups refreshed: nothing else is new.
        QStringList names = namesIn(folder);
        names.removeAll("Backup/KST001AE.261");
        names.removeAll("Backup/KST001ER.261");
        EXPECT_EQ(names, namesBefore) << fault.reason;
      }
      EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    };
    sweepFileFaults({FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename, FileOp::Copy,
                     FileOp::Remove, FileOp::MakeFolder},
                    prepare, [&] { install(); }, check);
  }
}

// A kill at any file call that changes the disk: the next start finds the old set or the new set.
TEST_F(RaterUpdateInstallTest, AKillAtAnyFileCallIsUndoneByTheNextStart) {
  resetFiles();
  platform::clearFileFaults();
  ASSERT_EQ(install().outcome, InstallOutcome::Installed);
  const int calls = platform::fileChangeCount();
  ASSERT_GT(calls, 10);
  int rolledBack = 0;
  // Until an installation makes fewer calls than the kill waits for.
  bool killed = true;
  for (int k = 1; killed && k <= 2 * calls; ++k) {
    SCOPED_TRACE(testing::Message() << "killed at file call " << k << " of " << calls);
    resetFiles();
    platform::clearFileFaults();
    platform::failFileOpsFrom(k, EIO);
    install();
    killed = platform::fileChangeCount() >= k;
    platform::clearFileFaults();
    const bool journal = QFileInfo::exists(folder.filePath("Backup/.UPDATE.JNL"));
    QString error;
    EXPECT_TRUE(RollBackUnfinishedUpdate(error)) << error.toStdString();
    if (isNewSet()) {
      expectNewSet();
    } else {
      expectOldSet();
      rolledBack += journal ? 1 : 0;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Backup/.UPDATE.JNL")));
  }
  EXPECT_FALSE(killed);
  // Kills while the files were being put in place were rolled back from the journal.
  EXPECT_GT(rolledBack, 0);
}

// The kill the previous test plays through the file calls, then the program's own start.
TEST_F(RaterUpdateInstallTest, TheProgramsStartRollsBackAnInstallationCutOff) {
  // The first kill that leaves the first file new and the second old.
  bool mixed = false;
  for (int k = 1; !mixed && k < 200; ++k) {
    resetFiles();
    platform::clearFileFaults();
    platform::failFileOpsFrom(k, EIO);
    install();
    platform::clearFileFaults();
    mixed = folder.read("KST001AE.261") == newFiles.value("KST001AE.261") && folder.read("KST001ER.261") == old("KST001ER.261");
  }
  ASSERT_TRUE(mixed);
  ASSERT_TRUE(folder.exists("Backup/.UPDATE.JNL"));

  writePictures(folder, {"SaveSSGy.bmp", "SaveSSUp.bmp", "SaveSSDn.bmp", "PrntSSGy.bmp", "PrntSSUp.bmp", "PrntSSDn.bmp"});
  ASSERT_EQ(MainModuleMain(folder.path()), StartupStatus::Running);
  expectOldSet();
  EXPECT_FALSE(folder.exists("Backup/.UPDATE.JNL"));
}

// Files of two versions are never rated with: a start that cannot put the old files back stops
// and says why, where the Backup folder is, which files the record names, and the ways out.
TEST_F(RaterUpdateInstallTest, AStartThatCannotPutTheOldFilesBackEnds) {
  const QByteArray digest(64, '0');
  const QString wayOut =
      "\r\nTo start the rater, either copy %1 back from the Backup folder into the program folder and then delete "
      ".UPDATE.JNL from the Backup folder, or delete .UPDATE.JNL alone to start with the files as they are (a damaged "
      "data file is still refused by name when it is read).";
  const struct {
    const char* what;
    QByteArray journal;
    QString reason;
    QString files;  // the line naming them, or empty
  } cases[] = {
      {"a damaged record", "not a record\r\n", "Its record in the Backup folder (.UPDATE.JNL) cannot be read.", ""},
      {"a record cut in its first line", "0123\r\nKST001AE.261,KST001AE.261\r\nKST001ER.261,KST001ER.261\r\nKST0",
       "Its record in the Backup folder (.UPDATE.JNL) cannot be read.", "Files of the update: KST001AE.261, KST001ER.261\r\n"},
      {"a backup gone", digest + "\r\nKST001AE.261,KST001AE.261\r\n", "Cannot save KST001AE.261: its backup copy cannot be read",
       "Files of the update: KST001AE.261\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    resetRatingProgramState();
    QDir(folder.path()).mkpath("Backup");
    folder.write("Backup/.UPDATE.JNL", c.journal);
    ui.clear();
    ui.answerNext(platform::MsgResult::OK);
    EXPECT_EQ(MainModuleMain(folder.path()), StartupStatus::Failed);
    const QString backups = QDir::current().absoluteFilePath("Backup");
    EXPECT_EQ(ui.messageTexts(), QStringList{"An update of the data files was cut off and could not be undone.\r\n" + c.reason +
                                             "\r\n\r\nBackup folder: " + backups + "\r\n" + c.files +
                                             wayOut.arg(c.files.isEmpty() ? "the files of the update" : "those files")});
    EXPECT_TRUE(folder.exists("Backup/.UPDATE.JNL"));
  }

  // Another copy still putting its files in place: this one does not start on them.
  folder.write("Backup/.UPDATE.JNL", digest + "\r\n");
  const int other = ::open(QFile::encodeName(platform::lockFilePath(kFileVersionsName)).constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  resetRatingProgramState();
  ui.clear();
  ui.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(MainModuleMain(folder.path()), StartupStatus::Failed);
  ::close(other);
  EXPECT_EQ(ui.messageTexts(), QStringList{"An update of the data files is being installed by another copy of the rater (its record is " +
                                           QDir::current().absoluteFilePath("Backup/.UPDATE.JNL") +
                                           ").\r\nStart the rater again when the update has ended."});
}

TEST_F(RaterUpdateInstallTest, AStartUpTableTheNextStartCouldNotReadIsRefused) {
  // Text, but three lines where AMC.TXT has seven before its rows: the file's own check refuses it
  // before anything is put in place.
  serve("AMC.TXT", "0\r\n12000\r\n0\r\n");
  folder.write(kFileVersionsName, kVersions + "AMC.TXT,1\r\n");
  const QByteArray versions = folder.read(kFileVersionsName);
  const QByteArray table = folder.read("AMC.TXT");
  pend({{"KST001AE.261", "2"}, {"AMC.TXT", "2"}});
  const InstallResult result = install();
  EXPECT_EQ(result.outcome, InstallOutcome::Failed);
  EXPECT_EQ(result.problem, "AMC.TXT has 3 lines where at least 7 are needed.");
  // Nothing was put in place for good: no Backup folder is left behind.
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("Backup")));
  EXPECT_EQ(folder.read("AMC.TXT"), table);
  EXPECT_EQ(folder.read("KST001AE.261"), old("KST001AE.261"));
  EXPECT_EQ(folder.read(kFileVersionsName), versions);
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(RaterUpdateInstallTest, AStartUpFileMissingAfterTheInstallationAsksForARestart) {
  QFile::remove(folder.filePath("PACKAGEMC.DAT"));
  pend({{"KST001AE.261", "2"}});
  EXPECT_EQ(install().outcome, InstallOutcome::InstalledReloadFailed);
  EXPECT_TRUE(folder.read(kFileVersionsName).startsWith("KST001AE.261,2\r\n"));
}

TEST_F(RaterUpdateInstallTest, TheNextRatingUsesTheInstalledFiles) {
  server.script("/raterupdate/raterupdate.asp?RC=R9", textReply("KST001BR.261,2"));
  writePictures(folder, {"SaveSSGy.bmp", "SaveSSUp.bmp", "SaveSSDn.bmp", "PrntSSGy.bmp", "PrntSSUp.bmp", "PrntSSDn.bmp"});
  QString tablesError;
  ASSERT_TRUE(LoadStartupTables(tablesError)) << tablesError.toStdString();
  load();

  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_EQ(RatingFormControls().lblRatingFormRate[0]->text(), "$52.00");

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
  EXPECT_TRUE(folder.read(kFileVersionsName).contains("KST001BR.261,2\r\n"));
  // The result rated with the old file is gone; Compute rates again with the new one.
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  EXPECT_EQ(RatingFormControls().lblRatingFormRate[0]->text(), "$60.00");
  EXPECT_EQ(RatingFormControls().lblRatingFormCharge[0]->text(), "$180.00");
}

}  // namespace

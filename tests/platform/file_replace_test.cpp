// Whole-file replacement through a scratch file: the target is always the old or the new file.
#include "platform/file_replace.h"
#include "platform/files.h"

#include "tests/support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

TEST(FileReplace, SizesAndRemovalOfMarkedFiles) {
  ProgramFolder folder;
  EXPECT_EQ(fileSize("Profiles.dat"), -1);
  folder.write("Profiles.dat", QByteArray(499, 'x'));
  EXPECT_EQ(fileSize("PROFILES.DAT"), 499);

  // A read-only mark does not keep a file from being deleted.
  ASSERT_TRUE(QFile::setPermissions(folder.filePath("Profiles.dat"), QFileDevice::ReadOwner));
  EXPECT_TRUE(removeFile("profiles.dat"));
  EXPECT_FALSE(folder.exists("Profiles.dat"));
  EXPECT_TRUE(removeFile("Profiles.dat"));  // nothing left to delete is no failure

  ASSERT_TRUE(QDir(folder.path()).mkdir("Backup"));
  EXPECT_FALSE(removeFile("Backup"));
  EXPECT_TRUE(QFileInfo(folder.filePath("Backup")).isDir());
}

TEST(FileReplace, ScratchFileRenamedOverTheTarget) {
  ProgramFolder folder;
  folder.write("TEMPLANE.DAT", "old lanes");
  ASSERT_TRUE(writeWholeFile("LANEDELE.DAT", "new lanes"));
  EXPECT_EQ(folder.read("LANEDELE.DAT"), "new lanes");
  ASSERT_TRUE(writeWholeFile("LANEDELE.DAT", "newer"));  // rewritten from its start
  EXPECT_EQ(folder.read("LANEDELE.DAT"), "newer");

  ASSERT_TRUE(renameOver("lanedele.dat", "templane.dat"));
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), "newer");
  EXPECT_FALSE(folder.exists("LANEDELE.DAT"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"TEMPLANE.DAT"});

  // A missing source or a folder as the target leaves everything as it was.
  EXPECT_FALSE(renameOver("LANEDELE.DAT", "TEMPLANE.DAT"));
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), "newer");
  ASSERT_TRUE(QDir(folder.path()).mkdir("Taken"));
  folder.write("Scratch.dat", "x");
  EXPECT_FALSE(renameOver("Scratch.dat", "Taken"));
  EXPECT_EQ(folder.read("Scratch.dat"), "x");
  EXPECT_FALSE(writeWholeFile("Taken", "x"));
}

TEST(FileReplace, CopyReplacesTheTargetWhole) {
  ProgramFolder folder;
  folder.write("TEMPLANE.DAT", QByteArray(320, 'L'));
  folder.write("Acme.lan", QByteArray(1600, 'o'));
  ASSERT_TRUE(copyFileAtomically("templane.dat", "Acme.lan"));
  EXPECT_EQ(folder.read("Acme.lan"), QByteArray(320, 'L'));
  ASSERT_TRUE(copyFileAtomically("TEMPLANE.DAT", "New.lan"));
  EXPECT_EQ(folder.read("New.lan"), QByteArray(320, 'L'));

  // Nothing to copy: the target keeps its content.
  EXPECT_FALSE(copyFileAtomically("MISSING.DAT", "Acme.lan"));
  EXPECT_EQ(folder.read("Acme.lan"), QByteArray(320, 'L'));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"Acme.lan", "New.lan", "TEMPLANE.DAT"}));
}

// A link put in the place of a scratch file of a known name, of a backup copy or of a record the
// programs keep is refused, naming it; the file it points to outside the folder keeps its bytes.
// A link the user made to a data file is still followed by an ordinary save.
TEST(FileReplace, NoScratchFileOrBackupIsWrittenThroughALink) {
  ProgramFolder folder;
  QTemporaryDir outside;
  const QString target = outside.filePath("victim.txt");
  const auto writeTarget = [&] {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(290, 'v'));
  };
  const auto targetBytes = [&] {
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  folder.write("SOURCE.DAT", "new bytes");
  const struct {
    const char* name;
    std::function<bool(QString&)> write;
  } cases[] = {
      {"Profiles.tmp", [](QString& e) { return platform::writeWholeFile("Profiles.tmp", "new bytes", &e); }},
      {"BACKUP.DAT", [](QString& e) { return platform::copyToOwnFile("SOURCE.DAT", "BACKUP.DAT", &e); }},
      {".UPDATE.JNL", [](QString& e) { return platform::writeOwnFileAtomically(".UPDATE.JNL", "new bytes", &e); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeTarget();
    ASSERT_TRUE(QFile::link(target, folder.filePath(c.name)));
    QString error;
    EXPECT_FALSE(c.write(error));
    EXPECT_EQ(error, folder.filePath(c.name) + " is a link, and the programs never write through one: remove it and try again");
    EXPECT_EQ(targetBytes(), QByteArray(290, 'v'));
    EXPECT_TRUE(QFileInfo(folder.filePath(c.name)).isSymLink());
  }
  ASSERT_TRUE(QFile::link(target, folder.filePath("USER.DAT")));
  EXPECT_TRUE(platform::writeFileAtomically("USER.DAT", "new bytes"));
  EXPECT_EQ(targetBytes(), "new bytes");
}

// Whole-file replacement through a scratch file: the target is always the old or the new file.
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/files_together.h"
#include "platform/record_journal.h"

#include "tests/support/other_user.h"
#include "tests/support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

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

// A second name of a user's file, a pipe or a folder where a file the programs make belongs (a
// journal, a lock, a scratch file, a record of changes, a backup copy): nothing is written, nothing
// waits on the pipe, and the user is told the name.
TEST(FileReplace, NothingIsWrittenThroughANameThatIsNotAPlainFile) {
  ProgramFolder folder;
  const QString notes = folder.filePath("notes.txt");
  const QByteArray book(300, 's');
  folder.write("SHIPPER.DAT", book);
  folder.write("SOURCE.DAT", "new bytes");
  const struct {
    const char* name;
    std::function<bool(QString&)> write;
  } names[] = {
      {".SHIPPER.DAT.journal", [](QString& e) { return writeRecordInPlace("SHIPPER.DAT", 0, QByteArray(100, 'N'), &e); }},
      {".SHIPPER.DAT.lock", [](QString& e) { return writeRecordInPlace("SHIPPER.DAT", 0, QByteArray(100, 'N'), &e); }},
      {"Profiles.tmp", [](QString& e) { return writeWholeFile("Profiles.tmp", "profiles", &e); }},
      {"LANEDELE.DAT", [](QString& e) { return writeWholeFile("LANEDELE.DAT", "lanes", &e); }},
      {".CHANGE.JNL",
       [](QString& e) {
         QString file;
         return replaceFilesTogether({{"PROFCTL.TXT", "control"}, {"Profiles.dat", "profiles"}}, file, e);
       }},
      {"BACKUP.DAT", [](QString& e) { return copyToOwnFile("SOURCE.DAT", "BACKUP.DAT", &e); }},
  };
  enum class Kind { SecondName, Pipe, Folder };
  for (const Kind kind : {Kind::SecondName, Kind::Pipe, Kind::Folder}) {
    for (const auto& n : names) {
      SCOPED_TRACE(testing::Message() << n.name << " as kind " << int(kind));
      const QString at = folder.filePath(n.name);
      const QByteArray native = QFile::encodeName(at);
      for (const auto& other : names) QFile::remove(folder.filePath(other.name));
      QFile::remove(notes);
      ASSERT_TRUE(QFile(notes).open(QIODevice::WriteOnly));
      if (kind == Kind::SecondName) ASSERT_EQ(::link(QFile::encodeName(notes).constData(), native.constData()), 0);
      if (kind == Kind::Pipe) ASSERT_EQ(::mkfifo(native.constData(), 0666), 0);
      if (kind == Kind::Folder) ASSERT_TRUE(QDir(folder.path()).mkdir(n.name));
      QString error;
      EXPECT_FALSE(n.write(error));
      const QString what = kind == Kind::SecondName ? " is a link" : " is not a plain file";
      EXPECT_EQ(error, at + what + ", and the programs never write through one: remove it and try again");
      EXPECT_EQ(QFileInfo(notes).size(), 0);
      EXPECT_EQ(folder.read("SHIPPER.DAT"), book);
      EXPECT_FALSE(folder.exists("Profiles.dat"));
      if (kind == Kind::Folder) QDir(at).removeRecursively();
      else QFile::remove(at);
    }
  }
}

// A Backup folder that is a link to a folder elsewhere is neither made nor written into.
TEST(FileReplace, NoBackupIsWrittenThroughALinkedFolder) {
  ProgramFolder folder;
  QTemporaryDir outside;
  folder.write("SOURCE.DAT", "new bytes");
  ASSERT_TRUE(QFile::link(outside.path(), folder.filePath("Backup")));
  const QString told = folder.filePath("Backup") + " is a link, and the programs never write through one: remove it and try again";
  QString error;
  EXPECT_FALSE(makeFolder("Backup", &error));
  EXPECT_EQ(error, told);
  EXPECT_FALSE(copyToOwnFile("SOURCE.DAT", "Backup/SOURCE.DAT", &error));
  EXPECT_EQ(error, told);
  EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A folder shared by a group the usual way (root:group 0770, no set-group-id bit), two members each
// with a primary group of their own, under a loose and a tight umask: whatever one of them makes or
// rewrites (a book, its journal and lock, the settings, a record of changes, a Backup folder) stays
// the group's with the bits of the file it replaces or serves, so the other may write it next. A
// file a member may not write is neither replaced nor removed by the other.
TEST(FileReplace, AGroupSharedFolderServesEveryMember) {
  if (!canBeOtherUsers()) GTEST_SKIP() << "needs root to be two users";
  for (const mode_t mask : {mode_t(022), mode_t(077)}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
    ProgramFolder folder;
    GroupDesks desks(folder.path(), mask);
    ASSERT_TRUE(desks.ok);
    folder.write("SHIPPER.DAT", QByteArray(300, 's'));
    ASSERT_TRUE(desks.share(folder.filePath("SHIPPER.DAT")));
    const FileOwnership shared{0, GroupDesks::kGroup, 0660};

    const auto saves = [](QString& e) {
      return writeRecordInPlace("SHIPPER.DAT", 0, QByteArray(100, 'N'), &e) &&
             writeFileAtomically("SHIPPER.DAT", QByteArray(200, 'r'), &e) &&
             writeFileAtomically("KOLT.INI", "[Main Menu]\r\nLeft=10\r\n", &e) &&
             writeWholeFile("LANEDELE.DAT", "lanes", &e, "TEMPLANE.DAT") &&
             makeFolder("Backup", &e) && copyToOwnFile("SHIPPER.DAT", "Backup/SHIPPER.DAT", &e);
    };
    const auto together = [](QString& e) {
      QString file;
      return replaceFilesTogether({{"PROFCTL.TXT", "control"}, {"Profiles.dat", "profiles"}}, file, e);
    };
    QString said;
    ASSERT_TRUE(runAs(desks.a, saves, &said)) << said.toStdString();
    ASSERT_TRUE(runAs(desks.a, together, &said)) << said.toStdString();
    for (const char* name : {".SHIPPER.DAT.journal", ".SHIPPER.DAT.lock", "KOLT.INI", "LANEDELE.DAT", "PROFCTL.TXT",
                             "Profiles.dat", "Backup/SHIPPER.DAT"}) {
      SCOPED_TRACE(name);
      const FileOwnership made = ownershipOf(folder.filePath(name));
      EXPECT_EQ(made.gid, GroupDesks::kGroup);
      EXPECT_EQ(made.bits, 0660u);
    }
    EXPECT_EQ(ownershipOf(folder.filePath("SHIPPER.DAT")).gid, GroupDesks::kGroup);
    EXPECT_EQ(ownershipOf(folder.filePath("SHIPPER.DAT")).bits, shared.bits);
    EXPECT_EQ(ownershipOf(folder.filePath("Backup")).gid, GroupDesks::kGroup);
    EXPECT_EQ(ownershipOf(folder.filePath("Backup")).bits, 0770u);

    // A journal and a lock left 0600 (made before the book was shared) follow the book again at
    // their maker's next save.
    for (const char* name : {".SHIPPER.DAT.journal", ".SHIPPER.DAT.lock"})
      ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(name)).constData(), 0600), 0);
    ASSERT_TRUE(runAs(desks.a, saves, &said)) << said.toStdString();
    for (const char* name : {".SHIPPER.DAT.journal", ".SHIPPER.DAT.lock"})
      EXPECT_EQ(ownershipOf(folder.filePath(name)).bits, 0660u) << name;

    // The other member saves and rewrites the same files after.
    ASSERT_TRUE(runAs(desks.b, saves, &said)) << said.toStdString();
    ASSERT_TRUE(runAs(desks.b, [](QString& e) {
      QString file;
      return replaceFilesTogether({{"PROFCTL.TXT", "control 2"}, {"Profiles.dat", "profiles 2"}}, file, e);
    }, &said)) << said.toStdString();
    EXPECT_EQ(folder.read("Profiles.dat"), "profiles 2");
    EXPECT_EQ(ownershipOf(folder.filePath("KOLT.INI")).gid, GroupDesks::kGroup);
    EXPECT_EQ(ownershipOf(folder.filePath("KOLT.INI")).bits, 0660u);

    // A's own book, not open to the group for writing: B may neither replace nor remove it.
    folder.write("THIRDPTY.DAT", QByteArray(100, 't'));
    const QByteArray thirdParty = QFile::encodeName(folder.filePath("THIRDPTY.DAT"));
    ASSERT_EQ(::chown(thirdParty.constData(), desks.a.uid, desks.a.gid), 0);
    ASSERT_EQ(::chmod(thirdParty.constData(), 0644), 0);
    const FileOwnership before = ownershipOf(folder.filePath("THIRDPTY.DAT"));
    const struct {
      const char* what;
      std::function<bool(QString&)> change;
    } refused[] = {
        {"rewrite", [](QString& e) { return writeFileAtomically("THIRDPTY.DAT", "mine", &e); }},
        {"remove", [](QString& e) { return removeFile("THIRDPTY.DAT", &e); }},
        {"scratch renamed over", [](QString& e) { return writeWholeFile("THIRD.TMP", "mine", &e) && renameOver("THIRD.TMP", "THIRDPTY.DAT", &e); }},
        {"changed together",
         [](QString& e) {
           QString file;
           return replaceFilesTogether({{"PROFCTL.TXT", "control 3"}, {"THIRDPTY.DAT", "mine"}}, file, e);
         }},
        {"removed together",
         [](QString& e) {
           QString file;
           return replaceFilesTogether({{"PROFCTL.TXT", "control 3"}, {"THIRDPTY.DAT", {}, true}}, file, e);
         }},
    };
    for (const auto& r : refused) {
      SCOPED_TRACE(r.what);
      EXPECT_FALSE(runAs(desks.b, r.change, &said));
      EXPECT_EQ(said, "Permission denied");
      EXPECT_EQ(folder.read("THIRDPTY.DAT"), QByteArray(100, 't'));
      EXPECT_EQ(ownershipOf(folder.filePath("THIRDPTY.DAT")), before);
    }
    EXPECT_EQ(folder.read("PROFCTL.TXT"), "control 2");
  }
}

#include "platform/files.h"

#include "platform/kept_files.h"

#include "tests/support/file_fault_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/short_settle_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platform;

TEST(ResolveFile, FindsFilesWhateverTheirCaseAndWindowsPath) {
  ProgramFolder folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir("Rater"));
  folder.write("Rater/Kst001.Spc", "spec");
  folder.write("KST001ZB.261", "zip");

  struct Case {
    const char* name;
    const char* resolved;
  } cases[] = {
      {"kst001zb.261", "KST001ZB.261"},
      {"KST001ZB.261", "KST001ZB.261"},
      {"RATER\\KST001.SPC", "Rater/Kst001.Spc"},
      {"rater/kst001.spc", "Rater/Kst001.Spc"},
      {"C:\\RATER\\KST001.SPC", "Rater/Kst001.Spc"},
      {"c:\\Program Files\\Kolt\\kst001zb.261", "KST001ZB.261"},  // not there: the bare name
      {"\\KST001ZB.261", "KST001ZB.261"},
      {".\\rater\\kst001.spc", "./Rater/Kst001.Spc"},
      // Missing: the name as given with "/", existing folders in their own case.
      {"NEW.TXT", "NEW.TXT"},
      {"rater\\New.Txt", "Rater/New.Txt"},
      {"C:\\RATER\\NEW.TXT", "Rater/NEW.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveFile(QString::fromLatin1(c.name)), QString::fromLatin1(c.resolved)) << c.name;

  EXPECT_TRUE(fileExists("c:\\rater\\KST001.spc"));
  EXPECT_FALSE(fileExists("D:\\NOPE\\X.SPC"));
  EXPECT_FALSE(fileExists("rater"));  // a folder is no file
  EXPECT_EQ(resolveFile(""), QString());
  EXPECT_FALSE(fileExists(""));
}

TEST(ResolveFile, KeepsRealAbsolutePaths) {
  ProgramFolder folder;
  folder.write("KOLT.INI", "[Rating]\n");
  const QString absolute = folder.filePath("KOLT.INI");
  EXPECT_EQ(resolveFile(absolute), absolute);
  EXPECT_TRUE(fileExists(absolute));
  const QString lower = folder.filePath("kolt.ini");
  EXPECT_EQ(resolveFile(lower), absolute);
  EXPECT_EQ(resolveFile(folder.filePath("NEW.INI")), folder.filePath("NEW.INI"));
}

// Names are matched against the folder as it is now: a renamed, removed or added file is found
// under its new name at once, also when the folder's listing is kept because it has not changed
// for a while.
TEST(ResolveFile, CaseMatchesFollowTheFolderAsItIsNow) {
  const ShortSettleTime settleTime;
  ProgramFolder folder;
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "settled" : "just written");
    folder.write("kst001zb.261", "zip");
    if (settled) ShortSettleTime::letFilesSettle();
    EXPECT_EQ(resolveFile("KST001ZB.261"), "kst001zb.261");
    EXPECT_EQ(resolveFile("KST001ZB.261"), "kst001zb.261");
    ASSERT_TRUE(QDir(folder.path()).rename("kst001zb.261", "Kst001Zb.261"));
    EXPECT_EQ(resolveFile("KST001ZB.261"), "Kst001Zb.261");
    EXPECT_TRUE(fileExists("kst001zb.261"));
    ASSERT_TRUE(QDir(folder.path()).remove("Kst001Zb.261"));
    EXPECT_EQ(resolveFile("KST001ZB.261"), "KST001ZB.261");
    EXPECT_FALSE(fileExists("kst001zb.261"));
    folder.write("kSt001zB.261", "zip");
    EXPECT_EQ(resolveFile("KST001ZB.261"), "kSt001zB.261");
    ASSERT_TRUE(QDir(folder.path()).remove("kSt001zB.261"));
  }
}

// A name found missing in one check scope is looked for again in the next, under any letter case;
// a file this program writes is found at once.
TEST(ResolveFile, MissingNameFoundOnceItAppears) {
  ProgramFolder folder;
  auto existsInScope = [](const QString& name) {
    const KeptFileCheck check;
    const bool found = fileExists(name);
    EXPECT_EQ(existingFile(name).isEmpty(), !found);
    EXPECT_EQ(fileExists(name), found);
    return found;
  };
  EXPECT_FALSE(existsInScope("SVCTIME.DAT"));
  EXPECT_FALSE(existsInScope("SVCTIME.DAT"));
  folder.write("svctime.dat", "x");
  EXPECT_TRUE(existsInScope("SVCTIME.DAT"));
  ASSERT_TRUE(QDir(folder.path()).remove("svctime.dat"));
  EXPECT_FALSE(existsInScope("SVCTIME.DAT"));
  {
    const KeptFileCheck check;
    EXPECT_FALSE(fileExists("SVCTIME.DAT"));
    ASSERT_TRUE(writeFileAtomically("SVCTIME.DAT", "mine"));
    EXPECT_TRUE(fileExists("SVCTIME.DAT"));
  }
}

// Within a check scope the folder is looked at once: a name missing from the listing taken there
// is missing for the rest of the scope, whatever another desk adds meanwhile, and any letter case
// of a name in it is found; the next scope looks again.
TEST(ResolveFile, AScopeLooksAtItsFolderOnce) {
  ProgramFolder folder;
  folder.write("Present.dat", "x");
  {
    const KeptFileCheck check;
    EXPECT_FALSE(fileExists("ONE.BMP"));
    folder.write("two.bmp", "x");
    EXPECT_FALSE(fileExists("TWO.BMP"));
    EXPECT_EQ(existingFile("TWO.BMP"), QString());
    EXPECT_TRUE(fileExists("PRESENT.DAT"));
    EXPECT_EQ(resolveFile("present.DAT"), "Present.dat");
  }
  const KeptFileCheck check;
  EXPECT_TRUE(fileExists("TWO.BMP"));
  EXPECT_EQ(resolveFile("TWO.BMP"), "two.bmp");
  EXPECT_FALSE(fileExists("ONE.BMP"));
}

// What one check scope sees of a name: whether it is there, the path it is found at and its stamp.
struct SeenName {
  bool exists = false;
  QString path;
  qint64 size = -1;
};

SeenName lookInScope(const QString& name) {
  const KeptFileCheck check;
  SeenName seen;
  FileStamp stamp;
  seen.exists = stampFile(name, seen.path, stamp);
  seen.size = stamp.size;
  // Asked again in the scope, by every way in: the same answer.
  EXPECT_EQ(fileExists(name), seen.exists);
  EXPECT_EQ(existingFile(name), seen.path);
  EXPECT_EQ(resolveFile(name), seen.exists ? seen.path : name);
  return seen;
}

// A scope looks at each name and the folder once; whatever another desk does to a file between two
// scopes (it appears under any letter case, changes, is renamed or removed) the next scope sees,
// while the folder changed a moment ago and once its listing is kept because it stands.
TEST(ResolveFile, EachScopeSeesTheFolderAsItIsThen) {
  const ShortSettleTime settleTime;
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "settled" : "just changed");
    ProgramFolder folder;
    folder.write("OTHER.DAT", "x");
    const auto settle = [settled] {
      if (settled) ShortSettleTime::letFilesSettle();
    };
    settle();
    EXPECT_FALSE(lookInScope("LANE.LAN").exists);
    EXPECT_FALSE(lookInScope("LANE.LAN").exists);  // answered from a listing that stands, once settled

    folder.write("lane.lan", "abc");  // appears
    SeenName seen = lookInScope("LANE.LAN");
    EXPECT_TRUE(seen.exists);
    EXPECT_EQ(seen.path, "lane.lan");
    EXPECT_EQ(seen.size, 3);
    settle();

    folder.write("lane.lan", "abcdef");  // changed in place: the folder is as it was
    EXPECT_EQ(lookInScope("LANE.LAN").size, 6);
    settle();

    ASSERT_TRUE(QDir(folder.path()).rename("lane.lan", "Lane.LAN"));  // renamed
    EXPECT_EQ(lookInScope("LANE.LAN").path, "Lane.LAN");
    settle();

    ASSERT_TRUE(QDir(folder.path()).remove("Lane.LAN"));  // removed
    EXPECT_FALSE(lookInScope("LANE.LAN").exists);
    EXPECT_FALSE(lookInScope("lane.lan").exists);
  }
}

// Within a scope the first look at a name stands, whatever another desk does meanwhile; a file this
// program writes is seen at once.
TEST(ResolveFile, AScopeLooksAtEachNameOnce) {
  ProgramFolder folder;
  folder.write("A.DAT", "abc");
  folder.write("GONE.DAT", "x");
  const KeptFileCheck check;
  FileStamp stamp;
  QString path;
  ASSERT_TRUE(stampFile("A.DAT", path, stamp));
  EXPECT_TRUE(fileExists("GONE.DAT"));
  EXPECT_FALSE(fileExists("NEW.DAT"));
  folder.write("A.DAT", "abcdef");
  ASSERT_TRUE(QFile::remove(folder.filePath("GONE.DAT")));
  folder.write("NEW.DAT", "x");
  FileStamp again;
  ASSERT_TRUE(stampFile("A.DAT", path, again));
  EXPECT_EQ(again, stamp);
  EXPECT_TRUE(fileExists("GONE.DAT"));
  EXPECT_FALSE(fileExists("NEW.DAT"));
  ASSERT_TRUE(writeFileAtomically("MINE.DAT", "mine"));
  EXPECT_TRUE(fileExists("NEW.DAT"));
  EXPECT_FALSE(fileExists("GONE.DAT"));
  ASSERT_TRUE(stampFile("A.DAT", path, again));
  EXPECT_EQ(again.size, 6);
}

// The number of the folder's entries stays while nothing is added, removed or renamed there and
// the folder has settled; it moves on at once for any of those, and at every scope while the
// folder changed too lately for its stamp to tell.
TEST(WorkingFolderEntries, FollowTheFolder) {
  const ShortSettleTime settleTime;
  ProgramFolder folder;
  folder.write("A.DAT", "a");
  const auto inScope = [] {
    const KeptFileCheck check;
    const quint64 number = workingFolderEntries();
    EXPECT_EQ(workingFolderEntries(), number);
    EXPECT_NE(number, 0u);
    return number;
  };
  const quint64 fresh = inScope();
  EXPECT_NE(inScope(), fresh);  // just written: not to be trusted past its scope
  ShortSettleTime::letFilesSettle();
  const quint64 settled = inScope();
  EXPECT_EQ(inScope(), settled);
  folder.write("A.DAT", "changed in place");
  EXPECT_EQ(inScope(), settled);
  const std::function<void()> changes[] = {
      [&folder] { folder.write("B.DAT", "b"); },
      [&folder] { ASSERT_TRUE(QDir(folder.path()).rename("B.DAT", "b.dat")); },
      [&folder] { ASSERT_TRUE(QDir(folder.path()).remove("b.dat")); },
  };
  quint64 before = settled;
  for (const auto& change : changes) {
    change();
    const quint64 after = inScope();
    EXPECT_NE(after, before);
    ShortSettleTime::letFilesSettle();
    before = inScope();
    EXPECT_EQ(inScope(), before);
  }
}

TEST(SplitLines, LineBreaksOfBothKinds) {
  struct Case {
    QByteArray content;
    QList<QByteArray> lines;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\n", {"A"}},
      {"A\r\n", {"A"}},
      {"A\r\nB", {"A", "B"}},
      {"A\nB\r\n", {"A", "B"}},
      {"\n", {""}},
      {"A\n\nB\n", {"A", "", "B"}},
      {"A\r\n\r\n", {"A", ""}},
      {"A\rB\n", {"A\rB"}},  // a lone CR is text
  };
  for (const Case& c : cases) EXPECT_EQ(splitLines(c.content), c.lines) << c.content.toStdString();
}

TEST(FileContent, ReadWriteAppend) {
  ProgramFolder folder;
  QByteArray content;
  EXPECT_FALSE(readWholeFile("MISSING.TXT", content));
  QList<QByteArray> lines;
  EXPECT_FALSE(readLines("MISSING.TXT", lines));

  ASSERT_TRUE(writeFileAtomically("Data.txt", "one\r\ntwo\r\n"));
  ASSERT_TRUE(readLines("DATA.TXT", lines));
  EXPECT_EQ(lines, (QList<QByteArray>{"one", "two"}));

  // A rewrite replaces the file in the case it already has, leaving no temporary beside it.
  ASSERT_TRUE(writeFileAtomically("DATA.TXT", "new"));
  EXPECT_EQ(folder.read("Data.txt"), QByteArray("new"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Data.txt"});

  ASSERT_TRUE(appendToFile("data.txt", "+more"));
  ASSERT_TRUE(readWholeFile("DATA.TXT", content));
  EXPECT_EQ(content, QByteArray("new+more"));
  ASSERT_TRUE(appendToFile("Log.txt", "x"));
  EXPECT_EQ(folder.read("Log.txt"), QByteArray("x"));
}

// A read that fails says why, so that a save built on it can stop and tell the user; a file is
// read whole in one read and one more that finds its end.
TEST(FileContent, ReadFailuresGiveTheSystemsReason) {
  ProgramFolder folder;
  folder.write("BOOK.DAT", QByteArray(100'000, 'x'));
  ASSERT_TRUE(QDir(folder.path()).mkdir("Folder"));
  folder.write("LOCKED.DAT", "secret");
  ::chmod(QFile::encodeName(folder.filePath("LOCKED.DAT")).constData(), 0);
  const bool root = ::geteuid() == 0;  // mode 000 keeps nothing from root
  struct Case {
    const char* name;
    int failingRead;  // the read call made to fail with EIO, 0 for none
    const char* reason;
  };
  const Case cases[] = {
      {"MISSING.DAT", 0, "No such file or directory"},
      {"FOLDER", 0, "Is a directory"},
      {"book.dat", 1, "Input/output error"},
      {"book.dat", 2, "Input/output error"},  // the read that finds the end
      {"LOCKED.DAT", 0, root ? "" : "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " read " << c.failingRead);
    clearFileFaults();
    if (c.failingRead > 0) failFileOp(FileOp::Read, c.failingRead, EIO);
    QByteArray content = "old";
    QString error;
    const bool read = readWholeFile(c.name, content, &error);
    EXPECT_EQ(read, QByteArray(c.reason).isEmpty());
    if (!read) {
      EXPECT_EQ(error, c.reason);
      EXPECT_TRUE(content.isEmpty());
    }
  }
  clearFileFaults();
  QByteArray content;
  ASSERT_TRUE(readWholeFile("BOOK.DAT", content));
  EXPECT_EQ(content, QByteArray(100'000, 'x'));
  EXPECT_EQ(fileOpCount(FileOp::Read), 2);
}

TEST(FileContent, WriteFailuresAreReportedAndLeaveNothingBehind) {
  ProgramFolder folder;
  EXPECT_FALSE(writeFileAtomically("NOFOLDER/X.TXT", "x"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("Taken"));
  EXPECT_FALSE(writeFileAtomically("TAKEN", "x"));
  EXPECT_TRUE(QFileInfo(folder.filePath("Taken")).isDir());
  EXPECT_FALSE(appendToFile("TAKEN", "x"));
  EXPECT_FALSE(writeFileAtomically("", "x"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// Every step of a rewrite failing in turn, as a full, failing or pulled disk makes it fail: the
// target keeps its bytes (a missing one stays missing), no temporary file is left, and the caller
// gets the system's reason.
TEST(FileContent, AFailedRewriteLeavesTheTargetAsItWas) {
  ProgramFolder folder;
  // Larger than one piece of the writer, so that a disk filling part way is met too.
  QByteArray content(200 * 1024, 'n');
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "existing target" : "new target");
    QString error;
    bool written = true;
    sweepFileFaults(
        {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename},
        [&] {
          for (const QString& file : allFilesIn(folder.path())) QFile::remove(folder.filePath(file));
          if (existed) folder.write("KOLT.INI", "[Rating]\r\nLeft=120\r\n");
        },
        [&] {
          error.clear();
          written = writeFileAtomically("kolt.ini", content, &error);
        },
        [&](const FileFault& fault) {
          EXPECT_FALSE(written);
          EXPECT_EQ(error, fault.reason);
          EXPECT_EQ(allFilesIn(folder.path()), existed ? QStringList{"KOLT.INI"} : QStringList());
          if (existed) { EXPECT_EQ(folder.read("KOLT.INI"), "[Rating]\r\nLeft=120\r\n"); }
        });
  }
  // Without a failure the same write goes through.
  ASSERT_TRUE(writeFileAtomically("KOLT.INI", content));
  EXPECT_EQ(folder.read("KOLT.INI"), content);
}

TEST(FileContent, AFailedAppendLeavesTheFileAsItWas) {
  ProgramFolder folder;
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "existing file" : "new file");
    QString error;
    bool appended = true;
    sweepFileFaults(
        {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close},
        [&] {
          QFile::remove(folder.filePath("SAVED.TXT"));
          if (existed) folder.write("SAVED.TXT", "first line\r\n");
        },
        [&] { appended = appendToFile("SAVED.TXT", "second line\r\n", &error); },
        [&](const FileFault& fault) {
          EXPECT_FALSE(appended);
          EXPECT_EQ(error, fault.reason);
          EXPECT_EQ(allFilesIn(folder.path()), existed ? QStringList{"SAVED.TXT"} : QStringList());
          if (existed) { EXPECT_EQ(folder.read("SAVED.TXT"), "first line\r\n"); }
        });
  }
}

// A rewrite keeps what the file was to the system: its permissions, and the link through which
// it is named.
TEST(FileContent, ARewriteKeepsPermissionsAndLinks) {
  ProgramFolder folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir("Shared"));
  folder.write("Shared/KOLT.INI", "old");
  ASSERT_TRUE(QFile::setPermissions(folder.filePath("Shared/KOLT.INI"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ASSERT_TRUE(QFile::link(folder.filePath("Shared/KOLT.INI"), folder.filePath("KOLT.INI")));

  ASSERT_TRUE(writeFileAtomically("KOLT.INI", "new"));
  EXPECT_TRUE(QFileInfo(folder.filePath("KOLT.INI")).isSymLink());
  EXPECT_EQ(folder.read("Shared/KOLT.INI"), "new");
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(folder.filePath("Shared/KOLT.INI")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

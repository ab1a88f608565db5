#include "platform/files.h"

#include "tests/support/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
  ProgramFolder folder;
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "settled" : "just written");
    folder.write("kst001zb.261", "zip");
    if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(2200));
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

#include "platform/kept_files.h"

#include "tests/support/program_folder.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QByteArray readAll(KeptFile& file) {
  QByteArray out;
  EXPECT_TRUE(file.readAt(0, file.size(), out));
  return out;
}

// Another file's bytes renamed over the name: a new inode, as a copy or the data update leaves it.
void replaceByRename(const ProgramFolder& folder, const QString& name, const QByteArray& content) {
  folder.write("new.tmp", content);
  ASSERT_TRUE(::rename(QFile::encodeName(folder.filePath("new.tmp")).constData(),
                       QFile::encodeName(folder.filePath(name)).constData()) == 0);
}

class KeptFiles : public ::testing::Test {
protected:
  void SetUp() override { dropKeptFiles(); }
  void TearDown() override { dropKeptFiles(); }
  ProgramFolder folder;
};

TEST_F(KeptFiles, ReadsRecordsWithinTheFileOnly) {
  folder.write("T.DAT", "abcdefgh");
  KeptFile file;
  ASSERT_TRUE(file.open("t.dat"));  // any letter case
  QByteArray out = "x";
  EXPECT_TRUE(file.readRecord(2, 3, out));
  EXPECT_EQ(out, "def");
  EXPECT_FALSE(file.readRecord(3, 3, out));  // only two bytes of it are there
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(file.readAt(-1, 1, out));
  EXPECT_FALSE(file.readAt(7, 2, out));
  EXPECT_TRUE(file.readAt(8, 0, out));
  EXPECT_FALSE(file.readRecord(INT64_MAX, 8, out));
  EXPECT_EQ(file.recordCount(3), 2);
  EXPECT_FALSE(file.open("MISSING.DAT"));
  EXPECT_FALSE(file.isOpen());
  EXPECT_FALSE(file.readAt(0, 0, out));
}

// Each change is seen at the next open outside a scope: the bytes, the size, or the file gone.
TEST_F(KeptFiles, ChangedFileIsReadAnew) {
  folder.write("T.DAT", "one two");
  KeptFile file;
  ASSERT_TRUE(file.open("T.DAT"));
  EXPECT_EQ(readAll(file), "one two");

  replaceByRename(folder, "T.DAT", "six ten");
  ASSERT_TRUE(file.open("T.DAT"));
  EXPECT_EQ(readAll(file), "six ten");

  folder.write("T.DAT", "red");  // shortened in place
  ASSERT_TRUE(file.open("T.DAT"));
  EXPECT_EQ(file.size(), 3);
  EXPECT_EQ(readAll(file), "red");

  QFile::remove(folder.filePath("T.DAT"));
  EXPECT_FALSE(file.open("T.DAT"));
  EXPECT_FALSE(keptFileExists("T.DAT"));
}

// The first bytes (where the headers lie) are kept with the file's version: reads within them,
// across their end and beyond give the file's bytes, and a rewrite in place of the same size with
// a new modification time gives the new ones.
TEST_F(KeptFiles, FirstBytesFollowTheFile) {
  QByteArray content(2000, Qt::Uninitialized);
  for (int i = 0; i < content.size(); ++i) content[i] = char('a' + i % 23);
  folder.write("H.DAT", content);
  struct Range {
    qint64 offset, count;
  };
  const Range ranges[] = {{0, 300}, {0, 512}, {500, 20}, {511, 2}, {512, 10}, {1990, 10}, {0, 2000}};
  auto readsMatch = [&](const QByteArray& expected) {
    KeptFile file;
    ASSERT_TRUE(file.open("H.DAT"));
    for (const Range& r : ranges) {
      QByteArray out;
      ASSERT_TRUE(file.readAt(r.offset, r.count, out)) << r.offset;
      EXPECT_EQ(out, expected.mid(r.offset, r.count)) << r.offset;
    }
    QByteArray out;
    EXPECT_FALSE(file.readAt(1999, 2, out));
  };
  readsMatch(content);

  content[0] = 'Z';
  content[700] = 'Y';
  folder.write("H.DAT", content);
  QFile file(folder.filePath("H.DAT"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  file.close();
  readsMatch(content);
}

// A handle still open reads the file it opened, even when the name has moved on.
TEST_F(KeptFiles, OpenHandleKeepsItsFile) {
  folder.write("T.DAT", "old");
  KeptFile held;
  ASSERT_TRUE(held.open("T.DAT"));
  replaceByRename(folder, "T.DAT", "new!");
  dropKeptFiles();
  EXPECT_EQ(readAll(held), "old");
  KeptFile fresh;
  ASSERT_TRUE(fresh.open("T.DAT"));
  EXPECT_EQ(readAll(fresh), "new!");
}

// Within one check scope the stamp is taken once: a query sees one version of each file.
TEST_F(KeptFiles, ScopeChecksEachFileOnce) {
  folder.write("T.DAT", "first");
  KeptFile file;
  {
    const KeptFileCheck check;
    ASSERT_TRUE(file.open("T.DAT"));
    replaceByRename(folder, "T.DAT", "other");
    {
      const KeptFileCheck nested;
      ASSERT_TRUE(file.open("T.DAT"));
      EXPECT_EQ(readAll(file), "first");
    }
    ASSERT_TRUE(file.open("T.DAT"));
    EXPECT_EQ(readAll(file), "first");
  }
  const KeptFileCheck next;
  ASSERT_TRUE(file.open("T.DAT"));
  EXPECT_EQ(readAll(file), "other");
  // A write of this program within the scope is seen at once.
  ASSERT_TRUE(writeFileAtomically("T.DAT", "mine"));
  ASSERT_TRUE(file.open("T.DAT"));
  EXPECT_EQ(readAll(file), "mine");
}

// The kept file follows the working folder: the same name in another folder is another file.
TEST_F(KeptFiles, SameNameInAnotherFolder) {
  folder.write("T.DAT", "here");
  KeptFile file;
  ASSERT_TRUE(file.open("T.DAT"));
  {
    ProgramFolder other;
    other.write("T.DAT", "there");
    ASSERT_TRUE(file.open("T.DAT"));
    EXPECT_EQ(readAll(file), "there");
  }
  ASSERT_TRUE(file.open("T.DAT"));
  EXPECT_EQ(readAll(file), "here");
}

TEST_F(KeptFiles, PerFileVersionMakesTheValueFromTheCurrentFile) {
  PerFileVersion<QByteArray> upper([](const QByteArray& content) { return content.toUpper(); });
  EXPECT_EQ(upper.get("T.DAT"), nullptr);
  folder.write("T.DAT", "abc");
  ASSERT_NE(upper.get("T.DAT"), nullptr);
  EXPECT_EQ(*upper.get("T.DAT"), "ABC");
  folder.write("T.DAT", "xyz");
  EXPECT_EQ(*upper.get("T.DAT"), "XYZ");
  QFile::remove(folder.filePath("T.DAT"));
  EXPECT_EQ(upper.get("T.DAT"), nullptr);
}

}  // namespace

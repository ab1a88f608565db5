#include "platform/kept_files.h"

#include "platform/program_state.h"
#include "platform/working_folder.h"
#include "tests/support/program_folder.h"
#include "tests/support/short_settle_time.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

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
  ProgramFolder folder;
};

// The bytes of name as a scope's first open finds them; empty when the file is not there.
QByteArray readInScope(const QString& name) {
  const KeptFileCheck check;
  KeptFile file;
  if (!file.open(name)) return {};
  QByteArray out;
  if (!file.readAt(0, file.size(), out)) return "(unreadable)";
  return out;
}

// Writes content over the file in place and sets its modification time back, so that only the
// change time tells the difference.
void rewriteKeepingTime(const QString& path, const QByteArray& content) {
  const QByteArray native = QFile::encodeName(path);
  struct stat before;
  ASSERT_EQ(::stat(native.constData(), &before), 0);
  const int fd = ::open(native.constData(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, content.constData(), size_t(content.size()), 0), content.size());
  ::close(fd);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
}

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

// A kept file's version names the file it opened: the same while it stays, another once it is
// replaced, 0 without a file.
TEST_F(KeptFiles, VersionFollowsTheFile) {
  folder.write("T.DAT", "one");
  KeptFile file;
  EXPECT_EQ(file.version(), 0u);
  ASSERT_TRUE(file.open("T.DAT"));
  const quint64 first = file.version();
  EXPECT_NE(first, 0u);
  {
    const KeptFileCheck check;
    ASSERT_TRUE(file.open("T.DAT"));
    EXPECT_EQ(file.version(), first);
  }
  replaceByRename(folder, "T.DAT", "two");
  {
    const KeptFileCheck check;
    ASSERT_TRUE(file.open("T.DAT"));
    EXPECT_NE(file.version(), first);
  }
  QFile::remove(folder.filePath("T.DAT"));
  const KeptFileCheck later;
  EXPECT_FALSE(file.open("T.DAT"));
  EXPECT_EQ(file.version(), 0u);
}

// Within one scope a record asked again is the bytes the scope read, as the file is the one the
// scope confirmed; the next scope reads the file as it is. Pieces of a read, and reads that only
// overlap one, are answered as the file holds them.
TEST_F(KeptFiles, ReadsOfAScopeAreTheScopes) {
  QByteArray content(3000, 'a');
  for (int i = 0; i < content.size(); ++i) content[i] = char('a' + i % 26);
  folder.write("R.DAT", content);
  KeptFile file;
  QByteArray out;
  {
    const KeptFileCheck check;
    ASSERT_TRUE(file.open("R.DAT"));
    ASSERT_TRUE(file.readAt(1000, 100, out));
    EXPECT_EQ(out, content.mid(1000, 100));
    // The same bytes rewritten in place within the scope.
    rewriteKeepingTime(folder.filePath("R.DAT"), QByteArray(3000, 'z'));
    ASSERT_TRUE(file.readAt(1000, 100, out));
    EXPECT_EQ(out, content.mid(1000, 100));
    ASSERT_TRUE(file.readAt(1050, 10, out));
    EXPECT_EQ(out, content.mid(1050, 10));
    ASSERT_TRUE(file.readAt(1090, 20, out));  // reaches past the read kept
    EXPECT_EQ(out, QByteArray(20, 'z'));
  }
  const KeptFileCheck next;
  ASSERT_TRUE(file.open("R.DAT"));
  ASSERT_TRUE(file.readAt(1000, 100, out));
  EXPECT_EQ(out, QByteArray(100, 'z'));
}

// The block reader answers every piece as the file holds it, within a block, across blocks, back
// before the block, and refuses a piece past the end.
TEST_F(KeptFiles, BlockReaderReadsWhatTheFileHolds) {
  QByteArray content(5000, Qt::Uninitialized);
  for (int i = 0; i < content.size(); ++i) content[i] = char('A' + i % 23);
  folder.write("B.DAT", content);
  KeptFile file;
  ASSERT_TRUE(file.open("B.DAT"));
  KeptFileReader reader(file, 64);
  struct Piece {
    qint64 offset, count;
  };
  const Piece pieces[] = {{600, 10}, {610, 40}, {640, 40}, {590, 5}, {0, 8}, {700, 200}, {4990, 10}, {4999, 1}};
  QByteArray out;
  for (const Piece& p : pieces) {
    ASSERT_TRUE(reader.readAt(p.offset, p.count, out)) << p.offset;
    EXPECT_EQ(out, content.mid(p.offset, p.count)) << p.offset;
  }
  EXPECT_FALSE(reader.readAt(4995, 10, out));
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(reader.readAt(-1, 1, out));
  EXPECT_EQ(reader.size(), 5000);
  EXPECT_EQ(reader.version(), file.version());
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

// A file changed under two seconds ago is parsed once in a scope, and again in each later scope until
// it settles: its stamp could still change without showing it.
TEST_F(KeptFiles, PerFileVersionMakesANewFilesValueOncePerScope) {
  int made = 0;
  PerFileVersion<QByteArray> upper([&made](const QByteArray& content) {
    ++made;
    return content.toUpper();
  });
  folder.write("T.DAT", "abc");
  const auto inScope = [&] {
    const KeptFileCheck check;
    const auto first = upper.get("T.DAT");
    const auto second = upper.get("T.DAT");
    EXPECT_EQ(first, second);
    return first ? *first : QByteArray();
  };
  EXPECT_EQ(inScope(), "ABC");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(inScope(), "ABC");
  EXPECT_EQ(made, 2);
  rewriteKeepingTime(folder.filePath("T.DAT"), "xyz");
  EXPECT_EQ(inScope(), "XYZ");
  EXPECT_EQ(made, 3);
}

}  // namespace

namespace {

struct ChangeCase {
  const char* what;
  std::function<void(ProgramFolder&, ProgramFolder&)> change;
  QByteArray expected;
};

// Every kind of change made between two scopes to T.DAT of the working folder, and what the second
// scope must then read.
std::vector<ChangeCase> changesBetweenScopes() {
  return {
      {"rewritten in place, same size and time",
       [](ProgramFolder& f, ProgramFolder&) { rewriteKeepingTime(f.filePath("T.DAT"), "ABCDEF"); }, "ABCDEF"},
      {"renamed over", [](ProgramFolder& f, ProgramFolder&) { replaceByRename(f, "T.DAT", "uvwxyz"); }, "uvwxyz"},
      {"removed", [](ProgramFolder& f, ProgramFolder&) { QFile::remove(f.filePath("T.DAT")); }, ""},
      {"cut short", [](ProgramFolder& f, ProgramFolder&) { ASSERT_TRUE(QFile::resize(f.filePath("T.DAT"), 2)); }, "ab"},
      {"written through a link in another folder",
       [](ProgramFolder& f, ProgramFolder& elsewhere) {
         const QString link = elsewhere.filePath("LINK.DAT");
         ASSERT_EQ(::link(QFile::encodeName(f.filePath("T.DAT")).constData(), QFile::encodeName(link).constData()), 0);
         rewriteKeepingTime(link, "linked");
       },
       "linked"},
      {"working folder changed",
       [](ProgramFolder&, ProgramFolder& elsewhere) {
         elsewhere.write("t.dat", "theirs");
         ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
       },
       "theirs"},
      {"working folder changed by its descriptor",
       [](ProgramFolder&, ProgramFolder& elsewhere) {
         elsewhere.write("t.dat", "theirs");
         const int dir = ::open(QFile::encodeName(elsewhere.path()).constData(), O_RDONLY | O_DIRECTORY);
         ASSERT_GE(dir, 0);
         EXPECT_EQ(::fchdir(dir), 0);
         ::close(dir);
       },
       "theirs"},
  };
}

// Every kind of change made between two scopes is seen by the second: on files just written, and
// on files whose last change lies well in the past, whose records one scope may hand on to the next.
// The moves of the working folder are made behind the program's back (not through
// setWorkingFolder): the scope's own look at the folder sees them.
TEST_F(KeptFiles, ChangeBetweenScopesIsSeen) {
  const ShortSettleTime settleTime;
  for (const bool settled : {false, true}) {
    platform::resetProgramState();
    const std::vector<ChangeCase> cases = changesBetweenScopes();
    std::vector<std::unique_ptr<ProgramFolder>> heres, elsewheres;
    for (size_t i = 0; i < cases.size(); ++i) {
      heres.push_back(std::make_unique<ProgramFolder>());
      elsewheres.push_back(std::make_unique<ProgramFolder>());
      heres.back()->write("T.DAT", "abcdef");
    }
    if (settled) {
      // Read first while just written, so that the scopes after the wait find the versions settled
      // and make them lasting ones.
      for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(setWorkingFolder(heres[i]->path()));
        EXPECT_EQ(readInScope("T.DAT"), "abcdef");
      }
      ShortSettleTime::letFilesSettle();
    }
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(std::string(cases[i].what) + (settled ? ", settled" : ""));
      ProgramFolder& here = *heres[i];
      ASSERT_TRUE(setWorkingFolder(here.path()));
      EXPECT_EQ(readInScope("T.DAT"), "abcdef");
      EXPECT_EQ(readInScope("T.DAT"), "abcdef");
      cases[i].change(here, *elsewheres[i]);
      EXPECT_EQ(readInScope("T.DAT"), cases[i].expected);
      ASSERT_TRUE(setWorkingFolder(here.path()));
    }
  }
}

// A scope looks at each kept file once, by one stamp of its path, however often it opens it; a
// write of this program, or a move to another folder, within the scope makes it look again.
TEST_F(KeptFiles, EachScopeStampsEachFileOnce) {
  const char* const names[] = {"A.DAT", "B.DAT", "C.DAT"};
  for (const char* name : names) folder.write(name, name);
  const auto openAll = [&names] {
    for (const char* name : names) {
      KeptFile file;
      EXPECT_TRUE(file.open(name));
    }
  };
  openAll();  // opened, each once
  const KeptFileCheck check;
  const quint64 before = keptFileStampCount();
  openAll();
  openAll();
  EXPECT_EQ(keptFileStampCount(), before + 3);
  ASSERT_TRUE(writeFileAtomically("OTHER.TXT", "mine"));
  openAll();
  openAll();
  EXPECT_EQ(keptFileStampCount(), before + 6);
  ASSERT_TRUE(setWorkingFolder(folder.path()));
  openAll();
  EXPECT_EQ(keptFileStampCount(), before + 9);
}

// A held scope is continued only by the work that finishes what it began (begun with
// ContinueHeld): a file another desk replaces meanwhile is the version the held scope saw until the
// hold ends, and is seen by the first scope after, whether the hold was released or ended by any
// other scope.
TEST_F(KeptFiles, AHeldScopeIsContinuedOnlyUntilItsWorkEnds) {
  folder.write("T.DAT", "abcdef");
  const auto readContinuing = [] {
    const KeptFileCheck check(KeptFileCheck::ContinueHeld);
    KeptFile file;
    return file.open("T.DAT") ? readAll(file) : QByteArray();
  };
  EXPECT_EQ(readContinuing(), "abcdef");  // nothing held: a scope of its own
  replaceByRename(folder, "T.DAT", "ghijkl");
  EXPECT_EQ(readContinuing(), "ghijkl");

  for (const bool released : {true, false}) {
    SCOPED_TRACE(released ? "released" : "ended by another scope");
    quint64 held = 0;
    QByteArray before;
    {
      const KeptFileCheck check;
      held = currentKeptFileCheck();
      KeptFile file;
      ASSERT_TRUE(file.open("T.DAT"));
      before = readAll(file);
    }
    holdKeptFileCheck();
    const QByteArray after = released ? "uvwxyz" : "mnopqr";
    replaceByRename(folder, "T.DAT", after);
    if (released) {
      for (int i = 0; i < 2; ++i) {
        const KeptFileCheck check(KeptFileCheck::ContinueHeld);
        EXPECT_EQ(currentKeptFileCheck(), held);
        KeptFile file;
        ASSERT_TRUE(file.open("T.DAT"));
        EXPECT_EQ(readAll(file), before);
      }
      releaseKeptFileCheck();
    } else {
      EXPECT_EQ(readInScope("T.DAT"), after);
    }
    EXPECT_EQ(readContinuing(), after);
  }
}

// A file named by its full path is the same file wherever the working folder is: its changes are
// seen in every scope, before and after the program moves elsewhere.
TEST_F(KeptFiles, FullPathFollowsItsFile) {
  folder.write("T.DAT", "abcdef");
  const QString full = folder.filePath("T.DAT");
  EXPECT_EQ(readInScope(full), "abcdef");
  EXPECT_EQ(readInScope(full), "abcdef");
  rewriteKeepingTime(full, "ABCDEF");
  EXPECT_EQ(readInScope(full), "ABCDEF");
  replaceByRename(folder, "T.DAT", "uvwxyz");
  EXPECT_EQ(readInScope(full), "uvwxyz");

  ProgramFolder elsewhere;
  EXPECT_EQ(readInScope(full), "uvwxyz");
  const quint64 away = keptFileStampCount();
  EXPECT_EQ(readInScope(full), "uvwxyz");
  EXPECT_EQ(keptFileStampCount(), away + 1);
  replaceByRename(folder, "T.DAT", "ghijkl");
  EXPECT_EQ(readInScope(full), "ghijkl");
}

// Something mounted over a file's name is no change the folder reports; the mount table is watched
// for it. Needs the right to mount (root), skipped otherwise.
TEST_F(KeptFiles, FileMountedOverIsSeen) {
  folder.write("T.DAT", "under");
  folder.write("OVER.BIN", "above");
  ProgramFolder elsewhere;
  elsewhere.write("OVER.BIN", "above");
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  EXPECT_EQ(readInScope("T.DAT"), "under");
  EXPECT_EQ(readInScope("T.DAT"), "under");
  const QByteArray target = QFile::encodeName(folder.filePath("T.DAT"));
  if (::mount(QFile::encodeName(elsewhere.filePath("OVER.BIN")).constData(), target.constData(), nullptr, MS_BIND,
              nullptr) != 0) {
    GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
  }
  const QByteArray seen = readInScope("T.DAT");
  ::umount2(target.constData(), MNT_DETACH);
  EXPECT_EQ(seen, "above");
}

}  // namespace

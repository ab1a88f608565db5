// A record written in place: nothing else of the file changes; a failure at any step leaves the
// file as it was with the system's reason; a kill at any step leaves a journal that the next
// reader rolls back to the file as it was.
#include "platform/record_journal.h"

#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Ten 100-byte records "0000..." to "9999..." and a partial one of 40 bytes.
QByteArray book() {
  QByteArray data;
  for (char c = '0'; c <= '9'; ++c) data += QByteArray(100, c);
  return data + QByteArray(40, 't');
}

struct Write {
  const char* what;
  qint64 offset;
  int length;
};

// Over the first, a middle and the last whole record; in place of the partial one; after the end.
const Write kWrites[] = {
    {"first", 0, 100}, {"middle", 500, 100}, {"last whole", 900, 100}, {"over the partial", 1000, 100}, {"after the end", 1040, 100}};

QByteArray expectedAfter(const Write& w) {
  QByteArray data = book();
  const QByteArray record(w.length, 'N');
  if (w.offset + w.length > data.size()) data.resize(w.offset + w.length);
  data.replace(w.offset, w.length, record);
  return data;
}

QStringList filesBesideTheBook() { return {"DATA.DAT"}; }

}  // namespace

TEST(RecordJournal, AWriteChangesItsBytesAndNothingElse) {
  ProgramFolder folder;
  for (const Write& w : kWrites) {
    SCOPED_TRACE(w.what);
    folder.write("DATA.DAT", book());
    QString error;
    ASSERT_TRUE(writeRecordInPlace("data.dat", w.offset, QByteArray(w.length, 'N'), &error)) << error.toStdString();
    EXPECT_EQ(folder.read("DATA.DAT"), expectedAfter(w));
    EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());
  }
  // A missing file is made with the record; a position past the end is refused.
  ASSERT_TRUE(writeRecordInPlace("NEW.DAT", 0, "abc"));
  EXPECT_EQ(folder.read("NEW.DAT"), "abc");
  QString error;
  EXPECT_FALSE(writeRecordInPlace("NEW.DAT", 4, "x", &error));
  EXPECT_EQ(error, "Invalid argument");
  EXPECT_EQ(folder.read("NEW.DAT"), "abc");
}

// Every call of the write failing in turn, as a full, failing or pulled disk makes it fail.
TEST(RecordJournal, AFailureAtAnyStepLeavesTheFileAsItWas) {
  ProgramFolder folder;
  for (const Write& w : kWrites) {
    SCOPED_TRACE(w.what);
    QString error;
    bool written = true;
    const auto prepare = [&] { folder.write("DATA.DAT", book()); };
    const auto action = [&] {
      error.clear();
      written = writeRecordInPlace("DATA.DAT", w.offset, QByteArray(w.length, 'N'), &error);
    };
    const auto check = [&](const FileFault& fault) {
      EXPECT_FALSE(written);
      EXPECT_EQ(error, fault.reason);
      EXPECT_EQ(folder.read("DATA.DAT"), book());
      EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());
    };
    sweepFileFaults({FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Remove}, prepare, action, check);
    // Bytes after the end of the file are no old bytes to read.
    if (w.offset < book().size()) sweepFileFaults({FileOp::Read}, prepare, action, check);
  }
}

// A copy of this program killed at the nth call of op during a write of the record.
bool killedDuring(FileOp op, int nth, const Write& w) {
  const pid_t child = ::fork();
  if (child == 0) {
    clearFileFaults();
    killAtFileOp(op, nth);
    writeRecordInPlace("DATA.DAT", w.offset, QByteArray(w.length, 'N'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(RecordJournal, AWriteKilledAtAnyStepIsRolledBackByTheNextReader) {
  ProgramFolder folder;
  const Write w = kWrites[4];
  for (const FileOp op : {FileOp::Open, FileOp::Read, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Remove}) {
    folder.write("DATA.DAT", book());
    clearFileFaults();
    ASSERT_TRUE(writeRecordInPlace("DATA.DAT", w.offset, QByteArray(w.length, 'N')));
    const int calls = fileOpCount(op);
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(testing::Message() << "killed at call " << n << " of op " << int(op));
      folder.write("DATA.DAT", book());
      ASSERT_TRUE(killedDuring(op, n, w));
      QString error;
      ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT", &error)) << error.toStdString();
      EXPECT_EQ(folder.read("DATA.DAT"), book());
      EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());
    }
  }
}

// A kill after the record was written, with part of it lost as a power cut may lose it, and a
// journal cut short while it was written: both leave the file as it was.
TEST(RecordJournal, ATornRecordIsPutBackAndATornJournalIsDropped) {
  ProgramFolder folder;
  const Write w = kWrites[1];
  folder.write("DATA.DAT", book());
  ASSERT_TRUE(killedDuring(FileOp::Remove, 1, w));  // the record is written, the journal still there
  QByteArray torn = expectedAfter(w);
  torn.replace(w.offset + 50, 50, QByteArray(50, '\0'));
  folder.write("DATA.DAT", torn);
  ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  EXPECT_EQ(folder.read("DATA.DAT"), book());
  EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());

  folder.write("DATA.DAT", book());
  ASSERT_TRUE(killedDuring(FileOp::Write, 2, w));  // the journal is whole, the record not begun
  const QByteArray journal = folder.read(".DATA.DAT.journal");
  ASSERT_FALSE(journal.isEmpty());
  for (const qsizetype cut : {qsizetype(0), qsizetype(10), journal.size() / 2, journal.size() - 1}) {
    SCOPED_TRACE(cut);
    folder.write(".DATA.DAT.journal", journal.left(cut));
    ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
    EXPECT_EQ(folder.read("DATA.DAT"), book());
    EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());
  }
}

// The journal of a write another copy of the program is still making is not rolled back: the
// reader waits for that copy's lock, and by then the journal is gone.
TEST(RecordJournal, AWriteStillGoingOnIsWaitedForNotUndone) {
  ProgramFolder folder;
  folder.write("DATA.DAT", book());
  const Write w = kWrites[1];
  ASSERT_TRUE(killedDuring(FileOp::Remove, 1, w));
  const QByteArray written = folder.read("DATA.DAT");
  ASSERT_EQ(written, expectedAfter(w));

  const int fd = ::open(QFile::encodeName(lockFilePath("DATA.DAT")).constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QFile::remove(folder.filePath(".DATA.DAT.journal"));  // that copy finishes its write
    ::close(fd);
  });
  EXPECT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  other.join();
  EXPECT_EQ(folder.read("DATA.DAT"), written);
}

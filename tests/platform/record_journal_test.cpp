// A record written in place: nothing else of the file changes; a failure at any step before the
// record is lasting leaves the file as it was with the system's reason; a kill at any step leaves
// the file old, or new once the record was written whole, after the next reader has recovered the
// journal.
#include "platform/record_journal.h"

#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/other_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The calls of a write in their order: open the file, read the old bytes, open the journal, write
// it, sync it, write the record, sync it, close the file, mark the journal done, close it. The
// record is whole in the file from the second sync on, and lasting once it returns.
bool recordWrittenBefore(FileOp op, int nth) {
  return (op == FileOp::Sync && nth == 2) || op == FileOp::Close || (op == FileOp::Write && nth == 3);
}

// Only the done mark and the journal's close come after the record is lasting: their failure
// leaves the save made.
bool saveMadeDespite(FileOp op, int nth) {
  return (op == FileOp::Write && nth == 3) || (op == FileOp::Close && nth == 2);
}

// Every call of the write failing in turn, as a full, failing or pulled disk makes it fail.
TEST(RecordJournal, AFailureAtAnyStepBeforeTheRecordIsLastingLeavesTheFileAsItWas) {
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
      if (saveMadeDespite(fault.op, fault.nth)) {
        EXPECT_TRUE(written);
        EXPECT_EQ(folder.read("DATA.DAT"), expectedAfter(w));
      } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(error, fault.reason);
        EXPECT_EQ(folder.read("DATA.DAT"), book());
      }
      ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
      EXPECT_EQ(folder.read("DATA.DAT"), written ? expectedAfter(w) : book());
      EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());
    };
    sweepFileFaults({FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close}, prepare, action, check);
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

// Killed before the record was written whole, the write is undone; after, it stays, whether or not
// the journal was marked done.
TEST(RecordJournal, AWriteKilledAtAnyStepIsRecoveredByTheNextReader) {
  ProgramFolder folder;
  for (const Write& w : {kWrites[1], kWrites[4]}) {
    for (const FileOp op : {FileOp::Open, FileOp::Read, FileOp::Write, FileOp::Sync, FileOp::Close}) {
      folder.write("DATA.DAT", book());
      clearFileFaults();
      ASSERT_TRUE(writeRecordInPlace("DATA.DAT", w.offset, QByteArray(w.length, 'N')));
      const int calls = fileOpCount(op);
      for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << w.what << ", killed at call " << n << " of op " << int(op));
        folder.write("DATA.DAT", book());
        ASSERT_TRUE(killedDuring(op, n, w));
        QString error;
        ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT", &error)) << error.toStdString();
        EXPECT_EQ(folder.read("DATA.DAT"), recordWrittenBefore(op, n) ? expectedAfter(w) : book());
        EXPECT_FALSE(hasPendingJournal("DATA.DAT"));
        EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());
      }
    }
  }
}

// What a power cut leaves: a record written in part (its sync not returned) is put back, the blocks
// it added that the disk never got reading as zeros; a record whole with the done mark lost
// stays; a journal cut short while it was written (the file not yet touched) is dropped. Inside the
// old length a write leaves old bytes or new ones: a zero there is no byte the programs write, and
// the file is not the write's.
TEST(RecordJournal, ATornRecordIsPutBackAWholeOneKeptAndATornJournalDropped) {
  ProgramFolder folder;
  const Write added = kWrites[4];
  folder.write("DATA.DAT", book());
  ASSERT_TRUE(killedDuring(FileOp::Sync, 2, added));  // the record written, not yet lasting
  QByteArray torn = expectedAfter(added);
  torn.replace(added.offset + 50, 50, QByteArray(50, '\0'));
  folder.write("DATA.DAT", torn);
  ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  EXPECT_EQ(folder.read("DATA.DAT"), book());
  EXPECT_EQ(allFilesIn(folder.path()), filesBesideTheBook());

  const Write w = kWrites[1];

  folder.write("DATA.DAT", book());
  ASSERT_TRUE(killedDuring(FileOp::Write, 3, w));  // the record lasting, the journal not marked
  EXPECT_TRUE(hasPendingJournal("DATA.DAT"));
  ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  EXPECT_EQ(folder.read("DATA.DAT"), expectedAfter(w));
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

// Before a file is replaced whole its journal is recovered and removed for good: one whose done
// mark a power cut lost would otherwise be recovered against the file put in its place, which the
// system may give the old one's identity (here the same file written over), and put the old bytes
// of another record into it.
TEST(RecordJournal, AJournalIsRecoveredAndRetiredBeforeItsFileIsReplacedWhole) {
  ProgramFolder folder;
  const Write w = kWrites[1];
  folder.write("DATA.DAT", book());
  ASSERT_TRUE(killedDuring(FileOp::Write, 3, w));  // the record lasting, the journal not marked
  ASSERT_TRUE(retireJournal("DATA.DAT"));
  EXPECT_EQ(folder.read("DATA.DAT"), expectedAfter(w));
  EXPECT_FALSE(folder.exists(".DATA.DAT.journal"));

  const QByteArray other = book().left(300);
  folder.write("DATA.DAT", other);
  ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  EXPECT_EQ(folder.read("DATA.DAT"), other);

  // A journal that cannot be removed is told, and the file is not to be replaced.
  ASSERT_TRUE(writeRecordInPlace("DATA.DAT", 0, QByteArray(100, 'N')));
  clearFileFaults();
  failFileOp(FileOp::Remove, 1, EIO);
  QString error;
  EXPECT_FALSE(retireJournal("DATA.DAT", &error));
  EXPECT_EQ(error, systemErrorText(EIO));
  clearFileFaults();
}

// FNV-1a, 64 bits, as the journals are summed.
quint64 fnv1a(const QByteArray& data) {
  quint64 h = 14695981039346656037ull;
  for (const char c : data) h = (h ^ quint64(uint8_t(c))) * 1099511628211ull;
  return h;
}

QByteArray le64(quint64 v) {
  QByteArray b;
  for (int k = 0; k < 8; ++k) b += char((v >> (8 * k)) & 0xFF);
  return b;
}

// The journal of a save cut off is written only into the file it was kept for. A backup the user
// copied over the file since (the same file, its bytes replaced), or another file put in its place,
// is left byte for byte as it is, and the journal is set aside beside it with the user told.
TEST(RecordJournal, AJournalIsAppliedOnlyToTheFileItWasWrittenFor) {
  ProgramFolder folder;
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  QByteArray otherFifth = book();
  otherFifth.replace(500, 100, QByteArray(100, 'x'));
  // Zeros inside the old length: no write of the programs leaves them.
  QByteArray zeroedFifth = expectedAfter(kWrites[1]);
  zeroedFifth.replace(550, 50, QByteArray(50, '\0'));
  const struct {
    const char* what;
    Write write;
    FileOp killedAt;
    int nth;
    QByteArray backup;
    bool replacedWhole;
  } cases[] = {
      // An added record cut off: a backup of fewer or more records than the journal could have left.
      {"a shorter backup", kWrites[4], FileOp::Write, 3, book().left(500), false},
      {"a longer backup", kWrites[4], FileOp::Sync, 2, book() + QByteArray(560, 'b'), false},
      // A record rewritten in place: a backup of the same length holding another record there.
      {"a backup of the same length", kWrites[1], FileOp::Sync, 2, otherFifth, false},
      {"another file put in its place", kWrites[1], FileOp::Write, 3, book().left(300), true},
      {"zeros where the record was rewritten", kWrites[1], FileOp::Sync, 2, zeroedFifth, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    QFile::remove(folder.filePath("DATA.DAT.not-applied.journal"));
    folder.write("DATA.DAT", book());
    ASSERT_TRUE(killedDuring(c.killedAt, c.nth, c.write));
    ASSERT_TRUE(hasPendingJournal("DATA.DAT"));
    if (c.replacedWhole) {
      folder.write("OTHER.DAT", c.backup);
      ASSERT_EQ(::rename(QFile::encodeName(folder.filePath("OTHER.DAT")).constData(),
                         QFile::encodeName(folder.filePath("DATA.DAT")).constData()),
                0);
    } else {
      folder.write("DATA.DAT", c.backup);  // as cp writes it: the same file, truncated and written
    }
    const QByteArray journal = folder.read(".DATA.DAT.journal");

    QString error;
    ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT", &error)) << error.toStdString();
    EXPECT_EQ(folder.read("DATA.DAT"), c.backup);
    EXPECT_FALSE(folder.exists(".DATA.DAT.journal"));
    EXPECT_EQ(folder.read("DATA.DAT.not-applied.journal"), journal);
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_TRUE(boxes.messages()[0].text.startsWith("DATA.DAT does not hold what its last save, which was cut off, left in it"));
    EXPECT_TRUE(boxes.messages()[0].text.contains(folder.filePath("DATA.DAT.not-applied.journal")));
    EXPECT_FALSE(boxes.messages()[0].title.isEmpty());
    // The file is saved to as ever afterwards.
    ASSERT_TRUE(writeRecordInPlace("DATA.DAT", 0, QByteArray(100, 'N')));
  }
  // A second record set aside keeps the first.
  const QByteArray first = folder.read("DATA.DAT.not-applied.journal");
  folder.write("DATA.DAT", book());
  ASSERT_TRUE(killedDuring(FileOp::Sync, 2, kWrites[1]));
  folder.write("DATA.DAT", otherFifth);
  ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  EXPECT_EQ(folder.read("DATA.DAT.not-applied.journal"), first);
  EXPECT_TRUE(folder.exists("DATA.DAT.not-applied-2.journal"));
}

// A file where the journal belongs that does not begin with this program's mark (another format,
// without the file's identity or its new record) is not read: nothing of it is written into the
// file, and it no longer holds up the saves that follow.
TEST(RecordJournal, AJournalOfAnotherFormatIsNeverApplied) {
  ProgramFolder folder;
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  const Write w = kWrites[1];
  for (const char* mark : {"KOLTJRN1", "JOURNAL!"}) {
    SCOPED_TRACE(mark);
    QByteArray journal = mark + le64(quint64(book().size())) + le64(quint64(w.offset)) + le64(quint64(w.length)).left(4) +
                         QByteArray(w.length, 'F');
    journal += le64(fnv1a(journal));
    folder.write("DATA.DAT", book());
    folder.write(".DATA.DAT.journal", journal);
    ASSERT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
    EXPECT_EQ(folder.read("DATA.DAT"), book());
    EXPECT_FALSE(hasPendingJournal("DATA.DAT"));
  }
  EXPECT_TRUE(boxes.messages().isEmpty());
}

// A link put where the journal or the lock belongs, to a file outside the folder (there or not):
// the save is refused, naming the link, and the file it points to is left as it was (or not made).
TEST(RecordJournal, NoJournalOrLockIsWrittenThroughALink) {
  ProgramFolder folder;
  QTemporaryDir outside;
  const QString target = outside.filePath("victim.txt");
  for (const char* link : {".DATA.DAT.journal", ".DATA.DAT.lock"}) {
    for (const bool targetThere : {true, false}) {
      SCOPED_TRACE(testing::Message() << link << (targetThere ? ", to a file" : ", to no file"));
      QFile::remove(folder.filePath(".DATA.DAT.journal"));
      QFile::remove(folder.filePath(".DATA.DAT.lock"));
      QFile::remove(target);
      if (targetThere) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(290, 'v'));
      }
      ASSERT_TRUE(QFile::link(target, folder.filePath(link)));
      folder.write("DATA.DAT", book());
      QString error;
      EXPECT_FALSE(writeRecordInPlace("DATA.DAT", 500, QByteArray(100, 'N'), &error));
      EXPECT_EQ(error, folder.filePath(link) + " is a link, and the programs never write through one: remove it and try again");
      EXPECT_EQ(folder.read("DATA.DAT"), book());
      EXPECT_EQ(QFileInfo::exists(target), targetThere);
      if (targetThere) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(290, 'v'));
      }
    }
  }
}

// Every user who may write a file may write its lock and journal, whoever made them first and
// whatever their umask: they get the file's permission bits. One made before that only its owner
// may write is told, naming it and what to do; a lock made so still serves (taking it needs no
// write). With root, the other user is a child process under another user id.
TEST(RecordJournal, LocksAndJournalsServeEveryUserWhoMayWriteTheFile) {
  ProgramFolder folder;
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
  folder.write("DATA.DAT", book());
  ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath("DATA.DAT")).constData(), 0666), 0);
  const mode_t mask = ::umask(022);
  const bool written = writeRecordInPlace("DATA.DAT", 500, QByteArray(100, 'N'));
  ::umask(mask);
  ASSERT_TRUE(written);
  const auto modeOf = [&](const char* name) {
    struct stat st = {};
    ::lstat(QFile::encodeName(folder.filePath(name)).constData(), &st);
    return st.st_mode & 0777;
  };
  EXPECT_EQ(modeOf(".DATA.DAT.lock"), 0666u);
  EXPECT_EQ(modeOf(".DATA.DAT.journal"), 0666u);

  // The other user saves, then meets a journal only its maker may write.
  const bool root = ::geteuid() == 0;
  const auto saveAsOtherUser = [&](QString& error) {
    if (!root) return writeRecordInPlace("DATA.DAT", 0, QByteArray(100, 'O'), &error);
    const OtherUser nobody{.uid = 65534, .gid = 65534, .groups = {}};
    return runAs(
        nobody, [](QString& childError) { return writeRecordInPlace("DATA.DAT", 0, QByteArray(100, 'O'), &childError); },
        &error);
  };
  QString error;
  if (root) {
    EXPECT_TRUE(saveAsOtherUser(error)) << error.toStdString();
    EXPECT_EQ(folder.read("DATA.DAT").left(100), QByteArray(100, 'O'));
    // As an earlier build left them, made by root under umask 022.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(".DATA.DAT.lock")).constData(), 0644), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath(".DATA.DAT.journal")).constData(), root ? 0644 : 0444), 0);
  const QByteArray before = folder.read("DATA.DAT");
  EXPECT_FALSE(saveAsOtherUser(error));
  EXPECT_EQ(error, "Permission denied: ask the owner of " + folder.filePath(".DATA.DAT.journal") + " to let others write it");
  EXPECT_EQ(folder.read("DATA.DAT"), before);
}

// The journal of a write another copy of the program is still making is not recovered: the reader
// waits for that copy's lock, and by then the journal is done. Recovering it early would put the
// old bytes back over the half of the record already written, and the other copy would then write
// only the rest.
TEST(RecordJournal, AWriteStillGoingOnIsWaitedForNotUndone) {
  ProgramFolder folder;
  folder.write("DATA.DAT", book());
  const Write w = kWrites[1];
  ASSERT_TRUE(killedDuring(FileOp::Write, 2, w));  // the journal lasting, the record not begun
  const QByteArray whole = expectedAfter(w);
  const qsizetype half = w.offset + w.length / 2;
  folder.write("DATA.DAT", whole.left(half) + book().mid(half));

  const int fd = ::open(QFile::encodeName(lockFilePath("DATA.DAT")).constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // That copy writes the rest of its record and marks its journal done.
    QFile data(folder.filePath("DATA.DAT"));
    if (data.open(QIODevice::ReadWrite) && data.seek(half)) data.write(whole.mid(half, w.offset + w.length - half));
    data.close();
    QFile::remove(folder.filePath(".DATA.DAT.journal"));
    ::close(fd);
  });
  EXPECT_TRUE(rollBackUnfinishedWrite("DATA.DAT"));
  other.join();
  EXPECT_EQ(folder.read("DATA.DAT"), whole);
}

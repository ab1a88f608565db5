// Records read in file order through the block buffer, and one at its position: every whole record
// once, across the blocks, never the partial one at the end, and a failed read told with its reason.
#include "platform/record_scan.h"

#include "platform/file_ops.h"
#include "tests/support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

// Record n holds its number in its first bytes; the length does not divide the block.
QByteArray records(int count, int length) {
  QByteArray data;
  for (int n = 0; n < count; ++n) data += QByteArray::number(n).leftJustified(length, '.');
  return data;
}

}  // namespace

TEST(RecordScan, GivesEveryWholeRecordOnceInFileOrder) {
  ProgramFolder folder;
  const int length = 2800;
  const struct {
    int count;
    int tail;
  } cases[] = {{0, 0}, {1, 0}, {374, 0}, {375, 0}, {1000, 100}, {3, 2799}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " records, " << c.tail << " bytes after them");
    const QByteArray data = records(c.count, length) + QByteArray(c.tail, 'x');
    folder.write("BOOK.DAT", data);
    RecordScan scan("book.dat", length);
    ASSERT_TRUE(scan.exists());
    EXPECT_EQ(scan.recordCount(), c.count);
    QByteArrayView r;
    int seen = 0;
    while (scan.next(r)) {
      ASSERT_EQ(scan.index(), seen);
      ASSERT_EQ(r, QByteArrayView(data).sliced(qsizetype(seen) * length, length));
      ++seen;
    }
    EXPECT_EQ(seen, c.count);
    EXPECT_FALSE(scan.failed());
  }

  // From a record on, and one record at its position.
  RecordScan scan("BOOK.DAT", length);
  scan.seek(2);
  QByteArrayView r;
  ASSERT_TRUE(scan.next(r));
  EXPECT_EQ(scan.index(), 2);
  EXPECT_TRUE(r.startsWith("2."));
  QByteArray one;
  QString error;
  ASSERT_TRUE(readRecordAt(scan.descriptor(), 1, length, one, error));
  EXPECT_TRUE(one.startsWith("1."));
  EXPECT_FALSE(readRecordAt(scan.descriptor(), 3, length, one, error));  // the partial one
  EXPECT_TRUE(error.isEmpty());

  RecordScan missing("NONE.DAT", length);
  EXPECT_FALSE(missing.exists());
  EXPECT_FALSE(missing.failed());
  EXPECT_FALSE(missing.next(r));
}

TEST(RecordScan, AFailedReadIsToldWithItsReason) {
  ProgramFolder folder;
  folder.write("BOOK.DAT", records(20000, 120));  // three blocks
  for (const int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    clearFileFaults();
    failFileOp(FileOp::Read, nth, EIO);
    RecordScan scan("BOOK.DAT", 120);
    QByteArrayView r;
    int seen = 0;
    while (scan.next(r)) ++seen;
    EXPECT_TRUE(scan.failed());
    EXPECT_EQ(scan.error(), "Input/output error");
    EXPECT_LT(seen, 20000);
  }
  clearFileFaults();
  failFileOp(FileOp::Open, 1, EACCES);
  RecordScan refused("BOOK.DAT", 120);
  EXPECT_TRUE(refused.failed());
  EXPECT_EQ(refused.error(), "Permission denied");

  clearFileFaults();
  RecordScan scan("BOOK.DAT", 120);
  failFileOp(FileOp::Read, 1, EIO);
  QByteArray one;
  QString error;
  EXPECT_FALSE(readRecordAt(scan.descriptor(), 5, 120, one, error));
  EXPECT_EQ(error, "Input/output error");
  clearFileFaults();
}

/*
 * Checks that fixed-width little-endian values survive a round trip from writer to reader, and
 * that reads outside the data are refused. A failed reader stays failed, so a series of reads can
 * be judged by one ok() at the end. Record files are read by record number, counted from 1, or by
 * byte offset, counted from 0.
 */
#include "platform/binary_io.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(LittleEndian, WriterAndReaderAgreeOnEveryWidth) {
  LeWriter w;
  w.u8(0xAB);
  w.i16(-2);
  w.u16(0xBEEF);
  w.i32(-100000);
  w.u32(0xDEADBEEF);
  // Text fills its width exactly: a short string is padded with spaces, a long one is cut.
  w.bytes("KST", 5);
  w.bytes("TOOLONG", 3);
  EXPECT_EQ(w.data(), QByteArray::fromHex("AB" "FEFF" "EFBE" "6079FEFF" "EFBEADDE") +
                          QByteArray("KST  TOO"));

  LeReader r(w.data());
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.u16(), 0xBEEF);
  EXPECT_EQ(r.i32(), -100000);
  EXPECT_EQ(r.u32(), 0xDEADBEEFu);
  EXPECT_EQ(r.bytes(5), QByteArray("KST  "));
  EXPECT_EQ(r.bytes(3), QByteArray("TOO"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0);
}

TEST(LittleEndian, TwentyFourBitsReadUnsigned) {
  const QByteArray data = QByteArray::fromHex("563412" "000080");
  LeReader r(data);
  EXPECT_EQ(r.u24(), 0x123456u);
  // The top bit is set here, so sign extension would give 0xFF800000 instead.
  EXPECT_EQ(r.u24(), 0x800000u);
}

TEST(LittleEndian, ReadsPastTheEndFailAndYieldNothing) {
  const QByteArray data = QByteArray::fromHex("010203");
  LeReader r(data);
  EXPECT_EQ(r.i32(), 0);
  EXPECT_FALSE(r.ok());
  // Once failed the reader stays failed, even for reads that would fit.
  EXPECT_EQ(r.u8(), 0);
  EXPECT_FALSE(r.ok());

  LeReader partial(data);
  EXPECT_EQ(partial.u16(), 0x0201);
  // One byte is left of three: a short read gives nothing rather than that one byte.
  EXPECT_EQ(partial.bytes(2), QByteArray());
  EXPECT_FALSE(partial.ok());

  LeReader seeking(data);
  seeking.seek(3);  // the end itself is a valid place
  EXPECT_TRUE(seeking.ok());
  seeking.seek(4);
  EXPECT_FALSE(seeking.ok());

  LeReader negative(data);
  EXPECT_EQ(negative.bytes(-1), QByteArray());
  EXPECT_FALSE(negative.ok());
  LeReader skipping(data);
  skipping.skip(4);
  EXPECT_FALSE(skipping.ok());
}

TEST(RecordFile, ReadsWholeRecordsOnly) {
  ProgramFolder folder;
  folder.write("Points.Dat", "AAAABBBBCC");  // two 4-byte records and a cut-off third
  RecordFile file;
  ASSERT_TRUE(file.open("POINTS.DAT"));
  EXPECT_EQ(file.size(), 10);
  EXPECT_EQ(file.recordCount(4), 2);
  QByteArray record;
  // Record 2 starts at byte (2 - 1) * 4 = 4.
  EXPECT_TRUE(file.readRecord(2, 4, record));
  EXPECT_EQ(record, QByteArray("BBBB"));
  EXPECT_FALSE(file.readRecord(3, 4, record));
  EXPECT_TRUE(record.isEmpty());
  EXPECT_FALSE(file.readRecord(0, 4, record));
  // Multiplying this number by the record size would overflow 64 bits, yet the read must simply
  // fail.
  EXPECT_FALSE(file.readRecord(std::numeric_limits<qint64>::max(), 4, record));
  EXPECT_FALSE(file.readRecord(1, 0, record));
  EXPECT_FALSE(file.readAt(-1, 2, record));
  // 8 + 3 passes the 10 bytes of the file, while 8 + 2 ends exactly there.
  EXPECT_FALSE(file.readAt(8, 3, record));
  EXPECT_TRUE(file.readAt(8, 2, record));
  EXPECT_EQ(record, QByteArray("CC"));
  file.close();
  EXPECT_FALSE(file.readAt(0, 1, record));

  EXPECT_FALSE(file.open("MISSING.DAT"));
  EXPECT_FALSE(file.isOpen());
}

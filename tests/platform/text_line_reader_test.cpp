// The block line reader hands out the same lines as a whole-file read, whatever falls on a block
// boundary.
#include "platform/files.h"
#include "platform/text_line_reader.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QList<QByteArray> readAllLines(const QString& name) {
  TextLineReader reader;
  QList<QByteArray> lines;
  if (!reader.open(name)) return lines;
  QByteArray line;
  while (reader.next(line)) lines.append(line);
  return lines;
}

}  // namespace

TEST(TextLineReader, LinesOfBothBreaksBlankLinesAndNoEmptyLastLine) {
  struct Case {
    QByteArray content;
    QList<QByteArray> lines;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\r\n", {"A"}},
      {"A\nB", {"A", "B"}},
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"\r\n\r\n", {"", ""}},
      {"A\rB\n", {"A\rB"}},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    folder.write("Table.dat", c.content);
    EXPECT_EQ(readAllLines("TABLE.DAT"), c.lines) << c.content.toStdString();
  }
}

TEST(TextLineReader, LinesAcrossBlockBoundariesMatchTheWholeFileRead) {
  ProgramFolder folder;
  // Line lengths around the reader's block size put a CR, an LF and a CR LF pair on the boundary.
  QByteArray content;
  for (int length : {4094, 4095, 4096, 0, 1, 8191, 8192, 3, 12289}) {
    content += QByteArray(length, char('a' + length % 26)) + "\r\n";
  }
  content += "last line without a break";
  folder.write("Big.txt", content);
  const QList<QByteArray> lines = readAllLines("Big.txt");
  EXPECT_EQ(lines, splitLines(content));
  EXPECT_EQ(lines.size(), 10);
}

TEST(TextLineReader, MissingFileAndClosedReaderGiveNoLines) {
  ProgramFolder folder;
  TextLineReader reader;
  EXPECT_FALSE(reader.open("MISSING.TXT"));
  QByteArray line = "stale";
  EXPECT_FALSE(reader.next(line));
  EXPECT_TRUE(line.isEmpty());

  folder.write("Two.txt", "one\ntwo\n");
  ASSERT_TRUE(reader.open("two.txt"));
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "one");
  // Opening again starts from the first line.
  ASSERT_TRUE(reader.open("Two.txt"));
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, "one");
  reader.close();
  EXPECT_FALSE(reader.next(line));
}

/*
 * Checks how the texts of a label stock become a record, how the record is kept in a file, and how
 * the user's default label is remembered. Typed texts pass through labelStockFromTexts into a
 * LabelStockRecord, which SaveLabelFile writes as 33 bytes; LoadLabelFile and labelStockTexts lead
 * back to texts. A refused text or a file without the signature must leave the caller's record as
 * it was, and a failed save must leave the old file as it was. The tests work in temporary
 * folders, and the last one also redirects XDG_CONFIG_HOME and puts it back.
 */
#include "ladingprint/label_stock_file.h"

#include "tests/support/program_folder.h"
#include "tests/support/unreadable_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fields follow each other without padding: 5 bytes of signature, three 8-byte doubles and two
// 2-byte integers, 33 in all. Numbers are stored low byte first, so the first double starts at
// offset 5, where a plain struct copy would normally leave a gap.
const QByteArray kStockBytes = QByteArray::fromHex(
    "4c424c3031"          // LBL01
    "000000000000f03f"    // height 1
    "0000000000000c40"    // width 3.5
    "000000000000b03f"    // margin 0.0625
    "0200"                // start column 2
    "0100");              // start row 1

// A refusal is reported with its reason but does not stop the calling test, which then goes on
// with the record as it stands.
LabelStockRecord fromTexts(const LabelStockTexts& texts) {
  LabelStockRecord record;
  QString error;
  EXPECT_TRUE(labelStockFromTexts(texts, record, error)) << error.toStdString();
  return record;
}

}  // namespace

TEST(LabelStockFile, SavesTheExactBytesAndLoadsTheTextsBack) {
  ProgramFolder folder;
  const LabelStockRecord record = fromTexts({"1", "3.5", "0.0625", "2", "1"});
  ASSERT_TRUE(SaveLabelFile(folder.filePath("stock.lbl"), record));
  // The bytes are compared as well as the texts, because a changed field order would still survive
  // a round trip if saving and loading changed together.
  EXPECT_EQ(folder.read("stock.lbl"), kStockBytes);

  ASSERT_TRUE(IsLabelFile(folder.filePath("stock.lbl")));
  LabelStockRecord loaded;
  ASSERT_TRUE(LoadLabelFile(folder.filePath("stock.lbl"), loaded));
  const LabelStockTexts texts = labelStockTexts(loaded);
  EXPECT_EQ(texts.height, "1");
  EXPECT_EQ(texts.width, "3.5");
  EXPECT_EQ(texts.margin, "0.0625");
  EXPECT_EQ(texts.startColumn, "2");
  EXPECT_EQ(texts.startRow, "1");
}

// The range is checked after rounding: 999.4 becomes 999 and passes, 999.5 becomes 1000 and is
// refused, and -0.4 becomes 0. Exponents are read too, or "1e9" would pass as 1.
TEST(LabelStockFile, StartColumnAndRowRoundHalfToEvenWithinZeroTo999) {
  struct Case {
    const char* typed;
    int stored;  // -1: refused
  };
  const Case cases[] = {
      {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"", 0}, {"999.4", 999}, {"-0.4", 0},
      {"40000", -1}, {"1000", -1}, {"999.5", -1}, {"-1", -1}, {"1e9", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (bool asRow : {false, true}) {
      LabelStockTexts texts{"1", "4", "0", "0", "0"};
      (asRow ? texts.startRow : texts.startColumn) = QString::fromLatin1(c.typed);
      LabelStockRecord record;
      record.StartRow = 77;  // must survive a refusal
      QString error;
      const bool ok = labelStockFromTexts(texts, record, error);
      if (c.stored < 0) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "Start column and start row must be from 0 to 999.");
        // When the column is the bad text, the row text "0" is good, yet 77 must stay: nothing is
        // stored until both have passed.
        EXPECT_EQ(record.StartRow, 77);
      } else {
        ASSERT_TRUE(ok);
        EXPECT_EQ(asRow ? record.StartRow : record.StartColumn, c.stored);
      }
    }
  }
}

// Leading blanks are skipped and reading stops at the first character that cannot belong to the
// number, so " 1.5in" gives 1.5 and "abc" gives 0. A negative margin is accepted at this stage;
// labelPageSize is where a margin of -1 is refused.
TEST(LabelStockFile, SizesAreReadByTheirLeadingNumber) {
  const LabelStockRecord record = fromTexts({" 1.5in", "abc", "-0.25", "0", "0"});
  EXPECT_EQ(record.LabelHeight, 1.5);
  EXPECT_EQ(record.LabelWidth, 0);
  EXPECT_EQ(record.MarginHeight, -0.25);
}

TEST(LabelStockFile, ChecksTheSignatureAndReadsShortFilesAsZeros) {
  ProgramFolder folder;
  // The signature alone makes a valid file. The fields it lacks must be set to zero, not left
  // alone, which is why StartRow begins at 9 below.
  folder.write("five.lbl", "LBL01");
  // Only the letter case of the signature differs here, so the comparison must be exact.
  folder.write("lower.lbl", QByteArray(kStockBytes).replace(0, 5, "lbl01"));
  folder.write("four.lbl", "LBL0");
  folder.write("empty.lbl", "");

  LabelStockRecord five;
  five.StartRow = 9;
  ASSERT_TRUE(LoadLabelFile(folder.filePath("five.lbl"), five));
  EXPECT_EQ(five.LabelHeight, 0);
  EXPECT_EQ(five.LabelWidth, 0);
  EXPECT_EQ(five.MarginHeight, 0);
  EXPECT_EQ(five.StartColumn, 0);
  EXPECT_EQ(five.StartRow, 0);

  for (const char* name : {"lower.lbl", "four.lbl", "empty.lbl", "missing.lbl"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsLabelFile(folder.filePath(name)));
    LabelStockRecord untouched;
    untouched.StartColumn = 5;
    EXPECT_FALSE(LoadLabelFile(folder.filePath(name), untouched));
    EXPECT_EQ(untouched.StartColumn, 5);
  }
  EXPECT_EQ(labelNotValidMessage("/tmp/lower.lbl"), "The file /tmp/lower.lbl is not a valid Label Template.");
}

// Saving does not cut the file: of 40 old bytes the last 7 remain after the 33 new ones. A file of
// 3 bytes grows to 33, and its old content need not be a valid stock.
TEST(LabelStockFile, SavingOverAFileReplacesItsFirst33Bytes) {
  ProgramFolder folder;
  folder.write("old.lbl", QByteArray(40, 'x'));
  ASSERT_TRUE(SaveLabelFile(folder.filePath("old.lbl"), fromTexts({"1", "3.5", "0.0625", "2", "1"})));
  EXPECT_EQ(folder.read("old.lbl"), kStockBytes + "xxxxxxx");

  folder.write("short.lbl", "abc");
  ASSERT_TRUE(SaveLabelFile(folder.filePath("short.lbl"), fromTexts({"1", "3.5", "0.0625", "2", "1"})));
  EXPECT_EQ(folder.read("short.lbl"), kStockBytes);

  // The folder is not created on the way; the save simply fails.
  EXPECT_FALSE(SaveLabelFile(folder.filePath("no-such-folder/x.lbl"), LabelStockRecord{}));
}

// A stock that cannot be read (a failing disk, a file the user may not read) or locked while another
// user saves it is not written over: what follows its record would be lost. The reason is given.
TEST(LabelStockFile, AStockThatCannotBeReadOrLockedIsNotWrittenOver) {
  ProgramFolder folder;
  const QByteArray before = kStockBytes + "notes kept after the record";
  const QString path = folder.filePath("ADDRESS.LBL");
  for (const UnreadableFile::Cause cause : UnreadableFile::causes()) {
    SCOPED_TRACE(UnreadableFile::describe(cause));
    // The file is written afresh for each cause, so that damage done under one cannot show up
    // under the next.
    folder.write("ADDRESS.LBL", before);
    QString error;
    {
      // The inner scope ends the obstruction before the file is read back for comparison.
      const UnreadableFile unreadable(cause, path);
      EXPECT_FALSE(SaveLabelFile(path, fromTexts({"2", "4", "0.5", "1", "1"}), &error));
    }
    EXPECT_EQ(error, UnreadableFile::reason(cause));
    EXPECT_EQ(folder.read("ADDRESS.LBL"), before);
  }
  EXPECT_EQ(labelNotWrittenMessage("/home/a/ADDRESS.LBL", "Input/output error"),
            "Could not write file /home/a/ADDRESS.LBL.\nCannot save ADDRESS.LBL: Input/output error");
}

// A new stock saved in another folder is written there, even when the program folder holds a
// file of the same name.
TEST(LabelStockFile, ANewFileIsWrittenWhereItWasAskedFor) {
  ProgramFolder folder;
  folder.write("new.lbl", "keep");
  QTemporaryDir elsewhere;
  const QString path = elsewhere.filePath("new.lbl");
  ASSERT_TRUE(SaveLabelFile(path, fromTexts({"1", "3.5", "0.0625", "2", "1"})));
  EXPECT_EQ(folder.read("new.lbl"), "keep");
  LabelStockRecord loaded;
  ASSERT_TRUE(LoadLabelFile(path, loaded));
  EXPECT_EQ(loaded.LabelWidth, 3.5);
}

// The name starts after the last slash of either kind, so "a\b/c.lbl" gives "c.lbl" and a path
// ending in a slash gives an empty name.
TEST(LabelStockFile, FileNameFromPathSplitsAtEitherSlash) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/a/labels/big.lbl", "big.lbl"}, {"C:\\LABELS\\BIG.LBL", "BIG.LBL"}, {"big.lbl", "big.lbl"},
      {"", ""},                              {"/home/a/", ""},                    {"a\\b/c.lbl", "c.lbl"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(FileNameFromPath(path), name) << path;
}

TEST(LabelStockFile, DefaultLabelLivesInTheUsersOwnSettingsFile) {
  ProgramFolder folder;
  // This entry is a decoy: the default label must not be read from the program's own file, nor
  // written to it.
  folder.writeIni("[Bill Of Lading]\r\nDefaultLabel=/elsewhere/wrong.lbl\r\n");
  const QByteArray programIni = folder.read("KOLT.INI");
  QTemporaryDir config;
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

  EXPECT_EQ(defaultLabelSettingsFile(), config.path() + "/kolt/KOLT.INI");
  EXPECT_EQ(readDefaultLabel(), "");
  ASSERT_TRUE(writeDefaultLabel("/home/a/labels/big.lbl"));
  EXPECT_EQ(readDefaultLabel(), "/home/a/labels/big.lbl");
  EXPECT_EQ(folder.read("KOLT.INI"), programIni);

  // A relative XDG_CONFIG_HOME is no base directory: the home's .config is used.
  qputenv("XDG_CONFIG_HOME", "relative/dir");
  EXPECT_EQ(defaultLabelSettingsFile(), QDir::homePath() + "/.config/kolt/KOLT.INI");

  // qgetenv gives a null array for an unset variable and an empty one for a variable set to
  // nothing, so each is put back as it was.
  if (previous.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", previous);
  }
}

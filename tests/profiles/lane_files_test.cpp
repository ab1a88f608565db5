// The working lane file: bound normalisation, append/replace/delete with the range and overlap
// rules, the group texts, and rewrites that cannot complete.
#include "platform/program_state.h"
#include "profiles/lane_files.h"
#include "platform/save_failures.h"
#include "engine/settings_getters.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/unreadable_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using platform::FileOp;

namespace {

// A bound refused, with the forms a bound takes.
const QString kInvalidBound =
    "Invalid ZIP or Postal Code\n\nType a US ZIP Code of 5 digits from 01000 to 99499 or its first 3 digits, or a "
    "Canadian postal code (K1A 0B1) or its first 3 characters (K1A).";

// A lane list line: each bound column six wide (a US bound is five digits and a blank), one
// blank between the columns.
QString listLine(const QString& a, const QString& b, const QString& c, const QString& d) {
  // leftJustified pads but does not cut, so "12300" becomes "12300 " and "K1A0A0" stays as it is.
  // With the separating blank the columns start at 0, 7, 14 and 21.
  auto col = [](const QString& s) { return s.leftJustified(6, ' '); };
  // The discount texts are fixed zeros whatever the lane holds: the edits find a lane by its four
  // bounds, so these lines match lanes with other discounts too.
  return col(a) + ' ' + col(b) + ' ' + col(c) + ' ' + col(d) + " 00.00 00.00 00.00";
}

// Every test gets its own program folder and message recorder. The tests mix bare file names with
// names through the folder object, so they rely on that folder being the working directory.
class LaneFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Messages are recorded and acknowledged without a scripted answer; the tests look at them
    // afterwards through boxes.
    boxes.setAutoAcknowledge(true);
  }
  QList<LaneDiscountRecord> lanes() { return readLaneFile("TEMPLANE.DAT"); }

  ProgramFolder folder;
  ScriptedInteraction boxes;
};

}  // namespace

TEST_F(LaneFilesTest, NormalizeLaneZip) {
  struct Case {
    QString code;
    QString end;
    bool valid;
    QString result;
  };
  // A three-character code is widened by the end it stands for: "123" becomes 12300 as a low bound
  // and 12399 as a high one, "K1A" becomes K1A0A0 or K1A9Z9. A full code ignores the end and
  // merely loses its blank or hyphen and gains capitals.
  const Case cases[] = {
      {"123", "L", true, "12300"},     {"123", "H", true, "12399"},    {"K1A", "L", true, "K1A0A0"},
      {"K1A", "H", true, "K1A9Z9"},    {"k1a 0b1", "L", true, "K1A0B1"}, {"k1a-0b1", "H", true, "K1A0B1"},
      {"k1a0b1", "H", true, "K1A0B1"}, {"00999", "L", false, ""},     {"99500", "H", false, ""},
      {"01000", "L", true, "01000"},   {"99499", "H", true, "99499"}, {"1234", "L", false, ""},
      {"K1A0B", "L", false, ""},       {"K1", "L", false, ""},        {"1K1A0B1", "L", false, ""},
      {"KKA", "L", false, ""},         {"K1A0BB", "L", false, ""},    {"1234x", "L", false, ""},
      {"", "L", false, ""},
  };
  for (const Case& c : cases) {
    QString code = c.code;
    EXPECT_EQ(NormalizeLaneZip(code, c.end), c.valid) << c.code.toStdString();
    // The code is changed in place, so a refused one must come back exactly as typed, not half
    // normalised.
    EXPECT_EQ(code, c.valid ? c.result : c.code) << c.code.toStdString();
  }
}

TEST_F(LaneFilesTest, AppendingToAMissingWorkingFileCreatesOneRecord) {
  // Ten values after "single =" fill slots 1 to 10 and leave slot 0 at zero; a line of eleven
  // values starts at slot 0, as the in-place replace test uses it.
  folder.build("@lanes Expected.dat\nlane 12300 12399 K1A0A0 K1A9Z9\n"
               "single = 10 25 25 25 25 25 25 30 30 30\nsingle_amc = 95\n"
               "joint = 11 26 26 26 26 26 26 31 31 31\njoint_amc = 96\n");
  // EditedLane() is the one record shared by the edit calls. AppendLane takes the discounts from
  // it and the bounds from its argument, which is why the tests fill it before they append or
  // replace.
  LaneDiscountRecord& edited = EditedLane();
  edited.SingleLine = {0, 10, 25, 25, 25, 25, 25, 25, 30, 30, 30};
  edited.JointLine = {0, 11, 26, 26, 26, 26, 26, 26, 31, 31, 31};
  edited.SingleLineAMC = 95;
  edited.JointLineAMC = 96;
  edited.FromLow = "99999 ";  // old bounds left from an earlier edit are replaced
  // The files are compared byte for byte, so this text has to be replaced by the standard filler
  // on the way out.
  edited.Filler = "junk";
  EXPECT_TRUE(AppendLane({"12300", "12399", "K1A0A0", "K1A9Z9"}));
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), folder.read("Expected.dat"));
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST_F(LaneFilesTest, AppendRefusesOverlappingLanes) {
  struct Case {
    const char* stored;  // from-low from-high to-low to-high
    LaneBounds typed;
    bool added;
  };
  // Lanes conflict when both their origins and their destinations overlap. Bounds compare as text,
  // and a stored US bound has a trailing blank. In the second row the stored high "12300 " sorts
  // after the typed low "12300", so those ranges share a point and the lane is refused, unlike in
  // the first row.
  const Case cases[] = {
      // The stored bound "12300 " sorts after a typed "12300", so these ranges only touch.
      {"12300 12399 45600 45699", {"12000", "12300", "45600", "45699"}, true},
      {"12000 12300 45600 45699", {"12300", "12399", "45600", "45699"}, false},
      {"12300 12399 45600 45699", {"12350", "12450", "46000", "46099"}, true},   // origins only
      {"12300 12399 45600 45699", {"12000", "12299", "45600", "45699"}, true},   // destinations only
      {"12300 12399 45600 45699", {"12310", "12320", "45610", "45620"}, false},  // inside
      {"12300 12399 45600 45699", {"12000", "12999", "45000", "45999"}, false},  // around
      {"12300 12399 45600 45699", {"K1A0A0", "K1A9Z9", "45600", "45699"}, true},
      {"K1A0A0 K1A9Z9 45600 45699", {"K1A0B1", "K1A0B1", "45650", "45650"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    folder.build(QByteArray("@lanes TEMPLANE.DAT\nlane ") + c.stored + "\n");
    EXPECT_EQ(AppendLane(c.typed), c.added);
    // A lane record takes 160 bytes, so an added lane makes 320 and a refused one leaves the
    // single record.
    EXPECT_EQ(folder.read("TEMPLANE.DAT").size(), c.added ? 320 : 160);
  }
  // An overlap is reported by the false result alone; showing it to the user is left to the
  // caller.
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST_F(LaneFilesTest, ImproperOrEmptyRangesAreRefusedWithAMessage) {
  struct Case {
    LaneBounds typed;
    QString text;
    QString title;
  };
  // An empty bound is refused as an invalid code before the order of the range is looked at, so
  // four empty bounds give the ZIP code message and not the range message.
  const Case cases[] = {
      {{"12399", "12300", "45600", "45699"}, "Invalid FROM zips.  Not a proper range.", "Zip Error"},
      {{"12300", "12399", "45699", "45600"}, "Invalid TO zips.  Not a proper range.", "Zip Error"},
      {{"", "", "", ""}, kInvalidBound, "ZIP Code Error"},
      {{"12300", "12399", "", "45699"}, kInvalidBound, "ZIP Code Error"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_FALSE(AppendLane(c.typed));
    // There is no working file here, so the old lane could not be found either; the same message
    // from both calls shows that the typed bounds are checked first.
    EXPECT_FALSE(ReplaceLane(c.typed, listLine("30000", "30099", "40000", "40099")));
    ASSERT_EQ(boxes.messages().size(), 2);
    EXPECT_EQ(boxes.messages()[0].text, c.text);
    EXPECT_EQ(boxes.messages()[0].title, c.title);
    EXPECT_EQ(boxes.messages()[1].text, c.text);
  }
  EXPECT_FALSE(folder.exists("TEMPLANE.DAT"));
}

TEST_F(LaneFilesTest, ReplaceWithUntouchedBoundsRewritesTheLaneWhereItStands) {
  folder.build("@lanes TEMPLANE.DAT\n"
               "lane 12300 12399 45600 45699\nsingle = 4 1 2 3 4 5 6 7 8 9 10\n"
               "lane K1A0A0 K1A9Z9 45000 45999\nmc = 5\n");
  const QByteArray before = folder.read("TEMPLANE.DAT");
  LaneDiscountRecord& edited = EditedLane();
  // Slot 0 gets 77 so that the check below can tell a kept slot from a copied one: the file must
  // still hold 4 there.
  edited.SingleLine = {77, 20, 20, 20, 20, 20, 20, 20, 30, 30, 30};
  edited.JointLine = edited.SingleLine;
  edited.SingleLineAMC = 90;
  edited.JointLineAMC = 91;

  // The edit window puts the columns, as cut, into its boxes; not leaving them keeps them so.
  const QString line = listLine("12300", "12399", "45600", "45699");
  // The columns are cut six wide, trailing blank included. Bounds equal to those of the list line
  // are what makes ReplaceLane choose the rewrite in place instead of the rebuild.
  const LaneBounds untouched = laneBoundsOfListLine(line);
  EXPECT_EQ(untouched.FromLow, "12300 ");
  EXPECT_TRUE(ReplaceLane(untouched, line));

  const QList<LaneDiscountRecord> after = lanes();
  ASSERT_EQ(after.size(), 2);
  EXPECT_EQ(after[0].FromLow, "12300 ");
  EXPECT_EQ(after[0].SingleLine[0], 4);  // slot 0 stays as stored
  EXPECT_EQ(after[0].SingleLine[1], 20);
  EXPECT_EQ(after[0].JointLine[10], 30);
  EXPECT_EQ(after[0].SingleLineAMC, 90);
  EXPECT_EQ(after[0].JointLineAMC, 91);
  // The second record starts at byte 160; it has to stay byte for byte the same, and the file must
  // not grow.
  EXPECT_EQ(folder.read("TEMPLANE.DAT").mid(160), before.mid(160));
  // The rewrite in place goes without the scratch file that a rebuild leaves behind.
  EXPECT_FALSE(folder.exists("LANEDELE.DAT"));
}

TEST_F(LaneFilesTest, ReplaceWithTypedBoundsRebuildsTheFileWithTheLaneLast) {
  folder.build("@lanes TEMPLANE.DAT\n"
               "lane 12300 12399 45600 45699\nmc = 10\n"
               "lane K1A0A0 K1A9Z9 45000 45999\nmc = 5\n"
               "lane 60000 60999 70000 70999\nmc = 6\n");
  EditedLane().SingleLine[1] = 15;
  // Leaving a US box trims it to five characters: the same bounds now count as changed.
  EXPECT_TRUE(ReplaceLane({"12300", "12399", "45600", "45699"}, listLine("12300", "12399", "45600", "45699")));

  const QList<LaneDiscountRecord> after = lanes();
  ASSERT_EQ(after.size(), 3);
  // A rebuild copies the other lanes in their old order and puts the edited one at the end, so the
  // lane that stood first is now third.
  EXPECT_EQ(after[0].FromLow, "K1A0A0");
  EXPECT_EQ(after[1].FromLow, "60000 ");
  EXPECT_EQ(after[2].FromLow, "12300 ");
  EXPECT_EQ(after[2].SingleLine[1], 15);
  EXPECT_EQ(after[2].Filler, kLaneFiller);
  // The new file is put together in LANEDELE.DAT, which stays after a rebuild with the same bytes
  // as the working file.
  EXPECT_EQ(folder.read("LANEDELE.DAT"), folder.read("TEMPLANE.DAT"));

  // New bounds that overlap another lane: nothing changes.
  const QByteArray before = folder.read("TEMPLANE.DAT");
  // The lane at 60000 would move to 12300-12399 / 45650-45660, which lies inside the lane now
  // stored last. The next call tries the reverse, 60500-60599 / 70500-70599 inside the lane at
  // 60000. Both must fail before the file is touched.
  EXPECT_FALSE(ReplaceLane({"12300", "12399", "45650", "45660"}, listLine("60000", "60999", "70000", "70999")));
  EXPECT_FALSE(ReplaceLane({"60500", "60599", "70500", "70599"}, listLine("12300", "12399", "45600", "45699")));
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), before);
  // Moving a lane over its own old range is no conflict.
  EXPECT_TRUE(ReplaceLane({"60000", "60499", "70000", "70999"}, listLine("60000", "60999", "70000", "70999")));
  // The replaced lane is left out of the overlap check; otherwise 60000-60499 would conflict with
  // its own old range 60000-60999. Three lanes before and after show that the old one was dropped.
  EXPECT_EQ(lanes().size(), 3);
}

TEST_F(LaneFilesTest, DeleteDropsEveryLaneWithTheSelectedBounds) {
  folder.build("@lanes TEMPLANE.DAT\n"
               "lane 12300 12399 45600 45699\n"
               "lane K1A0A0 K1A9Z9 45000 45999\n"
               "lane 12300 12399 45600 45699\n");
  // Lanes have no identity beyond their bounds, so both copies of 12300-12399 go with one call.
  DeleteLane(listLine("12300", "12399", "45600", "45699"));
  QList<LaneDiscountRecord> after = lanes();
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(after[0].FromLow, "K1A0A0");

  DeleteLane(listLine("K1A0A0", "K1A9Z9", "45000", "45999"));
  // Deleting the last lane leaves a working file of zero bytes, not a missing one.
  EXPECT_TRUE(folder.exists("TEMPLANE.DAT"));
  EXPECT_EQ(folder.read("TEMPLANE.DAT").size(), 0);
  EXPECT_FALSE(folder.exists("LANEDELE.DAT"));
}

TEST_F(LaneFilesTest, RewritesThatCannotCompleteLeaveTheWorkingFileIntact) {
  folder.build("@lanes TEMPLANE.DAT\nlane 12300 12399 45600 45699\nlane 60000 60999 70000 70999\n");
  const QByteArray before = folder.read("TEMPLANE.DAT");
  // A folder under the scratch file's name stands in the way of the rewrite, for the delete as
  // well as for the rebuild.
  ASSERT_TRUE(QDir(folder.path()).mkdir("LANEDELE.DAT"));

  DeleteLane(listLine("12300", "12399", "45600", "45699"));
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), before);
  // The high bound changes from 12399 to 12349, which sends this edit through the rebuild; with
  // untouched bounds it would not need the scratch file.
  EXPECT_FALSE(ReplaceLane({"12300", "12349", "45600", "45699"}, listLine("12300", "12399", "45600", "45699")));
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), before);
}

// Each lane edit on a disk that fails at any step: TEMPLANE.DAT keeps its bytes (a missing one
// stays missing), no temporary file is left, the edit answers false with writeFailed set (so that
// the lane window does not call it a conflict), and the user is told once.
TEST_F(LaneFilesTest, AnEditThatCannotBeWrittenLeavesTheWorkingFileAndSaysWhy) {
  folder.build("@lanes Two.dat\nlane 12300 12399 45600 45699\nlane 60000 60999 70000 70999\n");
  const QByteArray two = folder.read("Two.dat");
  // The check below lists every file in the folder, so the file used to produce the bytes must not
  // stay there.
  QFile::remove(folder.filePath("Two.dat"));
  const QString first = listLine("12300", "12399", "45600", "45699");
  struct Case {
    const char* name;
    bool existed;
    // The flag is the edit's writeFailed output. DeleteLane has no such argument, so its row sets
    // the flag itself to pass the shared check; for a delete it is the false result that counts.
    std::function<bool(bool*)> edit;
  } cases[] = {
      {"append", true, [](bool* failed) { return AppendLane({"30000", "30999", "40000", "40999"}, failed); }},
      {"first append", false, [](bool* failed) { return AppendLane({"30000", "30999", "40000", "40999"}, failed); }},
      {"edit in place", true, [&](bool* failed) { return ReplaceLane(laneBoundsOfListLine(first), first, failed); }},
      {"edit of the bounds", true, [&](bool* failed) { return ReplaceLane({"12300", "12349", "45600", "45699"}, first, failed); }},
      {"delete", true, [&](bool* failed) { *failed = true; return DeleteLane(first); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool result = true;
    bool writeFailed = false;
    sweepFileFaults(
        {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename},
        [&] {
          // This preparation gives each simulated fault the same start. A working file or scratch
          // file left by the run before would otherwise decide the outcome, above all for "first
          // append", which needs TEMPLANE.DAT to be missing.
          QFile::remove(folder.filePath("TEMPLANE.DAT"));
          QFile::remove(folder.filePath("LANEDELE.DAT"));
          if (c.existed) folder.write("TEMPLANE.DAT", two);
          boxes.clear();
        },
        [&] {
          // Cleared before each run, because a true left by the previous fault would hide an edit
          // that forgot to set it.
          writeFailed = false;
          result = c.edit(&writeFailed);
        },
        [&](const FileFault& fault) {
          EXPECT_FALSE(result);
          EXPECT_TRUE(writeFailed);
          EXPECT_EQ(folder.exists("TEMPLANE.DAT"), c.existed);
          if (c.existed) { EXPECT_EQ(folder.read("TEMPLANE.DAT"), two); }
          QStringList files = allFilesIn(folder.path());
          files.removeAll("LANEDELE.DAT");  // the rebuild's scratch file stays, as after every rebuild
          EXPECT_EQ(files, c.existed ? QStringList{"TEMPLANE.DAT"} : QStringList());
          // The list is compared as a whole, so a second message for the same failure would fail
          // the test just as a missing one would.
          EXPECT_EQ(boxes.messageTexts(), QStringList{QStringLiteral("Cannot save TEMPLANE.DAT: %1").arg(fault.reason)});
        });
  }
}

// A lane edit that cannot read the working file (a failing disk, a file the user may not read) or
// cannot have its lock while another program saves writes nothing: TEMPLANE.DAT keeps its lanes
// and the user is told why, never told of a conflict.
TEST_F(LaneFilesTest, AnEditThatCannotReadOrLockTheWorkingFileWritesNothing) {
  folder.build("@lanes TEMPLANE.DAT\nlane 12300 12399 45600 45699\nlane 60000 60999 70000 70999\n");
  const QByteArray two = folder.read("TEMPLANE.DAT");
  const QString first = listLine("12300", "12399", "45600", "45699");
  const struct {
    const char* name;
    std::function<bool(bool*)> edit;
  } edits[] = {
      {"append", [](bool* failed) { return AppendLane({"30000", "30999", "40000", "40999"}, failed); }},
      {"edit in place", [&](bool* failed) { return ReplaceLane(laneBoundsOfListLine(first), first, failed); }},
      {"edit of the bounds", [&](bool* failed) { return ReplaceLane({"12300", "12349", "45600", "45699"}, first, failed); }},
      {"delete", [&](bool* failed) { *failed = true; return DeleteLane(first); }},
  };
  for (const UnreadableFile::Cause cause : UnreadableFile::causes()) {
    // Each cause is tried with each edit, except that the wait for another program's lock is tried
    // with the first edit alone.
    for (const auto& edit : edits) {
      SCOPED_TRACE(testing::Message() << UnreadableFile::describe(cause) << ", " << edit.name);
      boxes.clear();
      // A failed save is reported once per user action. Without ending the action here, the second
      // edit's failure on the same file would add no message and the check on the texts would
      // fail.
      platform::endUserAction();
      bool writeFailed = false;
      {
        // The obstacle lasts as long as this object. The inner block ends it before the file is
        // read back below, which could not be done while it is in force.
        const UnreadableFile unreadable(cause, folder.filePath("TEMPLANE.DAT"));
        EXPECT_FALSE(edit.edit(&writeFailed));
      }
      EXPECT_TRUE(writeFailed);
      EXPECT_EQ(folder.read("TEMPLANE.DAT"), two);
      EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save TEMPLANE.DAT: " + UnreadableFile::reason(cause)});
      // Waiting out the other program once is enough.
      if (cause == UnreadableFile::Cause::AnotherProgramSaving) break;
    }
  }
}

TEST_F(LaneFilesTest, APartialRecordAtTheEndIsNotReadAndIsDroppedByTheNextWrite) {
  folder.build("@lanes TEMPLANE.DAT\nlane 12300 12399 45600 45699\nlane 60000 60999 70000 70999\n");
  const QByteArray whole = folder.read("TEMPLANE.DAT");
  // The cut-off tail would overlap the new lane if it were read as a record.
  folder.write("TEMPLANE.DAT", whole + QByteArray("30000 30999 40000 40999 ").leftJustified(80, '\0'));
  // The file is 2 x 160 + 80 = 400 bytes long, which holds two whole records; the 80 bytes left
  // over do not count as a lane.
  EXPECT_EQ(lanes().size(), 2);
  EXPECT_TRUE(AppendLane({"30000", "30999", "40000", "40999"}));
  const QByteArray after = folder.read("TEMPLANE.DAT");
  // Three records of 160 bytes: the new lane starts at byte 320, where the cut-off tail stood, and
  // not after it at 400. Otherwise every later record would be read out of step.
  ASSERT_EQ(after.size(), 480);
  EXPECT_EQ(after.left(320), whole);
  EXPECT_EQ(after.mid(320, 6), "30000 ");
}

TEST_F(LaneFilesTest, AFullFileTakesNoMoreLanesButEveryLaneCanStillBeRewritten) {
  QByteArray content;
  // Each lane has a single origin, from 10000 upwards, and all share one destination range. The
  // origins differ, so the lanes do not overlap one another.
  for (int i = 0; i < kMaxLanes; ++i) {
    LaneDiscountRecord lane = newLaneRecord();
    lane.FromLow = lane.FromHigh = QByteArray::number(10000 + i);
    lane.ToLow = "45600";
    lane.ToHigh = "45699";
    content.append(encodeLaneRecord(lane));
  }
  folder.write("TEMPLANE.DAT", content);
  // Origin 50000 lies above the last stored origin, 42766, so no overlap can be the reason for the
  // refusal; the number of lanes is.
  EXPECT_FALSE(AppendLane({"50000", "50099", "45600", "45699"}));
  EXPECT_EQ(folder.read("TEMPLANE.DAT").size(), qsizetype(kMaxLanes) * 160);

  EditedLane().SingleLine[1] = 12;
  // The last origin is 10000 + kMaxLanes - 1 = 42766, so this line holds for a limit of 32767 and
  // has to change with kMaxLanes.
  const QString last = listLine("42766", "42766", "45600", "45699");
  EXPECT_TRUE(ReplaceLane(laneBoundsOfListLine(last), last));
  EXPECT_EQ(lanes().last().SingleLine[1], 12);
}

TEST_F(LaneFilesTest, GroupTexts) {
  struct Case {
    bool direct;
    const char* body;  // lane body lines
    QString mc, ltl, tl, amc;
  };
  // MC is slot 1, LTL slots 2 to 7, TL slots 8 to 10. A group with one value shows it, a group of
  // zeros shows nothing, and differing values show VAR: 25 25 25 26 25 25 gives " VAR". With
  // direct points the joint line joins the comparison, so MC 10 against 11 is VAR as well.
  const Case cases[] = {
      {false, "mc = 10\nltl = 25\ntl = 5\namc = 95", "10.00", "25.00", "05.00", "95.00"},
      {false, "", "", "", "", ""},
      {false, "single = 10 25 25 25 26 25 25 30 30 31\nsingle_amc = 150", "10.00", " VAR", " VAR", "150.00"},
      // Joint-line values count only while direct points are in use.
      {false, "mc = 10\nltl = 25\njoint = 11 26 26 26 26 26 26 0 0 0\njoint_amc = 3\nsingle_amc = 4",
       "10.00", "25.00", "", "04.00"},
      {true, "mc = 10\nltl = 25\njoint = 11 26 26 26 26 26 26 0 0 0\njoint_amc = 3\nsingle_amc = 4",
       "VAR", " VAR", "", "VAR"},
      {true, "mc = 10\nltl = 25\ntl = 30\namc = 95", "10.00", "25.00", "30.00", "95.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Whether direct points are in use is remembered from one call to the next, so the state is
    // reset before each row's settings file is written.
    platform::resetProgramState();
    folder.writeIni(c.direct ? "[Rating]\nDirect Points File=VARNELDP.DAT\n" : "");
    // The file exists in every row, so the setting alone decides whether direct points are in use.
    folder.write("VARNELDP.DAT", "x");
    folder.build(QByteArray("@lanes One.lan\nlane 12300 12399 45600 45699\n") + c.body + "\n");
    const LaneGroups g = LaneGroupTexts(readLaneFile("One.lan").value(0));
    EXPECT_EQ(g.MC, c.mc);
    EXPECT_EQ(g.LTL, c.ltl);
    EXPECT_EQ(g.TL, c.tl);
    EXPECT_EQ(g.AMC, c.amc);
  }
}

TEST_F(LaneFilesTest, LaneListLines) {
  folder.build("@lanes TEMPLANE.DAT\n"
               "lane 12300 12399 45600 45699\nsingle = 10 25 25 25 25 25 25 30 31 30\n"
               "lane K1A0A0 K1A9Z9 K2B0A0 K2B9Z9\n"
               "lane 50000 50099 60000 60099\njoint = 1 0 0 0 0 0 0 0 0 0\n");
  // The list prints a zero group as 00.00, where the edit boxes stay empty. TL 30 31 30 differs
  // within the group and prints as VAR, padded to the five places of a number so that the columns
  // stay aligned.
  EXPECT_EQ(LoadLaneList(), (QStringList{"12300  12399  45600  45699  10.00 25.00  VAR ",
                                         "K1A0A0 K1A9Z9 K2B0A0 K2B9Z9 00.00 00.00 00.00",
                                         // Joint-line values count only with direct points.
                                         "50000  50099  60000  60099  00.00 00.00 00.00"}));
  folder.writeIni("[Rating]\nDirect Points File=VARNELDP.DAT\n");
  folder.write("VARNELDP.DAT", "x");
  platform::resetProgramState();
  // The third lane has 0 in the single line and 1 in the joint line for MC. With direct points
  // these are compared and differ, so the column turns from 00.00 into VAR.
  EXPECT_EQ(LoadLaneList().value(2), "50000  50099  60000  60099   VAR  00.00 00.00");
  QFile::remove("TEMPLANE.DAT");
  EXPECT_TRUE(LoadLaneList().isEmpty());
}

TEST_F(LaneFilesTest, EditAndAddSetUpTheEditedLane) {
  folder.build("@lanes TEMPLANE.DAT\n"
               "lane 12300 12399 45600 45699\nmc = 10\nltl = 25\ntl = 30\namc = 95\n"
               "lane 50000 50099 60000 60099\n");
  const QStringList lines = LoadLaneList();
  LaneBounds bounds;
  LaneGroups groups;
  // EditLane finds the stored record by the bounds in the list line and loads it into the shared
  // edited lane, besides filling the two outputs.
  ASSERT_TRUE(EditLane(lines[0], bounds, groups));
  // The bound columns as cut, trailing blank included, so that an untouched Save finds the lane.
  EXPECT_EQ(bounds.FromLow, "12300 ");
  EXPECT_EQ(bounds.ToHigh, "45699 ");
  EXPECT_EQ(groups.MC, "10.00");
  EXPECT_EQ(groups.AMC, "95.00");
  EXPECT_EQ(EditedLane().SingleLine[8], 30);

  // A lane of all zeros lists "00.00" but shows empty boxes.
  ASSERT_TRUE(EditLane(lines[1], bounds, groups));
  EXPECT_EQ(groups.MC, "");
  EXPECT_EQ(groups.LTL, "");

  // The first lane is loaded again so that the failed call below has something to spoil: a line
  // that matches no lane must leave MC at 10.
  ASSERT_TRUE(EditLane(lines[0], bounds, groups));
  EXPECT_FALSE(EditLane("99999  99999  99999  99999  00.00 00.00 00.00", bounds, groups));
  EXPECT_EQ(EditedLane().SingleLine[1], 10);

  // Add clears the values but keeps the old bounds; the append puts the typed ones in.
  AddLane();
  // The comparison covers all eleven slots, so slot 0 is cleared along with the discounts.
  EXPECT_EQ(EditedLane().SingleLine, (std::array<int32_t, 11>{}));
  EXPECT_EQ(EditedLane().SingleLineAMC, 0);
  EXPECT_EQ(EditedLane().FromLow, "12300 ");
  ASSERT_TRUE(AppendLane({"70000", "70099", "45600", "45699"}));
  EXPECT_EQ(lanes().last().FromLow, "70000 ");
}

TEST_F(LaneFilesTest, GroupValuesSetSingleAndJointLineAlike) {
  SetLaneDiscountGroup("MC", 12);
  SetLaneDiscountGroup("LTL", 40);
  SetLaneDiscountGroup("TL", 45);
  SetLaneDiscountGroup("AMC", 150);
  SetLaneDiscountGroup("mc", 99);  // names are exact
  // Slot 0 belongs to no group and stays at zero. MC remains 12, which shows that the lower-case
  // "mc" changed nothing.
  const std::array<int32_t, 11> expected{0, 12, 40, 40, 40, 40, 40, 40, 45, 45, 45};
  EXPECT_EQ(EditedLane().SingleLine, expected);
  EXPECT_EQ(EditedLane().JointLine, expected);
  EXPECT_EQ(EditedLane().SingleLineAMC, 150);
  EXPECT_EQ(EditedLane().JointLineAMC, 150);
}

TEST_F(LaneFilesTest, AdvancedLaneGridFillAndStore) {
  LaneDiscountRecord& lane = EditedLane();
  // Box i of the grid stands for slot i + 1, so box 0 shows the 5 of slot 1 and box 9 the 99 of
  // slot 10. Slot 0 has no box; its 7 and 8 differ so that the checks can tell whether storing
  // touches them.
  lane.SingleLine = {7, 5, 25, 0, 0, 0, 0, 0, 0, 0, 99};
  lane.JointLine = {8, 6, 26, 0, 0, 0, 0, 0, 0, 0, 1};
  lane.SingleLineAMC = 1500;
  lane.JointLineAMC = 3;

  // Without direct points the joint line column is neither shown nor stored from.
  AdvancedLaneTexts texts = FillAdvancedLaneForm();
  EXPECT_FALSE(texts.jointLineShown);
  EXPECT_EQ(texts.SingleLine[0], "05.00");
  EXPECT_EQ(texts.SingleLine[2], "");
  EXPECT_EQ(texts.SingleLine[9], "99.00");
  EXPECT_EQ(texts.JointLine[0], "");
  EXPECT_EQ(texts.SingleLineAMC, "1500.00");

  // Two decimals in every box: 25.50 -> 26, 24.50 -> 24 (halves to even), 7.25 -> 7.
  texts.SingleLine[1] = "25.50";
  texts.SingleLine[2] = "24.50";
  texts.SingleLine[3] = "7.25";
  texts.SingleLine[4] = "25.00";
  texts.JointLine[1] = "88.00";
  const LaneGroups groups = StoreAdvancedLaneForm(texts);
  EXPECT_EQ(lane.SingleLine, (std::array<int32_t, 11>{7, 5, 26, 24, 7, 25, 0, 0, 0, 0, 99}));
  // With the joint column hidden, the single line's values are stored in both lines: slot 1 goes
  // from 6 to 5, and the 88.00 put into the hidden box is ignored. Slot 0 keeps its own 8.
  EXPECT_EQ(lane.JointLine, (std::array<int32_t, 11>{8, 5, 26, 24, 7, 25, 0, 0, 0, 0, 99}));
  EXPECT_EQ(lane.SingleLineAMC, 1500);
  EXPECT_EQ(lane.JointLineAMC, 1500);
  EXPECT_EQ(groups.MC, "05.00");
  // Slots 2 to 7 now hold 26, 24, 7, 25, 0 and 0, so the returned LTL text is VAR. The texts come
  // from the stored whole numbers, not from what was typed.
  EXPECT_EQ(groups.LTL, " VAR");
  EXPECT_EQ(groups.AMC, "1500.00");

  // A new run that finds the direct points file, on the lane as it stood.
  folder.writeIni("[Rating]\nDirect Points File=VARNELDP.DAT\n");
  folder.write("VARNELDP.DAT", "x");
  // This has to be a copy, because lane refers to the program's own record, whose values are not
  // counted on to survive the reset; they are put back through the same reference.
  const LaneDiscountRecord edited = lane;
  platform::resetProgramState();
  lane = edited;
  lane.JointLine[2] = 30;
  texts = FillAdvancedLaneForm();
  EXPECT_TRUE(texts.jointLineShown);
  EXPECT_EQ(texts.JointLine[1], "30.00");
  texts.JointLine[1] = "31.00";
  // An emptied box stores zero; it does not keep the 1500 from before.
  texts.JointLineAMC = "";
  StoreAdvancedLaneForm(texts);
  // With the joint column shown, the two lines are stored apart: the single line keeps 26 while
  // the joint line takes 31.
  EXPECT_EQ(lane.SingleLine[2], 26);
  EXPECT_EQ(lane.JointLine[2], 31);
  EXPECT_EQ(lane.JointLineAMC, 0);
}

// The profile control file follows the profile list: positions moved by an add or a delete, every
// other byte kept, and a change that cannot carry the file along not made at all.
#include "platform/program_state.h"
#include "profiles/profile_control_file.h"

#include "platform/file_ops.h"
#include "platform/files_together.h"
#include "platform/save_failures.h"
#include "platform/settings.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_store.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/unreadable_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileOp;

namespace {

const QStringList kBefore{"-Default-", "Harbor Supply Co", "Lone Star Fixtures", "Prairie Feed & Grain"};
const QStringList kAdded{"-Default-", "Harbor Supply Co", "Lone Star Fixtures", "Newco Test Profile",
                         "Prairie Feed & Grain"};
const QStringList kDeleted{"-Default-", "Lone Star Fixtures", "Prairie Feed & Grain"};

}  // namespace

TEST(ProfileControlFile, PositionsFollowTheirProfilesAndEveryOtherByteStays) {
  struct Case {
    const char* what;
    QByteArray line;
    QStringList after;
    QByteArray moved;
  };
  const Case cases[] = {
      {"a later profile moves up one", "75000759996000060999   3\r\n", kAdded, "75000759996000060999   4\r\n"},
      {"an earlier one stays", "10000109993000030999   1\r\n", kAdded, "10000109993000030999   1\r\n"},
      {"the default stays", "20000299993000030999   0\r\n", kDeleted, "20000299993000030999   0\r\n"},
      {"a deleted profile's line names the default", "10000109993000030999   1\r\n", kDeleted,
       "10000109993000030999   0\r\n"},
      {"a later one moves down", "75000759996000060999   3\r\n", kDeleted, "75000759996000060999   2\r\n"},
      {"left-aligned, with columns past 24", "750007599960000609993   ; Dallas\r\n", kAdded,
       "750007599960000609994   ; Dallas\r\n"},
      {"blanks around it", "75000759996000060999 3  x\n", kAdded, "75000759996000060999 4  x\n"},
      {"a line ending in the field", "75000759996000060999 3", kAdded, "75000759996000060999 4"},
      {"a position the list does not have", "75000759996000060999  12\r\n", kAdded, "75000759996000060999  12\r\n"},
      {"no number", "75000759996000060999 abc\r\n", kAdded, "75000759996000060999 abc\r\n"},
      {"a short line", "7500075999\r\n", kAdded, "7500075999\r\n"},
      {"a blank line", "\r\n", kAdded, "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray moved;
    QString error;
    EXPECT_TRUE(moveProfilePositions(c.line, kBefore, c.after, moved, error));
    EXPECT_EQ(moved, c.moved);
  }

  // Into two digits and back: the number keeps its side and the field its width.
  QStringList many{"-Default-"};
  for (int i = 1; i <= 10; ++i) many << QString("Profile %1").arg(i, 2, 10, QChar('0'));
  QStringList oneMore = many;
  oneMore.insert(1, "Aaron Supply");
  QByteArray moved;
  QString error;
  ASSERT_TRUE(moveProfilePositions("750007599960000609999   |\n75000759996000060999   9\n", many, oneMore, moved, error));
  EXPECT_EQ(moved, "7500075999600006099910  |\n75000759996000060999  10\n");
  QByteArray back;
  ASSERT_TRUE(moveProfilePositions(moved, oneMore, many, back, error));
  EXPECT_EQ(back, "750007599960000609999   |\n75000759996000060999   9\n");

  // A position that cannot be written in four columns: nothing is moved.
  QStringList huge{"-Default-"};
  for (int i = 1; i <= 10'000; ++i) huge << QString("P%1").arg(i, 5, 10, QChar('0'));
  QStringList hugeAdded = huge;
  hugeAdded.insert(1, "A");
  EXPECT_FALSE(moveProfilePositions("750007599960000609999999|\n", huge, hugeAdded, moved, error));
  EXPECT_EQ(error, "position 10000 does not fit in columns 21 to 24");
}

class ProfileControlChangeTest : public ::testing::Test {
protected:
  void SetUp() override {
    boxes.setAutoAcknowledge(true);
    folder.writeIni("[Rating]\r\nProfile Control File=PROFCTL.TXT\r\n");
    folder.build("@profiles Profiles.dat\nprofile -Default-\nprofile \"Harbor Supply Co\"\n"
                 "profile \"Prairie Feed & Grain\"\nprofile \"Lone Star Fixtures\"\n");
    profiles = folder.read("Profiles.dat");
    folder.write("PROFCTL.TXT", control);
  }

  static int32_t add(const QByteArray& name) {
    ProfileRecord record = newProfileRecord(name);
    return ProfileHandler(kProfileAdd, record);
  }
  static int32_t remove(const QByteArray& name) {
    ProfileRecord record = newProfileRecord(name);
    return ProfileHandler(kProfileDelete, record);
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
  QByteArray profiles;
  const QByteArray control = "10000109993000030999   1\r\n75000759996000060999   3\r\n75000759990000099999   2\r\n";
};

TEST_F(ProfileControlChangeTest, AnAddAndADeleteCarryTheFileAlong) {
  ASSERT_GT(add("Newco Test Profile"), 0);
  EXPECT_EQ(folder.read("PROFCTL.TXT"), "10000109993000030999   1\r\n75000759996000060999   4\r\n75000759990000099999   2\r\n");
  ASSERT_GT(remove("Harbor Supply Co"), 0);
  EXPECT_EQ(folder.read("PROFCTL.TXT"), "10000109993000030999   0\r\n75000759996000060999   3\r\n75000759990000099999   1\r\n");
  // A name already stored, or not there to delete: neither file changes.
  const QByteArray before = folder.read("Profiles.dat");
  EXPECT_EQ(add("Newco Test Profile"), 0);
  EXPECT_EQ(remove("Gone Co"), 0);
  EXPECT_EQ(folder.read("Profiles.dat"), before);
  EXPECT_EQ(folder.read("PROFCTL.TXT"), "10000109993000030999   0\r\n75000759996000060999   3\r\n75000759990000099999   1\r\n");

  // Without a control file (none set, or none there) the profiles change as ever.
  platform::writeSetting("Rating", "Profile Control File", "NONE");
  EXPECT_GT(add("Birch Mills"), 0);
  platform::writeSetting("Rating", "Profile Control File", "GONE.TXT");
  EXPECT_GT(add("Quarry Lane"), 0);
  EXPECT_FALSE(folder.exists("GONE.TXT"));
}

// A control file that cannot be read or locked, or written at any step, or a profile file that
// cannot be written after it: the profile is not added or deleted, both files keep their bytes, and
// the user is told which file could not be saved.
TEST_F(ProfileControlChangeTest, AChangeTheFileCannotFollowIsNotMade) {
  const struct {
    const char* name;
    std::function<int32_t()> change;
    QByteArray moved;
  } changes[] = {
      {"add", [] { return add("Newco Test Profile"); },
       "10000109993000030999   1\r\n75000759996000060999   4\r\n75000759990000099999   2\r\n"},
      {"delete", [] { return remove("Harbor Supply Co"); },
       "10000109993000030999   0\r\n75000759996000060999   2\r\n75000759990000099999   1\r\n"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    int32_t result = 0;
    sweepFileFaults(
        {FileOp::Read, FileOp::Write, FileOp::Rename},
        [&] {
          folder.write("Profiles.dat", profiles);
          folder.write("PROFCTL.TXT", control);
          platform::resetProgramState();
          boxes.clear();
        },
        [&] { result = c.change(); },
        [&](const FileFault& fault) {
          // A read the change does not rest on (the names the editor had loaded) may fail without
          // harm: then both files change together.
          if (result > 0) {
            EXPECT_NE(folder.read("Profiles.dat"), profiles);
            EXPECT_EQ(folder.read("PROFCTL.TXT"), c.moved);
            return;
          }
          EXPECT_EQ(result, kProfileWriteFailed);
          EXPECT_EQ(folder.read("Profiles.dat"), profiles);
          EXPECT_EQ(folder.read("PROFCTL.TXT"), control);
          ASSERT_EQ(boxes.messages().size(), 1);
          const QString told = boxes.messages()[0].text;
          EXPECT_TRUE(told == QStringLiteral("Cannot save PROFCTL.TXT: %1").arg(fault.reason) ||
                      told == QStringLiteral("Cannot save Profiles.dat: %1").arg(fault.reason))
              << told.toStdString();
        });
  }

  // Another program saving the control file: waited for, then given up with a reason.
  folder.write("Profiles.dat", profiles);
  platform::resetProgramState();
  boxes.clear();
  platform::endUserAction();
  {
    const UnreadableFile taken(UnreadableFile::Cause::AnotherProgramSaving, folder.filePath("PROFCTL.TXT"));
    EXPECT_EQ(add("Newco Test Profile"), kProfileWriteFailed);
  }
  EXPECT_EQ(folder.read("Profiles.dat"), profiles);
  EXPECT_EQ(folder.read("PROFCTL.TXT"), control);
  EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save PROFCTL.TXT: The file is being saved by another user. Try again."});
}

// The editor's New, Save As, Save and Delete killed at each call that changes the disk: after the
// next start has recovered from what the kill left, Profiles.dat, the control file and the profile's lane
// file are all as they were or all changed, and no record of the change is left. Both sides are met
// along the way.
TEST_F(ProfileControlChangeTest, AKillAtAnyStepLeavesTheFilesAllOldOrAllNewAfterTheNextStart) {
  const QByteArray storedLanes(160, 'S');
  const QByteArray workingLanes(320, 'W');
  const auto saveAs = [] {
    ProfileRecord record;
    record.Name = profileKey("Harbor Supply Co");
    ProfileHandler(kProfileLoad, record);
    record.Name = profileKey("Harbor Supply Copy");
    return ProfileHandler(kProfileAdd, record);
  };
  const auto save = [] {
    ProfileRecord record;
    record.Name = profileKey("Harbor Supply Co");
    ProfileHandler(kProfileLoad, record);
    record.SingleLine[2] = 6800;
    return ProfileHandler(kProfileSave, record);
  };
  const struct {
    const char* name;
    std::function<int32_t()> change;
    QString lanes;  // the lane file the change writes or removes
  } changes[] = {
      {"New", [] { return add("Newco Test Profile"); }, "Newco Test Profile.lan"},
      {"Save As", saveAs, "Harbor Supply Copy.lan"},
      {"Save", save, "Harbor Supply Co.lan"},
      {"Delete", [] { return remove("Harbor Supply Co"); }, "Harbor Supply Co.lan"},
  };
  const auto prepare = [&] {
    folder.write("Profiles.dat", profiles);
    folder.write("PROFCTL.TXT", control);
    folder.write("Harbor Supply Co.lan", storedLanes);
    folder.write("TEMPLANE.DAT", workingLanes);
    for (const char* made : {"Newco Test Profile.lan", "Harbor Supply Copy.lan"}) QFile::remove(folder.filePath(made));
    platform::resetProgramState();
  };
  const auto filesNow = [&](const QString& lanes) {
    return QList<QByteArray>{folder.read("Profiles.dat"), folder.read("PROFCTL.TXT"),
                             folder.exists(lanes) ? folder.read(lanes) : QByteArray("(none)")};
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    prepare();
    const QList<QByteArray> before = filesNow(c.lanes);
    platform::clearFileFaults();
    ASSERT_GT(c.change(), 0);
    const int calls = platform::fileChangeCount();
    const QList<QByteArray> after = filesNow(c.lanes);
    ASSERT_NE(after[0], before[0]);
    ASSERT_NE(after[2], before[2]);
    int old = 0, made = 0;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE(testing::Message() << "killed at call " << k << " of " << calls);
      prepare();
      const pid_t child = ::fork();
      if (child == 0) {
        platform::clearFileFaults();
        platform::killAtFileChange(k);
        c.change();
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status));

      platform::resetProgramState();
      QString error;
      ASSERT_TRUE(platform::recoverFilesChangedTogether(error)) << error.toStdString();
      EXPECT_FALSE(folder.exists(platform::filesTogetherRecordPath()));
      const QList<QByteArray> now = filesNow(c.lanes);
      if (now == before) ++old;
      else if (now == after) ++made;
      else ADD_FAILURE() << "some files old, others new";
    }
    EXPECT_GT(old, 0);
    EXPECT_GT(made, 0);
  }
}

// A record left by a cut-off change acts only on the files it was written for: a file that holds
// neither its old nor its new content (a backup copied back since) is left as it is and the user
// told; the other files are recovered.
TEST_F(ProfileControlChangeTest, ARecordLeavesAFilePutThereSinceAlone) {
  folder.write("TEMPLANE.DAT", QByteArray(160, 'W'));
  platform::clearFileFaults();
  ASSERT_GT(add("Newco Test Profile"), 0);
  const int calls = platform::fileChangeCount();
  const QByteArray newControl = folder.read("PROFCTL.TXT");
  // Killed at each call after the record is lasting, the backup copied back over Profiles.dat.
  const QByteArray backup = profiles + QByteArray(500, 'b');
  int told = 0;
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE(testing::Message() << "killed at call " << k);
    folder.write("Profiles.dat", profiles);
    folder.write("PROFCTL.TXT", control);
    QFile::remove(folder.filePath("Newco Test Profile.lan"));
    platform::resetProgramState();
    const pid_t child = ::fork();
    if (child == 0) {
      platform::clearFileFaults();
      platform::killAtFileChange(k);
      add("Newco Test Profile");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!folder.exists(platform::filesTogetherRecordPath())) continue;
    folder.write("Profiles.dat", backup);
    boxes.clear();
    boxes.setAutoAcknowledge(true);
    platform::resetProgramState();
    QString error;
    ASSERT_TRUE(platform::recoverFilesChangedTogether(error)) << error.toStdString();
    EXPECT_EQ(folder.read("Profiles.dat"), backup);
    EXPECT_FALSE(folder.exists(platform::filesTogetherRecordPath()));
    const QByteArray nowControl = folder.read("PROFCTL.TXT");
    const bool lanes = folder.exists("Newco Test Profile.lan");
    EXPECT_TRUE((nowControl == control && !lanes) || (nowControl == newControl && lanes));
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_TRUE(boxes.messages()[0].text.startsWith("Profiles.dat does not hold what a change of"))
        << boxes.messages()[0].text.toStdString();
    ++told;
  }
  EXPECT_GT(told, 0);
}

// A record of a change that is not the programs' (or is damaged) leads no write anywhere: the start
// says so and leaves every file alone.
TEST_F(ProfileControlChangeTest, ARecordThatCannotBeReadIsToldAndNotFollowed) {
  folder.write(platform::filesTogetherRecordPath(), "KOLTCHG1 not a record");
  QString error;
  EXPECT_FALSE(platform::recoverFilesChangedTogether(error));
  EXPECT_EQ(error, "A change of two files was cut off and could not be finished or undone.\r\nIts record (" +
                       folder.filePath(".CHANGE.JNL") + ") cannot be read.");
  EXPECT_EQ(folder.read("Profiles.dat"), profiles);
  EXPECT_EQ(folder.read("PROFCTL.TXT"), control);

  // A folder or a pipe at the record's name is named.
  QFile::remove(folder.filePath(".CHANGE.JNL"));
  ASSERT_TRUE(QDir(folder.path()).mkdir(".CHANGE.JNL"));
  EXPECT_FALSE(platform::recoverFilesChangedTogether(error));
  EXPECT_EQ(error, "A change of two files was cut off and could not be finished or undone.\r\n" +
                       folder.filePath(".CHANGE.JNL") +
                       " is not a plain file, and the programs never write through one: remove it and try again");
  ASSERT_TRUE(QDir(folder.filePath(".CHANGE.JNL")).removeRecursively());
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(".CHANGE.JNL")).constData(), 0666), 0);
  EXPECT_FALSE(platform::recoverFilesChangedTogether(error));
  EXPECT_TRUE(error.contains(folder.filePath(".CHANGE.JNL") + " is not a plain file")) << error.toStdString();
}

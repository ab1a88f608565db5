// Profiles.dat through the profile handler: creation, damaged files, exact names, deletion with
// its lane file, and a deletion that cannot complete its new file.
#include "engine/tariff_spec.h"
#include "platform/program_state.h"
#include "platform/save_failures.h"
#include "platform/text1252.h"
#include "profiles/lane_files.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_store.h"
#include "engine/settings_getters.h"
#include "tests/support/file_fault_sweep.h"
#include "tests/support/processes_at_once.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/unreadable_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>


using platform::FileOp;

namespace {

struct ListSink : ProfileListSink {
  QStringList items;
  void clearProfiles() override { items.clear(); }
  void addProfile(const QString& name) override { items << name; }
};

class ProfileStoreTest : public ::testing::Test {
protected:
  // The rating window's list as the store fills it; the window registers its list when it fills it.
  QStringList ratingList() {
    registerProfileListSink(ProfileListKind::Rating, &sink);
    ProfileRecord r;
    ProfileHandler(kProfileFillRatingList, r);
    return sink.items;
  }
  int32_t add(const QByteArray& name, const QByteArray& description = {}) {
    ProfileRecord r = newProfileRecord(name);
    if (!description.isEmpty()) r.Description = description;
    return ProfileHandler(kProfileAdd, r);
  }

  ProgramFolder folder;
  ListSink sink;
};

// A profile with stored lanes, and working lanes of another profile open in the editor.
const QByteArray kNorthRidgeWithLanes = "@profiles Profiles.dat\nprofile -Default-\nprofile \"North Ridge\"\n"
                                        "@lanes North Ridge.lan\nlane 12300 12399 45600 45699\n"
                                        "@lanes TEMPLANE.DAT\nlane 60000 60999 70000 70999\n";

QByteArray nameAt(const QByteArray& file, int n) { return file.mid((n - 1) * 500, 30).trimmed(); }

}  // namespace

TEST_F(ProfileStoreTest, FirstRunCreatesTheDefaultProfileFile) {
  folder.build("@profiles Expected.dat\nprofile -Default-\n");
  ProfileRecord r;
  ProfileHandler(kProfileGetCurrent, r);
  EXPECT_EQ(folder.read("Profiles.dat"), folder.read("Expected.dat"));
  EXPECT_EQ(ratingList(), QStringList{"-Default-"});
}

// A file cut short: under one record it is replaced by the default file; otherwise only its whole
// records are read, and the next write leaves a file of whole records.
TEST_F(ProfileStoreTest, DamagedFilesHoldOnlyTheirWholeRecords) {
  folder.build("@profiles Two.dat\nprofile -Default-\nprofile \"Kestrel Test Co\"\n"
               "@profiles Default.dat\nprofile -Default-\n");
  const QByteArray two = folder.read("Two.dat");
  struct Case {
    int size;
    QByteArray firstRecord;  // what record 1 holds afterwards
  };
  const Case cases[] = {
      {0, folder.read("Default.dat")},
      {499, folder.read("Default.dat")},
      {500, two.left(500)},
      {750, two.left(500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    platform::resetProgramState();
    folder.write("Profiles.dat", two.left(c.size));

    EXPECT_EQ(ratingList(), QStringList{"-Default-"});
    EXPECT_EQ(add("Birch Mills"), 2);

    const QByteArray file = folder.read("Profiles.dat");
    ASSERT_EQ(file.size(), 1000);
    EXPECT_EQ(file.left(500), c.firstRecord);
    EXPECT_EQ(nameAt(file, 2), "Birch Mills");
  }
}

TEST_F(ProfileStoreTest, NamesCompareOverAllThirtyCharactersWithCase) {
  EXPECT_EQ(add("ACME", "upper"), 2);
  EXPECT_EQ(add("Acme", "mixed"), 3);
  EXPECT_EQ(add("ACME      "), 0);  // trailing blanks are part of the padding
  EXPECT_EQ(folder.read("Profiles.dat").size(), 1500);

  ProfileRecord r;
  r.Name = "Acme";
  EXPECT_EQ(ProfileHandler(kProfileLoad, r), 3);
  EXPECT_TRUE(r.Description.startsWith("mixed"));
}

TEST_F(ProfileStoreTest, DeletingTheMiddleRecordClosesTheGapAndRemovesItsLanes) {
  folder.build(
      "@profiles Profiles.dat\nprofile -Default-\nprofile \"North Ridge\"\nprofile Tidewater\n"
      "@lanes North Ridge.lan\nlane 12300 12399 45600 45699\nmc = 10\n"
      "@lanes Tidewater.lan\nlane 12300 12399 45600 45699\nmc = 12\n");
  const QByteArray before = folder.read("Profiles.dat");
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);

  ProfileRecord r = newProfileRecord("North Ridge");
  EXPECT_EQ(ProfileHandler(kProfileDelete, r), 2);

  const QByteArray after = folder.read("Profiles.dat");
  EXPECT_EQ(after, before.left(500) + before.mid(1000, 500));
  EXPECT_FALSE(folder.exists("North Ridge.lan"));
  EXPECT_TRUE(folder.exists("Tidewater.lan"));
  EXPECT_FALSE(folder.exists("Profiles.tmp"));
  EXPECT_EQ(ratingList(), (QStringList{"-Default-", "Tidewater"}));
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "Profile 'North Ridge' successfully deleted.");
  EXPECT_EQ(boxes.messages()[0].title, "Profile Deleted");

  // The next profile lands directly behind the last remaining record.
  EXPECT_EQ(add("Quarry Lane"), 3);
  const QByteArray file = folder.read("Profiles.dat");
  EXPECT_EQ(file.size(), 1500);
  EXPECT_EQ(nameAt(file, 3), "Quarry Lane");
}

// A delete that cannot be completed: a folder in the way of the scratch file of a profile without
// lanes, or a lane file that cannot be removed. The profile and its lanes stay, and the user is
// told which file and why.
TEST_F(ProfileStoreTest, ADeleteThatCannotWriteItsNewFileLeavesTheOldOneIntact) {
  const struct {
    const char* what;
    bool lanes;
    QString told;
  } cases[] = {
      {"a folder at Profiles.tmp", false,
       "Cannot save Profiles.dat: " + folder.filePath("Profiles.tmp") +
           " is not a plain file, and the programs never write through one: remove it and try again"},
      {"a lane file that cannot be removed", true, "Cannot save North Ridge.lan: Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(folder.filePath("Profiles.tmp")).removeRecursively();
    folder.build("@profiles Profiles.dat\nprofile -Default-\nprofile \"North Ridge\"\n");
    if (c.lanes) folder.build("@lanes North Ridge.lan\nlane 12300 12399 45600 45699\n");
    else ASSERT_TRUE(QDir(folder.path()).mkdir("Profiles.tmp"));
    const QByteArray before = folder.read("Profiles.dat");
    platform::resetProgramState();
    ScriptedInteraction boxes;
    boxes.setAutoAcknowledge(true);
    platform::clearFileFaults();
    if (c.lanes) platform::failFileOp(FileOp::Remove, 1, EIO);

    ProfileRecord r = newProfileRecord("North Ridge");
    EXPECT_EQ(ProfileHandler(kProfileDelete, r), kProfileWriteFailed);
    platform::clearFileFaults();

    EXPECT_EQ(folder.read("Profiles.dat"), before);
    EXPECT_EQ(folder.exists("North Ridge.lan"), c.lanes);
    EXPECT_EQ(ratingList(), (QStringList{"-Default-", "North Ridge"}));
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_EQ(boxes.messages()[0].text, c.told);
    EXPECT_EQ(boxes.messages()[0].title, "Error");
  }
}

// Every profile write on a disk that fails at any step: each file holds its old bytes or its new
// ones (a missing file stays missing, the one whose write failed is as it was), no temporary file
// is left, the handler answers kProfileWriteFailed and the user is told once, naming the file.
TEST_F(ProfileStoreTest, AWriteThatFailsLeavesTheFilesAsTheyWereAndSaysWhy) {
  folder.build("@profiles Two.dat\nprofile -Default-\nprofile \"North Ridge\"\n"
               "@lanes Lanes.dat\nlane 12300 12399 45600 45699\n"
               "@lanes Working.dat\nlane 60000 60999 70000 70999\n");
  const QByteArray two = folder.read("Two.dat");
  const QByteArray lanes = folder.read("Lanes.dat");
  const QByteArray working = folder.read("Working.dat");
  for (const char* name : {"Two.dat", "Lanes.dat", "Working.dat"}) QFile::remove(folder.filePath(name));
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);

  const QByteArray defaultFile = encodeProfileRecord(newProfileRecord("-Default-"));
  ProfileRecord saved = newProfileRecord("North Ridge");
  saved.Description = platform::padText("Saved", 255);
  struct Case {
    const char* name;
    QByteArray profiles;  // Profiles.dat before; empty: missing
    int32_t action;
    ProfileRecord record;
  } cases[] = {
      {"add", two, kProfileAdd, newProfileRecord("Quarry Lane")},
      {"save with its lanes", two, kProfileSave, saved},
      {"delete", two, kProfileDelete, newProfileRecord("North Ridge")},
      {"first run without a profile file", {}, kProfileAdd, newProfileRecord("Quarry Lane")},
      {"profile file cut short", two.left(300), kProfileAdd, newProfileRecord("Quarry Lane")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t result = 0;
    sweepFileFaults(
        {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename},
        [&] {
          for (const QString& file : allFilesIn(folder.path())) QFile::remove(folder.filePath(file));
          if (!c.profiles.isEmpty()) folder.write("Profiles.dat", c.profiles);
          folder.write("North Ridge.lan", lanes);
          folder.write("TEMPLANE.DAT", working);
          platform::resetProgramState();
          boxes.clear();
        },
        [&] {
          ProfileRecord record = c.record;
          result = ProfileHandler(c.action, record);
        },
        [&](const FileFault& fault) {
          EXPECT_EQ(result, kProfileWriteFailed);
          const QString laneName = laneFileName(c.record.Name);
          const QByteArray laneBefore = laneName == "North Ridge.lan" ? lanes : QByteArray();
          ASSERT_EQ(boxes.messages().size(), 1);
          const QString told = boxes.messages()[0].text;
          EXPECT_EQ(boxes.messages()[0].title, "Error");
          if (told == QStringLiteral("Cannot save Profiles.dat: %1").arg(fault.reason)) {
            // As it was; a missing or short file may have become the default file before the
            // profile's own write failed.
            const QByteArray now = folder.read("Profiles.dat");
            EXPECT_TRUE(now == c.profiles || (c.profiles.size() < 500 && now == defaultFile));
          } else {
            EXPECT_EQ(told, QStringLiteral("Cannot save %1: %2").arg(laneName, fault.reason));
            EXPECT_EQ(folder.read(laneName), laneBefore);
          }
          // A lane file holds its old lanes or, copied by an add or a save, the working ones.
          const QByteArray laneNow = folder.read(laneName);
          EXPECT_TRUE(laneNow == laneBefore || (c.action != kProfileDelete && laneNow == working));
          if (c.action == kProfileDelete) { EXPECT_EQ(folder.read("North Ridge.lan"), lanes); }
          for (const QString& file : allFilesIn(folder.path())) {
            EXPECT_TRUE(QStringList({"Profiles.dat", "North Ridge.lan", "Quarry Lane.lan", "TEMPLANE.DAT"}).contains(file))
                << file.toStdString();
          }
        });
  }
}

TEST_F(ProfileStoreTest, ProfileNamesNeverNameALaneFileOutsideTheFolder) {
  EXPECT_EQ(laneFileName("  Acme Freight   "), "Acme Freight.lan");
  EXPECT_EQ(laneFileName("..\\..\\etc/x"), ".._.._etc_x.lan");
  EXPECT_EQ(laneFileName("C:Yard"), "C_Yard.lan");
}

// A change of the profile file that cannot read it (a failing disk, a file the user may not
// read) or cannot have its lock while the other program saves writes nothing: Profiles.dat and the
// lane files keep their bytes, the handler answers kProfileWriteFailed and the user is told why.
TEST_F(ProfileStoreTest, AChangeThatCannotReadOrLockTheFileWritesNothing) {
  folder.build(kNorthRidgeWithLanes);
  const QByteArray profiles = folder.read("Profiles.dat");
  const QByteArray lanes = folder.read("North Ridge.lan");
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  ProfileRecord saved = newProfileRecord("North Ridge");
  saved.Description = platform::padText("Saved", 255);
  const struct {
    const char* name;
    int32_t action;
    ProfileRecord record;
  } actions[] = {
      {"add", kProfileAdd, newProfileRecord("Quarry Lane")},
      {"save", kProfileSave, saved},
      {"delete", kProfileDelete, newProfileRecord("North Ridge")},
  };
  for (const UnreadableFile::Cause cause : UnreadableFile::causes()) {
    for (const auto& action : actions) {
      // Waiting out the other program once is enough.
      if (cause == UnreadableFile::Cause::AnotherProgramSaving && action.action != kProfileAdd) continue;
      SCOPED_TRACE(testing::Message() << UnreadableFile::describe(cause) << ", " << action.name);
      platform::resetProgramState();
      ratingList();  // the names are loaded, as the editor has them
      boxes.clear();
      platform::endUserAction();
      {
        const UnreadableFile unreadable(cause, folder.filePath("Profiles.dat"));
        ProfileRecord record = action.record;
        EXPECT_EQ(ProfileHandler(action.action, record), kProfileWriteFailed);
      }
      EXPECT_EQ(folder.read("Profiles.dat"), profiles);
      EXPECT_EQ(folder.read("North Ridge.lan"), lanes);
      EXPECT_FALSE(folder.exists("Quarry Lane.lan"));
      EXPECT_EQ(boxes.messageTexts(), QStringList{"Cannot save Profiles.dat: " + UnreadableFile::reason(cause)});
    }
  }
}

// Two programs on one folder adding profiles at once: every profile of both is kept, each once,
// behind the "-Default-" record.
TEST_F(ProfileStoreTest, TwoProgramsAddingProfilesAtOnceKeepThemAll) {
  ratingList();
  constexpr int kEach = 40;
  EXPECT_TRUE(runInProcessesAtOnce(2, [&](int program) {
    bool added = true;
    for (int i = 0; i < kEach; ++i) added = add((program == 0 ? "Tarvex " : "Other copy ") + QByteArray::number(i)) > 0 && added;
    return added;
  }));
  const QByteArray file = folder.read("Profiles.dat");
  ASSERT_EQ(file.size(), (1 + 2 * kEach) * 500);
  EXPECT_EQ(nameAt(file, 1), "-Default-");
  QStringList names;
  for (int n = 2; n <= 1 + 2 * kEach; ++n) names << QString::fromLatin1(nameAt(file, n));
  for (int i = 0; i < kEach; ++i) {
    EXPECT_EQ(names.count("Tarvex " + QString::number(i)), 1) << i;
    EXPECT_EQ(names.count("Other copy " + QString::number(i)), 1) << i;
  }
}

// A save whose reads fail at any step: the profile and its stored lanes are saved together or
// both left as they were, the lanes never copied from a working file that could not be read, and
// the user is told which file was not saved and why.
TEST_F(ProfileStoreTest, ASaveWhoseReadsFailKeepsTheStoredLanes) {
  folder.build(kNorthRidgeWithLanes);
  const QByteArray profiles = folder.read("Profiles.dat");
  const QByteArray lanes = folder.read("North Ridge.lan");
  const QByteArray working = folder.read("TEMPLANE.DAT");
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  ProfileRecord saved = newProfileRecord("North Ridge");
  saved.Description = platform::padText("Saved", 255);
  int32_t result = 0;
  sweepFileFaults(
      {FileOp::Read},
      [&] {
        folder.write("Profiles.dat", profiles);
        folder.write("North Ridge.lan", lanes);
        platform::resetProgramState();
        ratingList();  // the names are loaded, as the editor has them
        boxes.clear();
      },
      [&] {
        ProfileRecord record = saved;
        result = ProfileHandler(kProfileSave, record);
      },
      [&](const FileFault& fault) {
        EXPECT_EQ(result, kProfileWriteFailed);
        EXPECT_EQ(folder.read("North Ridge.lan"), lanes);
        EXPECT_EQ(folder.read("Profiles.dat"), profiles);
        const QStringList told = boxes.messageTexts();
        EXPECT_TRUE(told == QStringList{QStringLiteral("Cannot save Profiles.dat: %1").arg(fault.reason)} ||
                    told == QStringList{QStringLiteral("Cannot save North Ridge.lan: %1").arg(fault.reason)})
            << told.join('\n').toStdString();
      });
  EXPECT_EQ(folder.read("TEMPLANE.DAT"), working);
}

// The profile handler: the current profile, load/add/save/delete with the working lane file, the
// two name lists, the class texts and the edited test.
#include "profiles/lane_files.h"
#include "profiles/profile_field.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_store.h"
#include "engine/tariff_spec.h"
#include "engine/settings_getters.h"
#include "platform/files.h"
#include "profiles/lane_lookup.h"
#include "tests/support/other_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct ListSink : ProfileListSink {
  QStringList items;
  QStringList sorted;
  QString selected;
  int clears = 0;
  void clearProfiles() override {
    items.clear();
    ++clears;
  }
  void setSortedProfiles(const QStringList& names) override { sorted = names; }
  void addProfile(const QString& name) override { items << name; }
  QString selectedProfile() const override { return selected; }
};

class ProfileHandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerProfileListSink(ProfileListKind::Load, &loadList);
    registerProfileListSink(ProfileListKind::Rating, &ratingList);
    folder.build(
        "@profiles Profiles.dat\n"
        "profile -Default-\n"
        "profile zeta\n"
        "description = \"zeta stored\"\n"
        "profile Alpha\n"
        "single = 1000 2500 2500 2500 2500 2500 2500 4000 4000 4000\n"
        "default_zip = 12345\n"
        "@lanes Alpha.lan\n"
        "lane 12300 12399 45600 45699\nmc = 10\nltl = 25\n"
        "lane K1A0A0 K1A9Z9 45000 45999\ntl = 30\n");
  }

  ProfileRecord current() {
    ProfileRecord r;
    ProfileHandler(kProfileGetCurrent, r);
    return r;
  }
  int32_t load(const QByteArray& name) {
    ProfileRecord r;
    r.Name = name;
    return ProfileHandler(kProfileLoad, r);
  }

  ProgramFolder folder;
  ListSink loadList;
  ListSink ratingList;
};

}  // namespace

TEST_F(ProfileHandlerTest, CurrentProfileIsACopyInBothDirections) {
  ProfileRecord r = newProfileRecord("Harbor");
  r.SingleLine[3] = 1500;
  ProfileHandler(kProfileSetCurrent, r);
  r.SingleLine[3] = 0;  // the caller's copy is its own
  EXPECT_EQ(current().SingleLine[3], 1500);

  ProfileRecord got = current();
  got.JointLine[2] = 7;
  EXPECT_EQ(current().JointLine[2], 0);
  EXPECT_EQ(folder.read("Profiles.dat").size(), 1500);  // nothing reached the file
}

TEST_F(ProfileHandlerTest, LoadFillsTheRecordOrKeepsItAsPassed) {
  ProfileRecord r;
  r.Name = "Alpha";
  EXPECT_EQ(ProfileHandler(kProfileLoad, r), 3);
  EXPECT_EQ(r.SingleLine[2], 2500);
  EXPECT_EQ(r.DefaultZip, "12345 ");
  EXPECT_EQ(current().SingleLine[1], 1000);

  ProfileRecord missing;
  missing.Name = "Nobody";
  missing.SingleLineAMC = 4242;
  EXPECT_EQ(ProfileHandler(kProfileLoad, missing), 0);
  EXPECT_EQ(missing.SingleLineAMC, 4242);
  EXPECT_EQ(current().Name, "Nobody");
  EXPECT_EQ(current().SingleLineAMC, 4242);
}

TEST_F(ProfileHandlerTest, AddCopiesTheWorkingLanesToTheNewProfile) {
  folder.build("@lanes TEMPLANE.DAT\nlane 30000 30999 40000 40999\nltl = 20\n");
  ProfileRecord r = newProfileRecord("Birch Mills");
  r.SingleLineAMC = 5000;
  EXPECT_EQ(ProfileHandler(kProfileAdd, r), 4);
  EXPECT_EQ(folder.read("Birch Mills.lan"), folder.read("TEMPLANE.DAT"));
  EXPECT_EQ(current().SingleLineAMC, 5000);
  EXPECT_EQ(folder.read("Profiles.dat").mid(1500, 500), encodeProfileRecord(r));

  // A name that exists: nothing changes, not even the lanes or the current profile.
  const QByteArray before = folder.read("Profiles.dat");
  const QByteArray alphaLanes = folder.read("Alpha.lan");
  ProfileRecord dup = newProfileRecord("Alpha");
  EXPECT_EQ(ProfileHandler(kProfileAdd, dup), 0);
  EXPECT_EQ(folder.read("Profiles.dat"), before);
  EXPECT_EQ(folder.read("Alpha.lan"), alphaLanes);
  EXPECT_EQ(current().Name.trimmed(), "Birch Mills");
}

TEST_F(ProfileHandlerTest, SaveRewritesInPlaceAndAlwaysStoresTheWorkingLanes) {
  folder.build("@lanes TEMPLANE.DAT\nlane 30000 30999 40000 40999\n");
  ProfileRecord r = newProfileRecord("zeta");
  r.DiscountsApply = "R";
  EXPECT_EQ(ProfileHandler(kProfileSave, r), 2);
  const QByteArray file = folder.read("Profiles.dat");
  EXPECT_EQ(file.size(), 1500);
  EXPECT_EQ(file.mid(500, 500), encodeProfileRecord(r));
  EXPECT_EQ(folder.read("zeta.lan"), folder.read("TEMPLANE.DAT"));

  // A name that is not stored: no record is written, yet the lanes are copied and it is current.
  ProfileRecord unknown = newProfileRecord("Ghost Freight");
  EXPECT_EQ(ProfileHandler(kProfileSave, unknown), 0);
  EXPECT_EQ(folder.read("Profiles.dat"), file);
  EXPECT_EQ(folder.read("Ghost Freight.lan"), folder.read("TEMPLANE.DAT"));
  EXPECT_EQ(current().Name.trimmed(), "Ghost Freight");
}

TEST_F(ProfileHandlerTest, DeleteMessages) {
  struct Case {
    QByteArray name;
    int32_t result;
    QString text;
    QString title;
    platform::MsgIcon icon;
  };
  const Case cases[] = {
      {"-Default-   ", 0, "The '-Default-' profile can not be deleted.", "Delete Error", platform::MsgIcon::Exclamation},
      {"-default-", 0, "Profile '-default-' not found.\n\nType the name as the Load list shows it.", "Delete Error",
       platform::MsgIcon::Exclamation},
      {"zeta", 2, "Profile 'zeta' successfully deleted.", "Profile Deleted", platform::MsgIcon::None},
      {"zeta", 0, "Profile 'zeta' not found.\n\nType the name as the Load list shows it.", "Delete Error",
       platform::MsgIcon::Exclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.constData());
    ScriptedInteraction boxes;
    boxes.setAutoAcknowledge(true);
    ProfileRecord r = newProfileRecord(c.name);
    EXPECT_EQ(ProfileHandler(kProfileDelete, r), c.result);
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_EQ(boxes.messages()[0].text, c.text);
    EXPECT_EQ(boxes.messages()[0].title, c.title);
    EXPECT_EQ(boxes.messages()[0].icon, c.icon);
    EXPECT_EQ(boxes.messages()[0].buttons, platform::MsgButtons::OK);
  }
  EXPECT_EQ(folder.read("Profiles.dat").size(), 1000);
}

TEST_F(ProfileHandlerTest, ListsShowDefaultFirstThenNamesWithoutRegardToCase) {
  ProfileRecord r;
  ProfileHandler(kProfileFillRatingList, r);
  EXPECT_EQ(ratingList.items, (QStringList{"-Default-", "Alpha", "zeta"}));
  EXPECT_EQ(ratingList.sorted, (QStringList{"-Default-", "Alpha", "zeta"}));
  EXPECT_TRUE(loadList.items.isEmpty());

  // The open-profile list is filled on its own, and sees names added since.
  ProfileRecord added = newProfileRecord("  beta  ");
  ProfileHandler(kProfileAdd, added);
  ProfileHandler(kProfileFillLoadList, r);
  EXPECT_EQ(loadList.items, (QStringList{"-Default-", "Alpha", "beta", "zeta"}));
  EXPECT_EQ(ratingList.clears, 1);
}

TEST_F(ProfileHandlerTest, ClassNameIndex) {
  struct Case {
    QString text;
    int16_t position;
  };
  const Case byText[] = {{"  92.5 ", 11}, {"92", 0}, {"500", 1}, {"50", 18}, {"", 0}};
  for (const Case& c : byText) {
    QString text = c.text;
    int16_t position = -1;
    ClassNameIndex("POSITION", text, position);
    EXPECT_EQ(position, c.position) << c.text.toStdString();
  }
  const Case byPosition[] = {{"50", 18}, {"92.5", 11}, {"", 0}, {"", 19}, {"", -3}};
  for (const Case& c : byPosition) {
    QString text = "x";
    int16_t position = c.position;
    ClassNameIndex("NAME", text, position);
    EXPECT_EQ(text, c.text) << c.position;
  }
}

TEST_F(ProfileHandlerTest, EditedTestComparesFieldsAndWorkingLanes) {
  // Opening a profile in the editor: loaded, and its lanes copied to the working file.
  auto open = [&](const QByteArray& name) {
    load(name);
    folder.write("TEMPLANE.DAT", folder.read(name + ".lan"));
  };
  open("Alpha");
  EXPECT_FALSE(IsProfileEdited());
  EXPECT_EQ(current().Name.trimmed(), "Alpha");

  // A discount box changes a slot.
  SetProfileField("LTL", "30");
  EXPECT_TRUE(IsProfileEdited());
  EXPECT_EQ(current().SingleLine[2], 3000);  // the test leaves the edited profile current

  // Slot 0, the flag and the reserved text are not compared.
  open("Alpha");
  ProfileRecord r = current();
  r.SingleLine[0] = 99;
  r.Flag = "N";
  ProfileHandler(kProfileSetCurrent, r);
  EXPECT_FALSE(IsProfileEdited());

  // A lane edit, a working file without a stored one, and the reverse.
  open("Alpha");
  QByteArray lanes = folder.read("TEMPLANE.DAT");
  lanes[24 + 4 * 5] = 26;  // single line break 5 of the first lane
  folder.write("TEMPLANE.DAT", lanes);
  EXPECT_TRUE(IsProfileEdited());

  load("zeta");
  EXPECT_TRUE(IsProfileEdited());  // TEMPLANE.DAT is there, zeta.lan is not
  QFile::remove(folder.filePath("TEMPLANE.DAT"));
  EXPECT_FALSE(IsProfileEdited());
  load("Alpha");
  EXPECT_TRUE(IsProfileEdited());  // Alpha.lan is there, the working file is not

  // A profile that is not stored counts as edited.
  ProfileRecord fresh = newProfileRecord("Unsaved");
  ProfileHandler(kProfileSetCurrent, fresh);
  EXPECT_TRUE(IsProfileEdited());
}

TEST_F(ProfileHandlerTest, SavingTheRatingWindowsProfileRaisesTheChangedFlag) {
  ProfileChangedFlag("INIT");
  ratingList.selected = "Alpha ";
  load("zeta");
  SaveCurrentProfile();
  EXPECT_FALSE(ProfileChangedFlag("GET"));

  load("Alpha");
  SetProfileField("AMC", "75.50");
  SaveCurrentProfile();
  EXPECT_TRUE(ProfileChangedFlag("GET"));
  EXPECT_EQ(decodeProfileRecord(folder.read("Profiles.dat").mid(1000, 500)).SingleLineAMC, 7550);
  EXPECT_FALSE(ProfileChangedFlag("INIT"));
}

// Two members of a group sharing the folder (root:group 0770, no set-group-id bit), under a loose
// and a tight umask: one makes a profile with lanes (New, then Save As), the other changes and saves
// it, deletes the copy, and rates a lane with the first one's profile; every file stays the
// group's with the bits of the file it replaces.
TEST_F(ProfileHandlerTest, GroupMembersShareProfilesAndTheirLanes) {
  if (!canBeOtherUsers()) GTEST_SKIP() << "needs root to be two users";
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  for (const mode_t mask : {mode_t(022), mode_t(077)}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
    GroupDesks desks(folder.path(), mask);
    ASSERT_TRUE(desks.ok);
    for (const char* name : {"Profiles.dat", "Alpha.lan"}) ASSERT_TRUE(desks.share(folder.filePath(name)));
    const QByteArray profilesBefore = folder.read("Profiles.dat");
    QFile::remove(folder.filePath("TEMPLANE.DAT"));
    folder.build("@lanes LANES.SRC\nlane 30000 30999 40000 40999\nltl = 68\n");
    const QByteArray lanes = folder.read("LANES.SRC");
    QString said;
    // A: a new profile with a lane edited in, then a copy of it by Save As.
    ASSERT_TRUE(runAs(desks.a, [&lanes](QString&) {
      if (!platform::writeFileAtomically(kWorkingLaneFileName, lanes)) return false;
      ProfileRecord r = newProfileRecord("Harbor");
      if (ProfileHandler(kProfileAdd, r) <= 0) return false;
      r.Name = profileKey("Harbor Copy");
      return ProfileHandler(kProfileAdd, r) > 0;
    }, &said)) << said.toStdString();
    // B: Harbor's lane changed and saved, the copy deleted; a rating of A's lane.
    ASSERT_TRUE(runAs(desks.b, [](QString& found) {
      ProfileRecord r;
      r.Name = profileKey("Harbor");
      if (ProfileHandler(kProfileLoad, r) <= 0) return false;
      r.SingleLine[2] = 500;
      if (ProfileHandler(kProfileSave, r) <= 0) return false;
      ProfileRecord copy = newProfileRecord("Harbor Copy");
      if (ProfileHandler(kProfileDelete, copy) <= 0) return false;
      LaneDiscountRecord lane;
      if (FindLaneForPair(profileKey("Harbor"), "30500", "40500", lane) != LaneMatch::Found) return false;
      found = QString::number(lane.SingleLine[2]);
      return true;
    }, &said)) << said.toStdString();
    EXPECT_EQ(said, "68");
    EXPECT_FALSE(folder.exists("Harbor Copy.lan"));
    for (const char* name : {"Profiles.dat", "Harbor.lan", "TEMPLANE.DAT"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(ownershipOf(folder.filePath(name)).gid, GroupDesks::kGroup);
      EXPECT_EQ(ownershipOf(folder.filePath(name)).bits, 0660u);
    }
    // A again: the other's saves are no obstacle.
    ASSERT_TRUE(runAs(desks.a, [](QString&) {
      ProfileRecord r = newProfileRecord("Harbor");
      return ProfileHandler(kProfileDelete, r) > 0;
    }, &said)) << said.toStdString();
    EXPECT_FALSE(folder.exists("Harbor.lan"));
    EXPECT_EQ(folder.read("Profiles.dat"), profilesBefore);
  }
}

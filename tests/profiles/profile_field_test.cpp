// Typed values stored into the current profile by field name, with the discount boxes spread over
// the slots by the display mode and the tariff's LTL weight groups.
#include "engine/tariff_spec.h"
#include "platform/program_state.h"
#include "profiles/profile_field.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

class SetProfileFieldTest : public ::testing::Test {
protected:
  void SetUp() override { startWith("3", 0); }

  // A run on the given settings, with "Harbor" current and none of its discounts set.
  void startWith(const QByteArray& mode, int ltlGroups) {
    folder.writeIni("[Rating]\nTariff Spec File=KST001.SPC\nDiscount Display=" + mode + "\n");
    folder.build("@tariffspec KST001.SPC\nTariffName = KESTREL LTL 500\nLtlWeightGroupCount = " +
                 QByteArray::number(ltlGroups) + "\n");
    ProfileRecord start = newProfileRecord("Harbor");
    start.SingleLine.fill(-1);
    start.JointLine.fill(-1);
    start.SingleLineAMC = start.JointLineAMC = -1;
    ProfileHandler(kProfileSetCurrent, start);
  }

  ProfileRecord current() {
    ProfileRecord r;
    ProfileHandler(kProfileGetCurrent, r);
    return r;
  }

  ProgramFolder folder;
};

}  // namespace

TEST_F(SetProfileFieldTest, DiscountBoxesFillTheirSlotsByModeAndLtlGroups) {
  struct Case {
    QByteArray mode;
    int ltlGroups;
    QString field;
    QString value;
    int first, last;  // the slots set, single and joint line alike
    int32_t stored;
  };
  const Case cases[] = {
      {"3", 0, "MC", "12.5", 1, 1, 1250},
      {"3", 0, "LTL", "30", 2, 7, 3000},
      {"3", 9, "LTL", "30", 2, 7, 3000},
      {"3", 0, "TL", "45", 8, 10, 4500},
      {"2", 0, "MC", "10", 1, 7, 1000},
      {"2", 0, "LTL", "20", 8, 10, 2000},
      {"2", 0, "TL", "45", 8, 10, 4500},
      {"1", 0, "MC", "5", 1, 10, 500},
      {"1", 0, "LTL", "30", 2, 7, 3000},
      {"1", 0, "TL", "45", 8, 10, 4500},
      {"3", 4, "LTL", "30", 2, 5, 3000},
      {"3", 4, "TL", "45", 6, 10, 4500},
      {"7", 8, "LTL", "30", 2, 9, 3000},  // any other mode counts as MC, LTL and TL
      {"3", 0, "MC", " 1 2 .\t5x", 1, 1, 1250},  // blanks anywhere are ignored
      {"3", 0, "MC", "0.125", 1, 1, 12},          // an exact half goes to the even number
      {"3", 0, "MC", "0.375", 1, 1, 38},
      {"3", 0, "LTL", "", 2, 7, 0},
      {"3", 0, "LTL", "abc", 2, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.toStdString() + " " + std::to_string(c.ltlGroups) + " " + c.field.toStdString() + " '" +
                 c.value.toStdString() + "'");
    platform::resetProgramState();
    startWith(c.mode, c.ltlGroups);
    EXPECT_TRUE(SetProfileField(c.field, c.value));
    const ProfileRecord r = current();
    for (int k = 0; k <= 10; ++k) {
      const int32_t expected = k >= c.first && k <= c.last ? c.stored : -1;
      EXPECT_EQ(r.SingleLine[k], expected) << "slot " << k;
      EXPECT_EQ(r.JointLine[k], expected) << "slot " << k;
    }
    EXPECT_EQ(r.SingleLineAMC, -1);
  }
}

TEST_F(SetProfileFieldTest, AmountsTooLargeForTheRecordLeaveItUnchanged) {
  EXPECT_TRUE(SetProfileField("LTL", "99999999999"));
  EXPECT_TRUE(SetProfileField("AMC", "30000000"));
  const ProfileRecord r = current();
  EXPECT_EQ(r.SingleLine[2], -1);
  EXPECT_EQ(r.JointLineAMC, -1);
}

TEST_F(SetProfileFieldTest, AmcAndTextFields) {
  SetProfileField("AMC", "75.50");
  EXPECT_EQ(current().SingleLineAMC, 7550);
  EXPECT_EQ(current().JointLineAMC, 7550);
  SetProfileField("AMC", "");
  EXPECT_EQ(current().SingleLineAMC, 0);
  EXPECT_EQ(current().JointLineAMC, 0);

  SetProfileField("EXC_CLASS", "0102030405060708091011121314151617");
  ProfileRecord r = current();
  for (int k = 1; k <= 17; ++k) EXPECT_EQ(r.ClassException[k], k);
  EXPECT_EQ(r.ClassException[18], 0);
  EXPECT_EQ(r.ClassException[0], 0);

  SetProfileField("DEFAULT_ZIP", "K1A 0B1");
  SetProfileField("DEFAULT_ZIP_TYPE", "D");
  SetProfileField("DEFAULT_CLASS", "92.5");
  SetProfileField("DISCOUNTS_APPLY", "Rates");
  SetProfileField("DESCRIPTION", QString::fromUtf8("Caf\u00e9 supply"));
  r = current();
  EXPECT_EQ(r.DefaultZip, "K1A 0B");
  EXPECT_EQ(r.DefaultZipEnd, "D");
  EXPECT_EQ(r.DefaultClass, "92.5");
  EXPECT_EQ(r.DiscountsApply, "R");
  EXPECT_EQ(r.Description, QByteArray("Caf\xe9 supply").leftJustified(255, ' '));
  SetProfileField("DEFAULT_CLASS", "");
  EXPECT_EQ(current().DefaultClass, "    ");

  // Unknown or differently cased names change nothing and still answer true.
  const QByteArray before = encodeProfileRecord(current());
  EXPECT_TRUE(SetProfileField("mc", "50"));
  EXPECT_TRUE(SetProfileField("NOTES", "x"));
  EXPECT_EQ(encodeProfileRecord(current()), before);
  EXPECT_EQ(folder.read("Profiles.dat").size(), 500);  // memory only: the file has only the default
}

/*
 * Checks how the fixed-layout record of a tariff is read into a TariffSpec, and what is derived
 * from it. The fixture names a file in the settings, a test builds that file from a text
 * description, and GetTariffSpec fills the caller's record and reports through its second argument
 * whether the file was missing. A record that was read is kept for later calls, so the order in
 * which a test writes files and calls GetTariffSpec matters.
 */
#include "engine/tariff_spec.h"
#include "platform/program_state.h"

#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

class TariffSpecTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Only the setting is written here. The file it names does not exist until a test builds it,
    // which the missing-file test relies on.
    folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\n");
  }
  ProgramFolder folder;
};

TEST_F(TariffSpecTest, EveryFieldIsReadAtItsOffset) {
  // Neighbouring fields hold distinct values so that a field read one offset off shows.
  folder.build("@tariffspec KST001.SPC\n"
               "TariffName = KESTREL LTL 500\n"
               "Unused15 = -2\n"
               "EffectiveDate = 20260105\n"
               "Unused21 = 77777\n"
               "TariffId = KST001\n"
               "Unused31 = 31\n"
               "Unused33 = 1 2 3 4 5 6 7 8 9 10 -11\n"
               "Unused77 = 77\n"
               "Unused79 = AAAA BBBB\n"
               "DeficitRateBasis = L\n"
               "AbsoluteMinimumCharge = 6000\n"
               "Unused188 = 188188\n"
               "WeightMinimumFlag = Y\n"
               "Unused193 = Q\n"
               "Unused194 = -194194\n"
               "LtlWeightGroupCount = 7\n"
               "Unused200 = \"TAIL\"\n");
  TariffSpec spec;
  // Starts as the opposite of the expected value, so the check below proves that the call wrote
  // it.
  bool missing = true;
  EXPECT_TRUE(GetTariffSpec(spec, &missing));
  EXPECT_FALSE(missing);
  EXPECT_EQ(spec.TariffName, "KESTREL LTL 500");
  EXPECT_EQ(spec.Unused15, -2);
  EXPECT_EQ(spec.EffectiveDate, 20260105);
  EXPECT_EQ(spec.Unused21, 77777);
  EXPECT_EQ(spec.TariffId, "KST001");
  EXPECT_EQ(spec.Unused31, 31);
  EXPECT_EQ(spec.Unused33[0], 1);
  // Eleven elements of four bytes fill offsets 33 to 76, so the last one ends right before
  // Unused77.
  EXPECT_EQ(spec.Unused33[10], -11);
  EXPECT_EQ(spec.Unused77, 77);
  EXPECT_EQ(spec.Unused79.size(), 104);
  EXPECT_TRUE(spec.Unused79.startsWith("AAAABBBB"));
  EXPECT_EQ(spec.DeficitRateBasis, "L");
  EXPECT_EQ(spec.AbsoluteMinimumCharge, 6000);
  EXPECT_EQ(spec.Unused188, 188188);
  EXPECT_EQ(spec.WeightMinimumFlag, "Y");
  EXPECT_EQ(spec.Unused193, "Q");
  EXPECT_EQ(spec.Unused194, -194194);
  EXPECT_EQ(spec.LtlWeightGroupCount, 7);
  EXPECT_EQ(spec.Unused200, "TAIL" + QByteArray(36, ' '));
  // The date code is the last six digits of the date: 20260105 gives 260105.
  EXPECT_EQ(tariffDateCode(spec), "260105");
  EXPECT_EQ(ltlWeightGroups(spec), 7);
  EXPECT_EQ(damagedTariffSpecFile(), "");
}

TEST_F(TariffSpecTest, AShortFileLeavesTheFieldsBeyondItsEndZero) {
  // 27 bytes: the name, the date and the first two characters of the identifier.
  folder.build("@tariffspec KST001.SPC\n"
               "length = 27\n"
               "TariffName = ABC\n"
               "EffectiveDate = 19950101\n"
               "TariffId = KST001\n"
               "LtlWeightGroupCount = 3\n");
  TariffSpec spec;
  GetTariffSpec(spec);
  EXPECT_EQ(spec.TariffName, "ABC" + QByteArray(12, ' '));
  EXPECT_EQ(spec.EffectiveDate, 19950101);
  // The identifier starts at offset 25, so 27 bytes hold just its KS. Characters beyond the end
  // stay NUL, whereas the short name above was padded with blanks in the file itself.
  EXPECT_EQ(spec.TariffId, QByteArray("KS") + QByteArray(4, '\0'));
  EXPECT_EQ(spec.AbsoluteMinimumCharge, 0);
  EXPECT_EQ(spec.LtlWeightGroupCount, 0);
  // Nothing is rated from such a record: the file is named as damaged until the cache is reset.
  EXPECT_EQ(damagedTariffSpecFile(), "KST001.SPC");
  platform::resetProgramState();
  EXPECT_EQ(damagedTariffSpecFile(), "");
  // The reset does not touch the caller's own record, which still yields its date code.
  EXPECT_EQ(tariffDateCode(spec), "950101");
}

TEST_F(TariffSpecTest, TheRecordIsReadOnceAndKeptWhateverTheSettingSaysLater) {
  folder.build("@tariffspec KST001.SPC\nTariffName = FIRST\n"
               "@tariffspec OTHER.SPC\nTariffName = SECOND\n");
  TariffSpec spec;
  GetTariffSpec(spec);
  folder.writeIni("[Rating]\r\nTariff Spec File=OTHER.SPC\r\n");
  folder.build("@tariffspec KST001.SPC\nTariffName = CHANGED\n");
  GetTariffSpec(spec);
  // SECOND would mean that the setting was read again, CHANGED that the file was.
  EXPECT_EQ(spec.TariffName.trimmed(), "FIRST");
}

TEST_F(TariffSpecTest, AMissingOrUnsetFileLeavesTheRecordZeroAndIsLookedForAgain) {
  TariffSpec spec;
  bool missing = false;
  GetTariffSpec(spec, &missing);
  EXPECT_TRUE(missing);
  EXPECT_EQ(spec.TariffName, QByteArray(15, '\0'));
  EXPECT_EQ(spec.EffectiveDate, 0);

  folder.writeIni("");
  GetTariffSpec(spec, &missing);
  EXPECT_TRUE(missing);

  // Nothing was read, so the next call reads the file the setting names now.
  folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\n");
  folder.build("@tariffspec KST001.SPC\nTariffName = LATE\n");
  GetTariffSpec(spec, &missing);
  EXPECT_FALSE(missing);
  EXPECT_EQ(spec.TariffName.trimmed(), "LATE");
}

// 0 and 9 lie just outside the accepted range and 1 and 8 are its ends. The stored count is
// signed, so -1 has to fall back to six as well.
TEST(TariffSpecRules, LtlWeightGroupsOutsideOneToEightMeanSix) {
  const struct {
    int16_t stored;
    int groups;
  } cases[] = {{0, 6}, {9, 6}, {-1, 6}, {1, 1}, {3, 3}, {8, 8}};
  for (const auto& c : cases) {
    TariffSpec spec;
    spec.LtlWeightGroupCount = c.stored;
    EXPECT_EQ(ltlWeightGroups(spec), c.groups) << c.stored;
  }
}

}  // namespace

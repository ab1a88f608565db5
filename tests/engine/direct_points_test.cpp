#include "engine/direct_points.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "platform/program_state.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

class DirectPointsTest : public ::testing::Test {
protected:

  // A direct points file DP.DAT with the given body and the settings naming it.
  void useFile(const QByteArray& body, const QByteArray& moreSettings = "") {
    folder.build("@directpoints DP.DAT\n" + body);
    folder.writeIni("[Rating]\nDirect Points File=DP.DAT\n" + moreSettings);
  }

  ProgramFolder folder;
};

}  // namespace

// A US code is read at the byte of its number, a Canadian one at 100000 + 1000 L1 + 100 D + L3.
TEST_F(DirectPointsTest, BytePositionsOfUsAndCanadianCodes) {
  useFile(
      "size = 130000\n"
      "00501 1\n10001 2\n99950 1\n"
      "K1A 1\n"    // 100000 + 11000 + 100 + 1 = 111101
      "A0A 2\n"    // 101001
      "Z9Z 1\n");  // 126926
  struct Case {
    const char* code;
    int16_t expected;
  };
  const Case cases[] = {
      {"501", 1},      {"00501", 1},  {"10001", 2}, {"99950", 1},   {"10002", 0},
      {"100", 0},      // a 3-digit prefix reads the byte of its number
      {"K1A 0B1", 1},  {"K1A", 1},    {"k1a", 1},   {"K1A0B1", 1},  {"A0A 1B1", 2},
      {"Z9Z", 1},      {"K1B", 0},    // the next byte
      {"K11", 0},      {"1KA", 0},    // no letter third; a digit first reads byte 1
      {"", 0},         {"KA", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupDirectPointCode(c.code), c.expected) << c.code;
}

TEST_F(DirectPointsTest, NoFileOrPositionsBeyondItReadZero) {
  folder.writeIni("[Rating]\n");
  EXPECT_EQ(LookupDirectPointCode("00501"), 0);
  EXPECT_FALSE(DirectPointsEnabled());

  platform::resetProgramState();
  useFile("00501 1\n");
  EXPECT_EQ(LookupDirectPointCode("00501"), 1);
  EXPECT_EQ(LookupDirectPointCode("00502"), 0);
  EXPECT_EQ(LookupDirectPointCode("K1A"), 0);
  EXPECT_TRUE(DirectPointsEnabled());

  // A named file that is not there counts as none.
  platform::resetProgramState();
  folder.writeIni("[Rating]\nDirect Points File=GONE.DAT\n");
  EXPECT_EQ(LookupDirectPointCode("00501"), 0);
  EXPECT_FALSE(DirectPointsEnabled());
}



TEST_F(DirectPointsTest, DiscountPairsChooseSingleLine) {
  useFile("10001 1\n20002 0\n30003 2\n");
  EXPECT_TRUE(DirectPointDiscountsApply("10001", "10001"));  // default pair 1,1
  EXPECT_FALSE(DirectPointDiscountsApply("10001", "20002"));
  EXPECT_FALSE(DirectPointDiscountsApply("30003", "10001"));

  platform::resetProgramState();
  folder.writeIni("[Rating]\nDirect Points File=DP.DAT\nDP Discounts Apply For=1,1;2,1;0,0\n");
  EXPECT_TRUE(DirectPointDiscountsApply("30003", "10001"));
  EXPECT_TRUE(DirectPointDiscountsApply("20002", "20002"));
  EXPECT_FALSE(DirectPointDiscountsApply("10001", "30003"));
  // The pairs are read once: a later change is not seen.
  folder.writeIni("[Rating]\nDirect Points File=DP.DAT\nDP Discounts Apply For=1,2\n");
  EXPECT_FALSE(DirectPointDiscountsApply("10001", "30003"));
}

// A whole file holds the byte of every US ZIP: a shorter one lost the points past its end, which
// would read as not direct.
TEST_F(DirectPointsTest, AFileShortOfTheUsZipsIsDamaged) {
  folder.writeIni("[Rating]\n");
  EXPECT_EQ(damagedDirectPointsFile(), "");
  const struct {
    const char* size;
    bool damaged;
  } cases[] = {{"0", true}, {"74999", true}, {"99998", true}, {"99999", false}, {"130000", false}};
  for (const auto& c : cases) {
    platform::resetProgramState();
    useFile(QByteArray("size = ") + c.size + "\n10001 1\n");
    EXPECT_EQ(damagedDirectPointsFile(), c.damaged ? "DP.DAT" : "") << c.size;
  }
}

TEST_F(DirectPointsTest, CodesAreKeptPerSideForTheSameText) {
  useFile("10001 1\n");
  EXPECT_EQ(GetOriginDirectCode("10001"), 1);
  folder.build("@directpoints DP.DAT\n10001 2\n");
  EXPECT_EQ(GetOriginDirectCode("10001"), 1);  // same text: the kept code
  EXPECT_EQ(GetDestDirectCode("10001"), 2);    // the other side looks it up
  EXPECT_EQ(GetOriginDirectCode("10001 "), 2);
}

// Finding the lane of a point pair in a profile's lane file, and the lane's discounts put into the
// profile (whole percent and dollars to hundredths and cents).
#include "profiles/lane_lookup.h"

#include "profiles/lane_files.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

LaneDiscountRecord lane(const char* fromLow, const char* fromHigh, const char* toLow, const char* toHigh, int32_t ltl) {
  LaneDiscountRecord r = newLaneRecord();
  r.FromLow = QByteArray(fromLow).leftJustified(6, ' ');
  r.FromHigh = QByteArray(fromHigh).leftJustified(6, ' ');
  r.ToLow = QByteArray(toLow).leftJustified(6, ' ');
  r.ToHigh = QByteArray(toHigh).leftJustified(6, ' ');
  for (int k = 2; k <= 7; ++k) r.SingleLine[k] = r.JointLine[k] = ltl;
  return r;
}

TEST(LaneLookupTest, TheFirstLaneWhoseRangesHoldThePairWins) {
  ProgramFolder folder;
  QByteArray content;
  for (const LaneDiscountRecord& r : {lane("12000", "12999", "45000", "45999", 10), lane("12300", "12399", "45600", "45699", 20),
                                      lane("K1A0A0", "K1A9Z9", "45000", "45999", 30)}) {
    content += encodeLaneRecord(r);
  }
  folder.write("Acme.lan", content + "partial");
  struct Case {
    const char* origin;
    const char* dest;
    int32_t ltl;  // 0: no match
  };
  const Case cases[] = {
      {"12345", "45678", 10},  // both lanes hold it: A, the first
      {"123", "45678", 10},    // as text 123 lies between 12000 and 12999
      {"12399", "45000", 10},  {"12999", "45999", 10}, {"13000", "45000", 0},
      {"K1A0B1", "45001", 30}, {"k1a0b1", "45001", 0}, {"12345", "4499", 0},
  };
  for (const Case& c : cases) {
    LaneDiscountRecord found;
    const LaneMatch match = FindLaneForPair("Acme", c.origin, c.dest, found);
    EXPECT_EQ(match, c.ltl ? LaneMatch::Found : LaneMatch::NoMatch) << c.origin << " " << c.dest;
    if (c.ltl) {
      EXPECT_EQ(found.SingleLine[2], c.ltl) << c.origin;
    }
  }
  // Alone, the narrow lane does not hold the 3-digit 123, which sorts before 12300.
  folder.write("Bee.lan", encodeLaneRecord(lane("12300", "12399", "45600", "45699", 20)));
  LaneDiscountRecord found;
  EXPECT_EQ(FindLaneForPair("Bee", "123", "45600", found), LaneMatch::NoMatch);
  EXPECT_EQ(FindLaneForPair("Bee", "12399", "45600", found), LaneMatch::Found);
  EXPECT_EQ(FindLaneForPair("Nobody", "12345", "45678", found), LaneMatch::NoLaneFile);
  folder.write("Empty.lan", "");
  EXPECT_EQ(FindLaneForPair("Empty                         ", "12345", "45678", found), LaneMatch::NoMatch);
}

TEST(LaneLookupTest, TheLaneReplacesOnlyTheDiscountsOfTheProfile) {
  ProfileRecord profile = newProfileRecord("Acme");
  profile.DefaultZip = "60601 ";
  profile.ClassException[3] = 5;
  LaneDiscountRecord r = lane("1", "2", "3", "4", 25);
  r.SingleLine[0] = 7;
  r.JointLine[1] = 12;
  r.SingleLineAMC = 95;
  r.JointLineAMC = 99999;
  ApplyLaneToProfile(profile, r);
  EXPECT_EQ(profile.SingleLine[0], 700);
  EXPECT_EQ(profile.SingleLine[2], 2500);
  EXPECT_EQ(profile.JointLine[1], 1200);
  EXPECT_EQ(profile.SingleLineAMC, 9500);
  EXPECT_EQ(profile.JointLineAMC, 9999900);
  EXPECT_EQ(profile.DefaultZip, "60601 ");
  EXPECT_EQ(profile.ClassException[3], 5);
}

// A damaged lane may hold any 32-bit number: beyond the range of hundredths it stays at the bound
// (where the rating refuses it) instead of wrapping round to a plausible discount.
TEST(LaneLookupTest, ADamagedLaneDiscountStaysAtTheBoundOfTheRange) {
  ProfileRecord profile = newProfileRecord("Acme");
  LaneDiscountRecord r = lane("1", "2", "3", "4", 25);
  r.SingleLine[2] = 2147483647;
  r.JointLine[2] = -2147483647 - 1;
  r.JointLineAMC = 42949673;  // x 100 wraps round to 4 in 32 bits
  ApplyLaneToProfile(profile, r);
  EXPECT_EQ(profile.SingleLine[2], 2147483647);
  EXPECT_EQ(profile.JointLine[2], -2147483647 - 1);
  EXPECT_EQ(profile.JointLineAMC, 2147483647);
}

}  // namespace

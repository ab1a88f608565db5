/*
 * Checks the lookup that turns two points into a lane of a matrix file. Each test builds a matrix
 * from a text description in its own folder, looks up pairs of points and compares the return code
 * and the lane filled in. The code is 0 for a lane found, 05 when the pair has no rate or a
 * position cannot be read, and 06 for a missing file. The name of a damaged file outlives the
 * lookup that set it, so a test that reads it clears it first.
 */
#include "engine/point_matrix.h"

#include "engine/tariff_files.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kFile = "ABC001MX.261";

ZipPointRecord point(int16_t a, int16_t b, int16_t c, int16_t d) {
  ZipPointRecord record;
  record.PointA = a;
  record.PointB = b;
  record.PointC = c;
  record.PointD = d;
  return record;
}
// Gives the point the same number in sections A, B and C. A D point of 0 means it has none, so
// section D stays unread and the minimum charge column is 0.
ZipPointRecord point(int16_t p, int16_t d = 0) { return point(p, p, p, d); }

TEST(LookupPointMatrix, EveryPairOfAFiveByFiveMatrixEitherWayRound) {
  // Lane 10a + b, offset a + b and column b for each pair a <= b: a wrong index formula picks
  // the byte of another pair.
  QByteArray description = "@pointmatrix ABC001MX.261\npoints = 5 5 5 5\n";
  for (int a = 1; a <= 5; ++a) {
    for (int b = a; b <= 5; ++b) {
      // Pair 2 and 4 gets lane 24, offset 6 and column 4. As the points have one digit, 10a + b
      // differs for each pair, so a wrong lane number tells which pair was read.
      description += QStringLiteral("lane %1 %2 = base %3 offset %4 mincol %5\n")
                         .arg(a).arg(b).arg(10 * a + b).arg(a + b).arg(b).toLatin1();
    }
  }
  ProgramFolder folder;
  folder.build(description);
  // Only pairs with a <= b were written, so asking for 4 and 2 must also find lane 24.
  for (int p = 1; p <= 5; ++p) {
    for (int q = 1; q <= 5; ++q) {
      PointPairLane lane;
      ASSERT_EQ(LookupPointMatrix(kFile, point(p, p), point(q, q), lane), "0") << p << " " << q;
      EXPECT_EQ(lane.LaneNumber, 10 * std::min(p, q) + std::max(p, q)) << p << " " << q;
      EXPECT_EQ(lane.LaneType, 'B');
      EXPECT_EQ(lane.PairRateBaseOffset, p + q);
      EXPECT_EQ(lane.PairMinChargeColumn, std::max(p, q));
    }
  }
}

TEST(LookupPointMatrix, LaneNumberAndTypeFromSectionBytes) {
  struct Case {
    int a;
    int b;
    char type;
    int lane;
  };
  // The base cases follow (A - 1) x 256 + B + 1: bytes 2 and 10 give 256 + 10 + 1 = 267. Exception
  // lanes count A down from 255, so 254 and 0 give (255 - 254) x 256 + 0 + 1 = 257. Section A byte
  // 0 is an exception lane too, but its 258 fits neither sum.
  const Case cases[] = {
      {1, 0, 'B', 1},     {2, 10, 'B', 267},  {128, 0, 'B', 32513}, {126, 255, 'B', 32256},
      {255, 5, 'E', 6},   {254, 0, 'E', 257}, {129, 0, 'E', 32257}, {0, 3, 'E', 258},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    folder.build(QStringLiteral("@pointmatrix ABC001MX.261\npoints = 3 3 3 0\nA 2 3 = %1\nB 2 3 = %2\n")
                     .arg(c.a).arg(c.b).toLatin1());
    PointPairLane lane;
    ASSERT_EQ(LookupPointMatrix(kFile, point(3), point(2), lane), "0") << c.a << " " << c.b;
    EXPECT_EQ(lane.LaneType, c.type) << c.a << " " << c.b;
    EXPECT_EQ(lane.LaneNumber, c.lane) << c.a << " " << c.b;
  }
}

TEST(LookupPointMatrix, HighAndExceptionLaneNumbersWrittenByTheBuilder) {
  // The builder encodes lane numbers on its own; each must come back with its type, up to the
  // highest number each kind of lane can have.
  struct Case {
    const char* kind;
    int lane;
    char type;
  };
  // Base numbers jump from 32256 to 32513 because those between would need section A byte 127,
  // which means no rate. The highest exception lane has bytes 129 and 255: 126 x 256 + 256 =
  // 32512.
  const Case cases[] = {
      {"base", 1, 'B'},        {"base", 256, 'B'},      {"base", 257, 'B'},       {"base", 32256, 'B'},
      {"base", 32513, 'B'},    {"base", 32768, 'B'},    {"exception", 1, 'E'},    {"exception", 256, 'E'},
      {"exception", 257, 'E'}, {"exception", 6, 'E'},   {"exception", 32257, 'E'}, {"exception", 32512, 'E'},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    folder.build(QStringLiteral("@pointmatrix ABC001MX.261\npoints = 3 3 3 0\nlane 1 3 = %1 %2\n")
                     .arg(c.kind).arg(c.lane).toLatin1());
    PointPairLane lane;
    ASSERT_EQ(LookupPointMatrix(kFile, point(3), point(1), lane), "0") << c.kind << " " << c.lane;
    EXPECT_EQ(lane.LaneType, c.type) << c.kind << " " << c.lane;
    EXPECT_EQ(lane.LaneNumber, c.lane) << c.kind << " " << c.lane;
  }
}

TEST(LookupPointMatrix, NoRateAndOutOfBoundPositions) {
  ProgramFolder folder;
  folder.build("@pointmatrix ABC001MX.261\n"
               "points = 4 4 4 4\n"
               "lane 1 2 = base 5 offset 1 mincol 1\n"
               "A 3 3 = 127\nB 3 3 = 9\nC 3 3 = 9\nD 3 3 = 9\n"
               "lane 4 4 = base 7\n");
  struct Case {
    const char* what;
    ZipPointRecord origin;
    ZipPointRecord dest;
  };
  // In the last three cases the A points are 1 and 2, a pair that has a lane, so the 05 comes from
  // the one position out of range: in section B, then C, then D.
  const Case cases[] = {
      {"section A byte 127", point(3, 3), point(3, 3)},
      {"PointB 0 gives a negative index", point(1, 0, 1, 0), point(2, 1, 2, 0)},
      {"PointC far beyond the file", point(1, 1, 400, 0), point(2, 2, 400, 0)},
      {"PointD far beyond the file", point(1, 1, 1, 400), point(2, 2, 2, 400)},
  };
  for (const Case& c : cases) {
    PointPairLane lane;
    // The -1 must survive, as a failed lookup leaves the lane number untouched.
    lane.LaneNumber = -1;
    EXPECT_EQ(LookupPointMatrix(kFile, c.origin, c.dest, lane), "05") << c.what;
    EXPECT_EQ(lane.LaneNumber, -1) << c.what;
  }
}

TEST(LookupPointMatrix, PositionPastTheSectionBoundIsNoRate) {
  // Section A's header bound says it ends before the pair's byte.
  ProgramFolder folder;
  folder.build("@pointmatrix ABC001MX.261\npoints = 4 4 4 0\nlane 4 4 = base 3\nlane 1 1 = base 2\n"
               "start B = 305\n");
  PointPairLane lane;
  EXPECT_EQ(LookupPointMatrix(kFile, point(4), point(4), lane), "05");
}

TEST(LookupPointMatrix, SectionDReadOnlyWhenBothPointsHaveOne) {
  // No section D at all: a pair with a point lacking a D point never reads it.
  ProgramFolder folder;
  folder.build("@pointmatrix ABC001MX.261\npoints = 2 2 2 0\nlane 1 2 = exception 6 offset 4\n");
  PointPairLane lane;
  // With section D unread the column must be set to 0, not left at an earlier lane's value, which
  // the 99 stands in for.
  lane.PairMinChargeColumn = 99;
  ASSERT_EQ(LookupPointMatrix(kFile, point(1, 7), point(2, 0), lane), "0");
  EXPECT_EQ(lane.PairMinChargeColumn, 0);
  EXPECT_EQ(lane.PairRateBaseOffset, 4);
  EXPECT_EQ(lane.LaneType, 'E');
  EXPECT_EQ(lane.LaneNumber, 6);
  // Both with D points, but the header has no section D: the position lies past the file.
  EXPECT_EQ(LookupPointMatrix(kFile, point(1, 7), point(2, 3), lane), "05");
}

TEST(LookupPointMatrix, MissingOrHeaderlessFile) {
  ProgramFolder folder;
  PointPairLane lane;
  EXPECT_EQ(LookupPointMatrix(kFile, point(1), point(1), lane), "06");
  folder.write(kFile, QByteArray(100, '\1'));
  EXPECT_EQ(LookupPointMatrix(kFile, point(1), point(1), lane), "05");
}

// The query's lookup leaves the base-lane bytes of an exception lane unread, with the same answers
// (and the same damaged file named) as the lookup that reads them.
TEST(LookupPointMatrix, LaneOfExceptionLanesAnswersAsTheFullLookup) {
  ProgramFolder folder;
  folder.build("@pointmatrix ABC001MX.261\npoints = 4 4 4 0\n"
               "lane 1 2 = exception 6 offset 4\nlane 3 4 = base 9 offset 2\n");
  struct Case {
    const char* what;
    ZipPointRecord origin;
    ZipPointRecord dest;
    const char* code;
  };
  // The failing cases show that the C and D positions of an exception lane are still checked when
  // its bytes are not wanted.
  const Case cases[] = {
      {"exception lane", point(1), point(2), "0"},
      {"base lane", point(3), point(4), "0"},
      {"exception lane, C position far beyond the file", point(1, 1, 400, 0), point(2, 2, 400, 0), "05"},
      {"exception lane, C index below the section", point(1, 1, 0, 0), point(2, 2, 1, 0), "05"},
      {"exception lane, no section D in the file", point(1, 1, 1, 3), point(2, 2, 2, 7), "05"},
      {"exception lane, D index below the section", point(1, 1, 1, 400), point(2, 2, 2, 400), "05"},
  };
  for (const Case& c : cases) {
    PointPairLane all;
    clearDamagedTariffFile();
    EXPECT_EQ(LookupPointMatrix(kFile, c.origin, c.dest, all), c.code) << c.what;
    const QByteArray damagedAfterAll = damagedTariffFile();
    PointPairLane laneOnly;
    // Cleared again, or the name left by the full lookup could pass for one set by this lookup.
    clearDamagedTariffFile();
    EXPECT_EQ(LookupPointMatrix(kFile, c.origin, c.dest, laneOnly, PointMatrixRead::LaneOfExceptionLanes), c.code)
        << c.what;
    EXPECT_EQ(damagedTariffFile(), damagedAfterAll) << c.what;
    if (QByteArray(c.code) != "0") continue;
    EXPECT_EQ(laneOnly.LaneNumber, all.LaneNumber) << c.what;
    EXPECT_EQ(laneOnly.LaneType, all.LaneType) << c.what;
    const bool exception = all.LaneType == 'E';
    // For pair 1 and 2 the full lookup gives offset 4 and the shorter one 0, so that 0 is not the
    // lane's real offset. Code that needs the offset or column of an exception lane must use the
    // full lookup.
    EXPECT_EQ(laneOnly.PairRateBaseOffset, exception ? 0 : all.PairRateBaseOffset) << c.what;
    EXPECT_EQ(laneOnly.PairMinChargeColumn, exception ? 0 : all.PairMinChargeColumn) << c.what;
  }
}

}  // namespace

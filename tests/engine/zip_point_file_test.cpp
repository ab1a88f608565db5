#include "engine/zip_point_file.h"

#include "engine/tariff_files.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kFile = "ABC001ZB.261";

void buildZipFile(const ProgramFolder& folder) {
  folder.build("@zippoints ABC001ZB.261\n"
               "10001 5 6 7 8 11 12 3\n"
               "30303 9 10 11 0 -4 2 0\n"
               "10002 0 9 9 9 9 9 9\n"  // not served although its other fields are set
               "00099 1 1 1 1\n");
}

ZipPointRecord untouched() {
  ZipPointRecord record;
  record.PointA = -7;
  return record;
}

TEST(LookupZipPoints, ReadsBothRecordsOfServedZips) {
  ProgramFolder folder;
  buildZipFile(folder);
  ZipPointRecord origin = untouched(), dest = untouched();
  EXPECT_EQ(LookupZipPoints("10001", "30303", kFile, origin, dest), "0");
  EXPECT_EQ(origin.PointA, 5);
  EXPECT_EQ(origin.PointB, 6);
  EXPECT_EQ(origin.PointC, 7);
  EXPECT_EQ(origin.PointD, 8);
  EXPECT_EQ(origin.RateBaseStep1, 11);
  EXPECT_EQ(origin.RateBaseStep2, 12);
  EXPECT_EQ(origin.AdjustRecord, 3);
  EXPECT_EQ(dest.PointA, 9);
  EXPECT_EQ(dest.PointD, 0);
  EXPECT_EQ(dest.RateBaseStep1, -4);
}

TEST(LookupZipPoints, CodesAndWrittenRecords) {
  struct Case {
    const char* origin;
    const char* dest;
    const char* code;
    bool originWritten;
    bool destWritten;
  };
  const Case cases[] = {
      {"K1A0B1", "10001", "03", false, true},  // Canadian origin; the destination is still looked up
      {"10001", "K1A 0B1", "04", true, false},
      {"10001", "10002", "04", true, false},   // PointA 0: not served
      {"10002", "K1A", "03", false, false},
      {"1000", "10001", "03", false, true},
      {" 10001", "10001", "03", false, true},
      {"10001 ", "10001", "03", false, true},
      {"1O001", "10001", "03", false, true},   // letter O among the digits
      {"00000", "10001", "03", false, true},   // no record 0
      {"99999", "10001", "03", false, true},   // record past the end of the file
      {"10001", "00099", "0", true, true},
  };
  ProgramFolder folder;
  buildZipFile(folder);
  for (const Case& c : cases) {
    ZipPointRecord origin = untouched(), dest = untouched();
    EXPECT_EQ(LookupZipPoints(c.origin, c.dest, kFile, origin, dest), c.code) << c.origin << " " << c.dest;
    EXPECT_EQ(origin.PointA != -7, c.originWritten) << c.origin << " " << c.dest;
    EXPECT_EQ(dest.PointA != -7, c.destWritten) << c.origin << " " << c.dest;
  }
}

// The file holds a record for every ZIP: one it ends before was cut short, and so was a file that
// ends inside a record, from which no ZIP is looked up. Both name the file as damaged.
TEST(LookupZipPoints, AFileCutShortIsNamedAsDamaged) {
  ProgramFolder folder;
  buildZipFile(folder);
  const QByteArray whole = folder.read(kFile);
  const struct {
    qsizetype length;
    const char* code;
    bool originWritten;
  } cases[] = {{30302 * 14, "04", true}, {30303 * 14 - 1, "06", false}};
  for (const auto& c : cases) {
    folder.write(kFile, whole.left(c.length));
    clearDamagedTariffFile();
    ZipPointRecord origin = untouched(), dest = untouched();
    EXPECT_EQ(LookupZipPoints("10001", "30303", kFile, origin, dest), c.code) << c.length;
    EXPECT_EQ(origin.PointA != -7, c.originWritten) << c.length;
    EXPECT_EQ(dest.PointA, -7) << c.length;
    EXPECT_EQ(damagedTariffFile(), kFile) << c.length;
  }
}

TEST(LookupZipPoints, MissingFileWritesNothing) {
  ProgramFolder folder;
  ZipPointRecord origin = untouched(), dest = untouched();
  EXPECT_EQ(LookupZipPoints("10001", "10001", kFile, origin, dest), "06");
  EXPECT_EQ(origin.PointA, -7);
  EXPECT_EQ(dest.PointA, -7);
}

TEST(LookupZipPoints, FileNameMatchesInAnyLetterCase) {
  ProgramFolder folder;
  buildZipFile(folder);
  ZipPointRecord origin, dest;
  EXPECT_EQ(LookupZipPoints("10001", "10001", "abc001zb.261", origin, dest), "0");
}

}  // namespace

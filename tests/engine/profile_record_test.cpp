// Byte layouts of the profile and lane records against files the builder writes from the
// file layouts on its own.
#include "engine/profile_record.h"
#include "profiles/lane_record.h"
#include "tests/support/program_folder.h"
#include "tools/builder/builder.h"

#include <gtest/gtest.h>

TEST(ProfileRecord, DefaultRecordMatchesTheNewProfileLayout) {
  ProgramFolder folder;
  folder.build("@profiles Profiles.dat\nprofile -Default-\n");
  const QByteArray expected = folder.read("Profiles.dat");
  ASSERT_EQ(expected.size(), 500);

  const QByteArray encoded = encodeProfileRecord(newProfileRecord("-Default-"));
  EXPECT_EQ(encoded, expected);
  // A few bytes worked out by hand: name padding, "C", "O", exception slot 18 = 18, "Y".
  EXPECT_EQ(encoded.mid(0, 30), QByteArray("-Default-") + QByteArray(21, ' '));
  // The fields follow one another without gaps: name 30, description 255 and 24 four-byte numbers
  // make 381 bytes, which puts the apply code at 381, the ZIP at 382 and the ZIP end at 388.
  EXPECT_EQ(encoded[381], 'C');
  EXPECT_EQ(encoded[388], 'O');
  // The exceptions start at 393 with two bytes a slot, low byte first. Slot 18 is the last, at 429
  // and 430, so the flag follows at 431.
  EXPECT_EQ(encoded.mid(393 + 36, 2), QByteArray("\x12\x00", 2));
  EXPECT_EQ(encoded[431], 'Y');
}

TEST(ProfileRecord, FilledRecordRoundTripsByteForByte) {
  ProgramFolder folder;
  folder.build(
      "@profiles Profiles.dat\n"
      "profile \"Harbor Supply Co\"\n"
      "description = \"Weekly pallets, dock 4\"\n"
      "single = 7 1250 3000 3000 3000 3000 3000 3000 4500 4500 -4500\n"
      "single_amc = 7550\n"
      "joint = 1000 2000 2000 2000 2000 2000 2000 3500 3500 70000\n"
      "joint_amc = -1\n"
      "apply = R\n"
      "default_zip = K1A0B1\n"
      "default_zip_end = D\n"
      "default_class = 92.5\n"
      "exception 11 = 9\n"
      "exception 18 = -300\n"
      "flag = N\n"
      "reserved = \"\xe9t\xe9\"\n");
  const QByteArray file = folder.read("Profiles.dat");
  // Decoding a short buffer gives zeros instead of failing, so the size is checked first.
  ASSERT_EQ(file.size(), 500);

  const ProfileRecord r = decodeProfileRecord(file);
  EXPECT_EQ(r.Name, QByteArray("Harbor Supply Co").leftJustified(30, ' '));
  EXPECT_EQ(r.Description.size(), 255);
  EXPECT_TRUE(r.Description.startsWith("Weekly pallets, dock 4 "));
  EXPECT_EQ(r.SingleLine[0], 7);
  EXPECT_EQ(r.SingleLine[1], 1250);
  EXPECT_EQ(r.SingleLine[10], -4500);
  EXPECT_EQ(r.SingleLineAMC, 7550);
  // The joint line lists ten numbers where the single line lists eleven, so they fill slots 1 to
  // 10 and slot 0 stays 0. The 70000 would not fit in 16 bits.
  EXPECT_EQ(r.JointLine[0], 0);
  EXPECT_EQ(r.JointLine[10], 70000);
  EXPECT_EQ(r.JointLineAMC, -1);
  EXPECT_EQ(r.DiscountsApply, "R");
  EXPECT_EQ(r.DefaultZip, "K1A0B1");
  EXPECT_EQ(r.DefaultZipEnd, "D");
  EXPECT_EQ(r.DefaultClass, "92.5");
  // A slot the description does not name keeps its own number: 10 stays 10 while 11 becomes 9.
  EXPECT_EQ(r.ClassException[10], 10);
  EXPECT_EQ(r.ClassException[11], 9);
  EXPECT_EQ(r.ClassException[18], -300);
  EXPECT_EQ(r.Flag, "N");
  EXPECT_EQ(r.Reserved.left(3), "\xe9t\xe9");

  // Byte equality also covers the slots not compared one by one above.
  EXPECT_EQ(encodeProfileRecord(r), file);
}

TEST(ProfileRecord, ShortTextsArePaddedAndLongOnesCut) {
  ProfileRecord r = newProfileRecord("ACME");
  r.DefaultZip = "1234567";
  r.DefaultClass = "";
  const QByteArray bytes = encodeProfileRecord(r);
  ASSERT_EQ(bytes.size(), 500);
  // The seventh character is dropped; written out, it would push the ZIP end and the fields after
  // it one byte along.
  EXPECT_EQ(bytes.mid(382, 6), "123456");
  EXPECT_EQ(bytes.mid(389, 4), "    ");
}

TEST(ProfileRecord, DecodingAShortBufferReadsZeros) {
  const ProfileRecord r = decodeProfileRecord(QByteArray("ACME"));
  // Missing bytes come back as zero bytes, not as the blanks that encoding pads with, and the text
  // keeps its full width.
  EXPECT_EQ(r.Name, QByteArray("ACME") + QByteArray(26, '\0'));
  EXPECT_EQ(r.SingleLine[1], 0);
  EXPECT_EQ(r.Reserved.size(), 68);
}

TEST(LaneRecord, NewLaneMatchesTheLaneLayout) {
  ProgramFolder folder;
  folder.build(
      "@lanes TEMPLANE.DAT\n"
      "lane 12300 12399 K1A0A0 K1A9Z9\n"
      "single = 5 10 25 25 25 25 25 25 30 30 31\n"
      "single_amc = 95\n"
      "joint = 11 26 26 26 26 26 26 31 31 32\n"
      "joint_amc = 96\n");
  const QByteArray file = folder.read("TEMPLANE.DAT");
  ASSERT_EQ(file.size(), 160);
  // Four ZIPs of 6 bytes, 24 four-byte numbers and the apply code make 121 bytes; 37 of filler and
  // the line end bring the record to 160.
  EXPECT_EQ(file.mid(121, 37), "EXTRA SPACExxxxxxxxxxxxxxxxxxxxxxxxxX");
  EXPECT_EQ(file.mid(158, 2), "\r\n");

  // The test sets neither the apply code nor the filler, so a new record must encode with the
  // right ones by itself.
  LaneDiscountRecord lane = newLaneRecord();
  lane.FromLow = "12300";
  lane.FromHigh = "12399";
  lane.ToLow = "K1A0A0";
  lane.ToHigh = "K1A9Z9";
  lane.SingleLine = {5, 10, 25, 25, 25, 25, 25, 25, 30, 30, 31};
  lane.SingleLineAMC = 95;
  lane.JointLine = {0, 11, 26, 26, 26, 26, 26, 26, 31, 31, 32};
  lane.JointLineAMC = 96;
  EXPECT_EQ(encodeLaneRecord(lane), file);

  const LaneDiscountRecord back = decodeLaneRecord(file);
  // Decoding keeps the padding, so a five-digit ZIP comes back with a blank and does not equal its
  // unpadded text.
  EXPECT_EQ(back.FromLow, "12300 ");
  EXPECT_EQ(back.ToHigh, "K1A9Z9");
  EXPECT_EQ(back.SingleLine, lane.SingleLine);
  EXPECT_EQ(back.JointLine, lane.JointLine);
  EXPECT_EQ(back.JointLineAMC, 96);
  EXPECT_EQ(back.ApplyCode, "C");
}

TEST(ProfileBuilderKinds, DumpsBuildBackToTheSameBytes) {
  ProgramFolder folder;
  folder.build(
      "@profiles Profiles.dat\nprofile -Default-\nprofile \"Harbor Supply Co\"\n"
      "description = \"  leading blanks kept\"\nsingle = 1 2 3 4 5 6 7 8 9 10 11\nexception 4 = 2\nflag = N\n"
      "@lanes Harbor Supply Co.lan\nlane 12300 12399 K1A0A0 K1A9Z9\nmc = 10\nltl = 25\njoint_amc = 7\n");
  for (const auto& [kind, file] : {std::pair<QByteArray, QString>{"profiles", "Profiles.dat"},
                                   std::pair<QByteArray, QString>{"lanes", "Harbor Supply Co.lan"}}) {
    QString dump, error;
    ASSERT_TRUE(builder::dumpFile(kind, folder.filePath(file), dump, error)) << error.toStdString();
    // The dump carries no @ line, so one is put in front to build it under another name, leaving
    // the first file to compare with.
    folder.build("@" + kind + " Again.dat\n" + dump.toLatin1());
    EXPECT_EQ(folder.read("Again.dat"), folder.read(file)) << kind.constData();
  }
}

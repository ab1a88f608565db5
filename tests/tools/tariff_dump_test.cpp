// The builder's tariff kinds: their files sit at the offsets of the record tables, and a dump
// read back as a description writes the same bytes again.
#include "tests/support/program_folder.h"
#include "tools/builder/builder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray sampleDescription(const char* name) {
  QFile file(QStringLiteral(KOLT_SOURCE_DIR "/sample/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

int16_t int16At(const QByteArray& data, qsizetype at) {
  return int16_t(uint8_t(data[at]) | (uint8_t(data[at + 1]) << 8));
}
int32_t int32At(const QByteArray& data, qsizetype at) {
  return int32_t(uint32_t(uint8_t(data[at])) | (uint32_t(uint8_t(data[at + 1])) << 8) |
                 (uint32_t(uint8_t(data[at + 2])) << 16) | (uint32_t(uint8_t(data[at + 3])) << 24));
}

TEST(TariffKinds, DemoFilesHoldTheirFieldsAtTheTablesOffsets) {
  ProgramFolder folder;
  folder.build(sampleDescription("tariff.desc"));

  const QByteArray zb = folder.read("KST001ZB.261");
  ASSERT_EQ(zb.size(), 99999 * 14);
  const qsizetype dallas = (75201 - 1) * 14;  // points 7 7 7 0, step1 10, step2 0, adjust 2
  EXPECT_EQ(int16At(zb, dallas), 7);
  EXPECT_EQ(int16At(zb, dallas + 6), 0);
  EXPECT_EQ(int16At(zb, dallas + 8), 10);
  EXPECT_EQ(int16At(zb, dallas + 12), 2);

  // Sections of 8, 8, 8 and 3 points follow the 300-byte header; pair (3, 7) is the 3rd row's
  // 5th pair: k = 8 + 7 + 5 = 20.
  const QByteArray mx = folder.read("KST001MX.261");
  EXPECT_EQ(int32At(mx, 0), 300);
  EXPECT_EQ(int32At(mx, 4), 8);
  EXPECT_EQ(int32At(mx, 8), 336);
  EXPECT_EQ(int32At(mx, 16), 372);
  EXPECT_EQ(int32At(mx, 24), 408);
  EXPECT_EQ(int32At(mx, 28), 3);
  EXPECT_EQ(mx.size(), 408 + 6);
  EXPECT_EQ(uint8_t(mx[300 + 20 - 1]), 1);    // base lane 3: high part 1
  EXPECT_EQ(uint8_t(mx[336 + 20 - 1]), 2);    // low part 2
  EXPECT_EQ(uint8_t(mx[372 + 20 - 1]), 5);    // offset 5
  EXPECT_EQ(uint8_t(mx[300 + 17 - 1]), 127);  // pair (3, 4), k = 8 + 7 + 2: no rate
  EXPECT_EQ(uint8_t(mx[300 + 5 - 1]), 255);   // pair (1, 5): exception lane 1

  // Record 7 (rate base 70000, table 2) and the 40M factor of class 18 in table 2.
  const QByteArray br = folder.read("KST001BR.261");
  EXPECT_EQ(int32At(br, 0), 301);
  EXPECT_EQ(int32At(br, 4), 8 * 60);
  EXPECT_EQ(int32At(br, 300 + 6 * 60), 70000);
  EXPECT_EQ(int32At(br, 300 + 6 * 60 + 4), 2);
  EXPECT_EQ(int32At(br, 300 + 6 * 60 + 8), 10000);
  EXPECT_EQ(int32At(br, 300 + 6 * 60 + 24 + 7 * 4), 3100);
  EXPECT_EQ(int32At(br, 300 + 6 * 60 + 24 + 8 * 4), 2800);
  EXPECT_EQ(int32At(br, 300 + 480 + 1080 + 17 * 60 + 24 + 7 * 4), 6800);
  EXPECT_EQ(int32At(br, 300 + 480 + 1080 + 17 * 60 + 24 + 8 * 4), 0);

  const QByteArray er = folder.read("KST001ER.261");
  ASSERT_EQ(er.size(), 1144);
  EXPECT_EQ(int32At(er, 44), 9101);                  // (0, 1)
  EXPECT_EQ(int32At(er, 972), 12000);                // (1, 22)
  EXPECT_EQ(int32At(er, 4 * (11 * 18 + 10)), 1985);  // (10, 18)

  const QByteArray ae = folder.read("KST001AE.261");
  ASSERT_EQ(ae.size(), 2 * 1716);
  EXPECT_EQ(int32At(ae, 6 * (11 * 22 + 1)), 500);  // record 1, (1, 22): add 500
  EXPECT_EQ(int16At(ae, 6 * (11 * 22 + 1) + 4), 0);
  EXPECT_EQ(int32At(ae, 6 * (11 * 5 + 3)), 300);  // (3, 5): raise 3 %
  EXPECT_EQ(int16At(ae, 6 * (11 * 5 + 3) + 4), 2);

  const QByteArray la = folder.read("KST001LA.261");
  ASSERT_EQ(la.size(), 999999);
  EXPECT_EQ(la[100606 - 1], 1);
  EXPECT_EQ(la[100607 - 1], 0);

  // Text tables: the bound in columns 1 to 6, values from column 13, six columns each.
  EXPECT_TRUE(folder.read("KST001MC.261").startsWith("  2000        6500  7200\r\n"));
  EXPECT_TRUE(folder.read("KST001CM.261").startsWith("  8200       10000\r\n"));
}

TEST(TariffKinds, DumpsBuildTheSameFilesAgain) {
  const std::pair<const char*, const char*> files[] = {
      {"zippoints", "KST001ZB.261"},     {"pointmatrix", "KST001MX.261"},    {"baserates", "KST001BR.261"},
      {"exceptionrates", "KST001ER.261"}, {"laneadjust", "KST001AE.261"},    {"laneadjustmap", "KST001LA.261"},
      {"mintable", "KST001MC.261"},       {"rbmintable", "KST001CM.261"},    {"afsfactor", "AFSFILE.DAT"},
      {"tariffspec", "KST001.SPC"},
  };
  ProgramFolder folder;
  folder.build(sampleDescription("tariff.desc"));
  folder.build(sampleDescription("spec.desc"));
  // Cells the readers ignore still come back.
  folder.build("@exceptionrates ODD.ER\nrecord 1\nratebase 7\ncell 1 23 5\ncell 0 0 -3\nrecord 2\n");
  folder.build("@pointmatrix ODD.MX\npoints = 3 2 2 0\nheader = \"ODD\"\nlane 1 2 = exception 300\nC 2 2 = 9\n"
               "start D = 9999\n");
  for (const auto& [kind, name] : files) {
    QString dump, error;
    ASSERT_TRUE(builder::dumpFile(kind, folder.filePath(name), dump, error)) << name << ": " << error.toStdString();
    ProgramFolder again;
    again.build(QByteArray("@") + kind + " " + name + "\n" + dump.toLatin1());
    EXPECT_EQ(again.read(name), folder.read(name)) << name << "\n" << dump.left(2000).toStdString();
  }
  for (const auto& [kind, name] : {std::pair{"exceptionrates", "ODD.ER"}, {"pointmatrix", "ODD.MX"}}) {
    QString dump, error;
    ASSERT_TRUE(builder::dumpFile(kind, folder.filePath(name), dump, error)) << name;
    ProgramFolder again;
    again.build(QByteArray("@") + kind + " " + name + "\n" + dump.toLatin1());
    EXPECT_EQ(again.read(name), folder.read(name)) << name << "\n" << dump.toStdString();
  }
}

}  // namespace

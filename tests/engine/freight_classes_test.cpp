#include "engine/freight_classes.h"

#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <gtest/gtest.h>

TEST(FreightClassLists, DefaultsWhenTheKeysAreMissing) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\nTariff Spec File=KST001.SPC\n");
  const QString ini = folder.filePath("KOLT.INI");

  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, ini);
  ASSERT_EQ(classCount, 18);
  EXPECT_EQ(classes.first(), "500");
  EXPECT_EQ(classes[10], "92.5");
  EXPECT_EQ(classes[12], "77.5");
  EXPECT_EQ(classes.last(), "50");

  QList<int32_t> breaks;
  int16_t breakCount = 0;
  GetWeightBreaks(breaks, breakCount, ini);
  EXPECT_EQ(breaks, (QList<int32_t>{499, 999, 1999, 4999, 9999, 19999, 29999, 39999, 9999999}));
  EXPECT_EQ(breakCount, 9);

  QList<WeightBreakLabel> labels;
  int16_t labelCount = 0;
  GetWeightBreakLabels(labels, labelCount, ini);
  ASSERT_EQ(labelCount, 9);
  EXPECT_EQ(labels[0].Label, "L5C   ");
  EXPECT_EQ(labels[8].Label, "40M   ");
}

TEST(FreightClassLists, ListParsing) {
  struct Case {
    const char* value;
    QStringList entries;
  };
  const Case cases[] = {
      {"100;85", {"100", "85"}},
      {"100;85;", {"100", "85"}},        // a trailing ";" adds no entry
      {";;", {""}},                      // one empty entry
      {"", {""}},                        // an empty value: one empty entry
      {"100;;85", {"100", "", "85"}},
      {"100;85;5", {"100", "85", "5"}},  // a one-character last entry is kept
      {"92.5", {"92.5"}},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    folder.writeIni(QByteArray("[Classes]\nClasses=") + c.value + "\n");
    QStringList classes;
    int16_t count = 0;
    LoadFreightClasses(classes, count, folder.filePath("KOLT.INI"));
    EXPECT_EQ(classes, c.entries) << c.value;
    EXPECT_EQ(count, c.entries.size()) << c.value;
  }
}

TEST(FreightClassLists, WeightBreaksRoundHalfEvenAndLabelsAreSixCharacters) {
  ProgramFolder folder;
  folder.writeIni(
      "[Weights]\n"
      "High Weights=999.5;998.5;x;1500.4\n"
      "Labels=LESS5C;LESSTHAN5C;5C\n");
  const QString ini = folder.filePath("KOLT.INI");

  QList<int32_t> breaks;
  int16_t breakCount = 0;
  GetWeightBreaks(breaks, breakCount, ini);
  EXPECT_EQ(breaks, (QList<int32_t>{1000, 998, 0, 1500}));
  EXPECT_EQ(breakCount, 4);

  QList<WeightBreakLabel> labels;
  int16_t labelCount = 0;
  GetWeightBreakLabels(labels, labelCount, ini);
  ASSERT_EQ(labelCount, 3);
  EXPECT_EQ(labels[0].Label, "LESS5C");
  EXPECT_EQ(labels[1].Label, "LESSTH");
  EXPECT_EQ(labels[2].Label, "5C    ");
}

TEST(CVL, FourBytesLittleEndianSigned) {
  struct Case {
    QByteArray bytes;
    int32_t expected;
  };
  const Case cases[] = {
      {QByteArray("\x01\x00\x00\x00", 4), 1},
      {QByteArray("\x00\x01\x00\x00", 4), 256},
      {QByteArray("\xff\xff\xff\xff", 4), -1},
      {QByteArray("\x00\x00\x00\x80", 4), INT32_MIN},
      {QByteArray("\x15\xcd\x5b\x07", 4), 123456789},
  };
  for (const Case& c : cases) EXPECT_EQ(CVL(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(CVL, WrongLengthShowsItsMessageAndAnswersZero) {
  ScriptedInteraction boxes;
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(CVL(QByteArray("\x01\x00\x00", 3)), 0);
  ASSERT_EQ(boxes.messageTexts(), QStringList{"Illegal CVL Function Call. x>4"});
}

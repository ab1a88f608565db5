#include "engine/freight_classes.h"

#include "engine/rate_computation.h"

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

// The input check and the computation look each article's class up in the list, reading the text
// as a number ("92.50" is 92.5); a blank text is no class even where the list holds 0, which is
// what a blank reads as.
namespace {

// The class list of a settings file that gives it as value.
QStringList classListOf(const QByteArray& value, int16_t& count) {
  ProgramFolder folder;
  folder.writeIni("[Classes]\nClasses=" + value + "\n");
  QStringList classes;
  LoadFreightClasses(classes, count, folder.filePath("KOLT.INI"));
  return classes;
}

}  // namespace

TEST(FreightClassLists, ClassTextsTheCheckAcceptsOrRefuses) {
  int16_t count = 0;
  const QStringList classes = classListOf("100;92.5;85;0;77.5;55", count);
  ASSERT_EQ(count, 6);
  struct Case {
    const char* text;
    qsizetype place;  // in the list, -1 when not listed
    bool listed;
  };
  const Case cases[] = {
      {"100", 0, true},         {"100  ", 0, true},       {" 100", 0, true},       {"100.0", 0, true},
      {"92.5", 1, true},        {"92.50", 1, true},       {"92.5 ", 1, true},      {"92", -1, false},
      {"85", 2, true},          {"85  ", 2, true},        {"58", -1, false},       {"77.5", 4, true},
      {"0", 3, true},           {" 0", 3, true},          {"", 3, false},          {"    ", 3, false},
      {"\t", 3, false},         {"100.0000", 0, true},    {"55", 5, true},         {"5.5", -1, false},
      {"100.00000", 0, true},   {"0000000085", 2, true},  {"92.500000000", 1, true},
      {"1000", -1, false},      {"10", -1, false},        {"-85", -1, false},
  };
  // Twice over, so that the places kept from the first round answer the second.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const QString text = QString::fromLatin1(c.text);
      EXPECT_EQ(freightClassIndex(text, classes), c.place) << c.text << " round " << round;
      EXPECT_EQ(isListedFreightClass(text, classes, count), c.listed) << c.text << " round " << round;
    }
  }
  // Only the first count classes of the list are asked for.
  EXPECT_FALSE(isListedFreightClass(QStringLiteral("77.5"), classes, 4));
  EXPECT_TRUE(isListedFreightClass(QStringLiteral("0"), classes, 4));
}

// Many more class texts than a rating uses, against two lists in turn: each text's place is the
// one of the list it is looked up in.
TEST(FreightClassLists, PlacesOfManyTextsInTwoLists) {
  int16_t count = 0;
  const QStringList first = classListOf("500;400;300;250;200;175;150;125;110;100", count);
  const QStringList second = {QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("150"),
                              QStringLiteral("175"), QStringLiteral("200")};
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n <= 600; n += 5) {
      for (const QString& text : {QString::number(n), QString::number(n).leftJustified(4, QLatin1Char(' '))}) {
        const qsizetype inFirst = first.indexOf(QString::number(n));
        const qsizetype inSecond = second.indexOf(QString::number(n));
        EXPECT_EQ(freightClassIndex(text, first), inFirst) << text.toStdString();
        EXPECT_EQ(freightClassIndex(text, second), inSecond) << text.toStdString();
      }
    }
  }
}

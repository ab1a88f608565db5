/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, then the
 * padding, cutting and trimming of fixed-width text.
 */
#include "platform/text1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
  QByteArray all;
  // The counter is an int: an unsigned char would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = fromWindows1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(toWindows1252(text), all);
}

// The code page leaves 0x81 and 0x8D unassigned; they map to the control characters of the same
// number, so no byte is lost.
TEST(Windows1252, HighRangeMapsToItsCharacters) {
  struct Case {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {
      {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x91, 0x2018},
      {0x92, 0x2019}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9F, 0x0178},
      {0x81, 0x0081}, {0x8D, 0x008D}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0x41, 0x0041},
  };
  for (const Case& c : cases) {
    const QString text = fromWindows1252(QByteArray(1, char(c.byte)));
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0].unicode(), c.unicode) << int(c.byte);
    EXPECT_EQ(toWindows1252(QString(QChar(c.unicode))), QByteArray(1, char(c.byte))) << int(c.byte);
  }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(toWindows1252(QString::fromUtf8("A\u0100B")), QByteArray("A?B"));
  // A character beyond the basic plane is one character, so one mark.
  EXPECT_EQ(toWindows1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
}

TEST(RecordText, PadCutAndTrim) {
  EXPECT_EQ(padText("AB", 4), QByteArray("AB  "));
  EXPECT_EQ(padText("ABCDEF", 4), QByteArray("ABCD"));
  EXPECT_EQ(padText("AB", 4, '0'), QByteArray("AB00"));
  EXPECT_EQ(padText("AB", 0), QByteArray());
  // The length 8 keeps the inner NULs, where a plain literal would end at the first; the space
  // inside "AB C" stays.
  EXPECT_EQ(trimText(QByteArray(" \0AB C\0 ", 8)), QByteArray("AB C"));
  EXPECT_EQ(trimText("    "), QByteArray());
}

// The small helpers of the input boxes: the typed flag and centring a text.
#include "ratingui/field_helpers.h"

#include <gtest/gtest.h>

namespace {

// KeyPressFlag keeps its state between calls, so the order of these lines is part of the test:
// "CLEAR" resets the flag and the last "STATUS" reports it as false.
TEST(FieldHelpersTest, TheTypedFlagAnswersEveryRequestAndOnlyExactWordsChangeIt) {
  EXPECT_FALSE(KeyPressFlag("STATUS"));
  EXPECT_TRUE(KeyPressFlag("KEYPRESS"));
  EXPECT_TRUE(KeyPressFlag("GETSTATUS"));
  EXPECT_TRUE(KeyPressFlag("clear"));
  EXPECT_TRUE(KeyPressFlag("keypress"));
  EXPECT_FALSE(KeyPressFlag("CLEAR"));
  EXPECT_FALSE(KeyPressFlag("STATUS"));
}

TEST(FieldHelpersTest, CenterTextPutsTheOddBlankRight) {
  struct Case {
    const char* text;
    int16_t width;
    const char* expected;
  };
  // Ten columns leave "abc" seven blanks, three before and four after; a text as long as the width
  // or longer comes back uncut.
  const Case cases[] = {
      {"abc", 10, "   abc    "}, {"abcd", 6, " abcd "}, {"abcdef", 6, "abcdef"}, {"toolong", 4, "toolong"},
  };
  for (const Case& c : cases) {
    QString text = c.text;
    int16_t width = c.width;
    CenterText(text, width);
    EXPECT_EQ(text.toStdString(), c.expected);
  }
  QString empty;
  int16_t width = 66;
  CenterText(empty, width);
  EXPECT_EQ(empty, QString(66, ' '));
}

}  // namespace

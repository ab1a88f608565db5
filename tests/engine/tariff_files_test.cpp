#include "engine/tariff_files.h"

#include <gtest/gtest.h>

TEST(TariffFileName, MonthCharacterOfTheDateCode) {
  struct Case {
    const char* tariffId;
    const char* prefix;
    const char* dateCode;
    const char* expected;
  };
  const Case cases[] = {
      {"ABC123", "ZB.", "070315", "ABC123ZB.073"},
      {"ABC123", "ZB.", "071201", "ABC123ZB.07C"},
      {"ABC123", "MX.", "071001", "ABC123MX.07A"},
      {"ABC123", "RT.", "071101", "ABC123RT.07B"},
      {"KST001", "ER.", "260905", "KST001ER.269"},
      // Months outside 1..12 add no character: the extension has only the year.
      {"ABC123", "ZB.", "070001", "ABC123ZB.07"},
      {"ABC123", "ZB.", "071301", "ABC123ZB.07"},
      {"ABC123", "ZB.", "07XX01", "ABC123ZB.07"},
      // The identifier is taken as passed, trailing blanks included.
      {"ABC12 ", "LA.", "070315", "ABC12 LA.073"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TariffFileName(c.tariffId, c.prefix, c.dateCode), QByteArray(c.expected)) << c.dateCode;
  }
}

// A name is answered by its bytes as they are when asked: a name on borrowed bytes that change later
// is not taken for the name it was, and names of equal bytes share one answer.
TEST(TariffFileKey, AnswersTheNameOfTheBytesAsked) {
  const TariffFileNames names = tariffFileNames("KST001", "260905");
  EXPECT_EQ(tariffFileKey(names.zb), QStringLiteral("KST001ZB.269"));
  EXPECT_EQ(tariffFileKey(QByteArray("KST001ZB.269")), QStringLiteral("KST001ZB.269"));
  EXPECT_EQ(tariffFileKey(names.er), QStringLiteral("KST001ER.269"));

  char bytes[] = "KST001MX.269";
  const QByteArray borrowed = QByteArray::fromRawData(bytes, 12);
  EXPECT_EQ(tariffFileKey(borrowed), QStringLiteral("KST001MX.269"));
  bytes[6] = 'B';
  bytes[7] = 'R';
  EXPECT_EQ(tariffFileKey(borrowed), QStringLiteral("KST001BR.269"));
  EXPECT_EQ(tariffFileKey(QByteArray("KST001MX.269")), QStringLiteral("KST001MX.269"));
  EXPECT_EQ(tariffFileKey(QByteArray()), QString());
}

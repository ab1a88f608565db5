// Dates as the programs print them: US style whatever the locale, and a clock tests can set.
#include "platform/dates.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(DatesTest, ShortAndGeneralDatesAreUsStyle) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    QDateTime moment;
    const char* shortDate;
    const char* generalDate;
  };
  const Case cases[] = {
      {{QDate(2026, 12, 12), QTime(20, 20, 0)}, "12/12/2026", "12/12/2026 8:20:00 PM"},
      {{QDate(2026, 1, 5), QTime(9, 5, 7)}, "1/5/2026", "1/5/2026 9:05:07 AM"},
      {{QDate(2026, 7, 4), QTime(12, 0, 30)}, "7/4/2026", "7/4/2026 12:00:30 PM"},
      {{QDate(2026, 7, 4), QTime(0, 0, 1)}, "7/4/2026", "7/4/2026 12:00:01 AM"},
      // Exactly midnight has no time part in the general date.
      {{QDate(2026, 7, 4), QTime(0, 0, 0, 400)}, "7/4/2026", "7/4/2026"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::formatShortDate(c.moment.date()), c.shortDate);
    EXPECT_EQ(platform::formatGeneralDate(c.moment), c.generalDate);
  }
  QLocale::setDefault(before);
}

TEST(DatesTest, TestsCanSetTheClock) {
  const QDateTime moment(QDate(2026, 12, 12), QTime(20, 20, 0));
  platform::setNowForTests(moment);
  EXPECT_EQ(platform::now(), moment);
  platform::setNowForTests(QDateTime());
  EXPECT_LE(qAbs(platform::now().secsTo(QDateTime::currentDateTime())), 5);
}

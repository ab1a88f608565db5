#pragma once
// Dates and times as the programs print them, pinned to US style like the currency, and the clock
// they are taken from.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// The current date and time: the clock, or the moment a test set.
QDateTime now();
// For tests: now() answers this moment until it is given an invalid one.
void setNowForTests(const QDateTime& moment);

// The short date: month, day and four-digit year without leading zeros, "1/5/2026", "12/12/2026".
QString formatShortDate(const QDate& date);
// The general date: the short date and the time with seconds and AM/PM, "12/12/2026 8:20:00 PM".
// A time of exactly midnight is left out, as the general date format does.
QString formatGeneralDate(const QDateTime& moment);

}  // namespace platform

/*
 * Supplies the current moment and prints dates and times through the C locale, so that the user's
 * regional settings don't change the text. While the stored moment is invalid, the system clock
 * answers.
 */
#include "platform/dates.h"

#include "platform/program_state.h"

#include <QLocale>

namespace platform {
namespace {

void forgetFixedNow();

QDateTime& fixedNow() {
  static ProgramState<QDateTime> moment(forgetFixedNow);
  return moment.value();
}

void forgetFixedNow() { fixedNow() = QDateTime(); }

}  // namespace

QDateTime now() { return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime(); }

void setNowForTests(const QDateTime& moment) { fixedNow() = moment; }

QString formatShortDate(const QDate& date) { return QLocale::c().toString(date, QStringLiteral("M/d/yyyy")); }

QString formatGeneralDate(const QDateTime& moment) {
  const QString date = formatShortDate(moment.date());
  const QTime time = moment.time();
  // Milliseconds are not looked at: 00:00:00.500 also prints as the date alone.
  if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) return date;
  return date + u' ' + QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

}  // namespace platform

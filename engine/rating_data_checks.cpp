/*
 * Screens the values a rating would use and words the first bad one as a message for the user.
 * damagedRatingValue runs the value checks in a fixed order and stops at the first non-empty text,
 * while damagedRatingTableFile stands apart and reports on table files. The checks keep no state
 * and correct nothing; they only return text, and the caller must test it for emptiness.
 */
#include "engine/rating_data_checks.h"

#include "engine/charges_after_rating.h"
#include "engine/direct_points.h"
#include "engine/rate_computation.h"
#include "engine/settings_getters.h"
#include "engine/startup_tables.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QFileInfo>

namespace {

constexpr int32_t kWholeDiscount = 10000;  // 100 % in hundredths

QString notValid(const QString& where, const QString& what, const QString& value, const QString& context) {
  QString text = where + QStringLiteral(": ") + what + QLatin1Char(' ') + value;
  if (!context.isEmpty()) text += QLatin1Char(' ') + context;
  return text + QStringLiteral(" is not valid");
}

}  // namespace

QString damagedRatingTableFile() {
  const QString file = startupTables().DamagedFile;
  // A damaged start-up table is named first; the direct points file is asked about only when there
  // is none.
  return file.isEmpty() ? damagedDirectPointsFile() : file;
}

QString fuelPercentProblem(int64_t billedWeight) {
  const QString key = fuelSurchargeKey(billedWeight);
  const QString text = platform::trimBlanks(GetFuelSurcharge(key));
  // A setting left blank ends here as no surcharge; a missing one arrives as "0" and passes the
  // next test.
  if (text.isEmpty()) return {};
  if (platform::isNumberText(text) && platform::numericValue(text) >= 0) return {};
  return notValid(QFileInfo(platform::iniFilePath()).fileName(), key, text, {});
}

QString deliverySurchargeProblem(const QByteArray& destZip) {
  QByteArray amount;
  // No surcharge row for the ZIP counts as sound, and so does an amount of exactly 0.
  if (!DeliverySurchargeText(destZip, amount) || platform::numericValue(amount) >= 0) return {};
  return notValid(QStringLiteral("PELLWOCHG.DAT"), QStringLiteral("delivery surcharge"),
                  QString::fromLatin1(amount.trimmed()), QStringLiteral("for ") + QString::fromLatin1(destZip));
}

QString discountProblem(const ProfileRecord& profile, bool singleLine, const DiscountSource& source) {
  if (profile.DiscountsApply != "R" && profile.DiscountsApply != "C") return {};
  const auto& discounts = singleLine ? profile.SingleLine : profile.JointLine;
  for (int k = 1; k <= 10; ++k) {
    const int32_t percent = discounts[k];
    if (percent >= 0 && percent <= kWholeDiscount) continue;
    // percent is in hundredths either way: 12500 prints as 125, by integer division when the
    // source keeps whole percents.
    const QString value = source.wholePercent ? QString::number(percent / 100)
                                              : platform::shortNumberText(percent / 100.0);
    return notValid(source.file, QStringLiteral("discount"), value + QStringLiteral(" %"), source.what);
  }
  return {};
}

QString damagedRatingValue(const ProfileRecord& profile, bool singleLine, const std::function<DiscountSource()>& source,
                           int64_t billedWeight, const QByteArray& destZip) {
  QString message = discountProblem(profile, singleLine, DiscountSource{});
  // The first pass used an empty source just to detect damage; the message is built again with the
  // real one.
  if (!message.isEmpty()) return discountProblem(profile, singleLine, source());
  message = fuelPercentProblem(billedWeight);
  if (message.isEmpty()) message = deliverySurchargeProblem(destZip);
  return message;
}

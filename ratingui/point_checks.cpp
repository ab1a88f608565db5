/*
 * Judges a typed point code in two steps: its form, without asking the tariff, and then whether
 * the tariff has the point. A caller takes the kind from pointKindOf and passes it to
 * IsValidZipFormat, which consults the allowed kinds and may rewrite the code; IsZipServed is then
 * asked about the rewritten code. The allowed kinds are read from the settings once and shared
 * until resetPointChecks empties them.
 */
#include "ratingui/point_checks.h"

#include "engine/main_module.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "ratingui/rate_base_display.h"

#include <QStringList>

namespace {

void resetPointChecks();

// The kinds of point code accepted, empty until the first call.
QString& validZipTypeFlags() {
  static platform::ProgramState<QString> flags(resetPointChecks);
  return flags.value();
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isLetter(QChar c) {
  const QChar upper = c.toUpper();
  return upper.unicode() >= 65 && upper.unicode() <= 90;
}
bool allDigits(const QString& text) {
  for (QChar c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}
// The first three digits of a US code must name a prefix in use.
bool prefixInRange(const QString& zip) {
  // Compared as a number: 00987 gives 9 and is refused, 01001 gives 10 and passes.
  const double value = platform::numericValue(QStringView(zip).left(3));
  return value >= 10 && value <= 994;
}

}  // namespace

QString GetValidZipTypes() {
  if (!validZipTypeFlags().isEmpty()) return validZipTypeFlags();
  // Filled before the setting is read, so the flags are not empty even when no item matches; an
  // empty string means not read yet.
  validZipTypeFlags() = QStringLiteral("NNNN");
  const QString list = platform::readSettingTrimmed("Rating", "Valid Zip Code Types", "USA5");
  const QString names[] = {"USA3", "USA5", "CAN3", "CAN6"};
  // Items are separated by commas and compared exactly, blanks included.
  for (const QString& item : list.split(QLatin1Char(','))) {
    // "USA3,CAN6" gives YNNY; "USA5, CAN6" gives NYNN, because its second item starts with a
    // blank.
    for (int k = 0; k < 4; ++k) {
      if (item == names[k]) validZipTypeFlags()[k] = QLatin1Char('Y');
    }
  }
  return validZipTypeFlags();
}

bool IsValidZipFormat(QString& zip, const QString& kind) {
  const QString flags = GetValidZipTypes();
  if (kind == QLatin1String("1")) {
    if (flags[0] != QLatin1Char('Y')) return false;
    return (zip.size() == 5 || zip.size() == 3) && allDigits(zip) && prefixInRange(zip);
  }
  if (kind == QLatin1String("2")) {
    if (flags[1] != QLatin1Char('Y')) return false;
    return zip.size() == 5 && allDigits(zip) && prefixInRange(zip);
  }
  if (kind == QLatin1String("3")) {
    if (flags[2] != QLatin1Char('Y')) return false;
    return zip.size() == 3 && isLetter(zip[0]) && isDigit(zip[1]) && isLetter(zip[2]);
  }
  if (kind == QLatin1String("4")) {
    if (flags[3] != QLatin1Char('Y')) return false;
    // The written form has a blank in the middle; whatever stands there is dropped.
    if (zip.size() == 7) zip = zip.left(3) + zip.mid(4, 3);
    // The length test comes first so that the indexing after it stays inside the code.
    return zip.size() == 6 && isLetter(zip[0]) && isDigit(zip[1]) && isLetter(zip[2]) && isDigit(zip[3]) &&
           isLetter(zip[4]) && isDigit(zip[5]);
  }
  return false;
}

bool IsZipServed(RatingWindow& window, const QString& zip) {
  TariffSpec spec;
  GetTariffSpec(spec);
  const QByteArray dateCode = tariffDateCode(spec);
  int32_t rateBase = 0;
  RateTable table;
  const QByteArray code = zip.toLatin1();
  // The code stands at both ends of the query, since only the point itself is in question.
  if (QueryTariff("E", spec.TariffId, dateCode, code, code, rateBase, table) != TariffResultCode::Found) return false;
  if (RbDisplayEnabled()) {
    const QString origin = GetRatingOriginZipText(window);
    const QString dest = GetRatingDestZipText(window);
    if (platform::numericValue(origin) > 0 && platform::numericValue(dest) > 0) {
      int32_t pairRateBase = 0;
      RateTable pairTable;
      // This query only feeds the display; its result code does not change the answer, as the
      // point is already found.
      QueryTariff("R", spec.TariffId, dateCode, origin.toLatin1(), dest.toLatin1(), pairRateBase, pairTable);
      ShowRBNumber(window, pairRateBase);
    }
  }
  return true;
}

QString pointKindOf(const QString& code) {
  // Four digits also become kind "2" and fail there on length, as an empty code does under kind
  // "3".
  if (!code.isEmpty() && isDigit(code[0])) return code.size() == 3 ? QStringLiteral("1") : QStringLiteral("2");
  return code.size() < 4 ? QStringLiteral("3") : QStringLiteral("4");
}

namespace {
void resetPointChecks() { validZipTypeFlags().clear(); }
}  // namespace

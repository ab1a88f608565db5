/*
 * Turns a fixed-width service record and a shipment's figures into a charge in cents. A record is
 * read by its 1-based number, cut into text fields, and priced by AccessorialCharge, which picks
 * the method from the record's code and hands it the figures it needs. The methods keep no state
 * between calls and work in doubles, with texts converted to numbers on use. Each rounds its
 * result before the final step that holds it in the 32-bit range. The amounts change their role
 * from method to method: flat charge, rate, percent, least or largest charge.
 */
#include "engine/accessorials.h"

#include "engine/data_file_checks.h"
#include "platform/binary_io.h"
#include "platform/kept_files.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QList>
#include <cmath>
#include <limits>

namespace {

// The widths stand in file order and add up to the record length: 30 + 2 + 4 + 30 + 3 x 22 + 257 =
// 389. The decoder reads them one after the other, so a changed width shifts every field behind
// it.
constexpr int kNameWidth = 30;
constexpr int kMethodWidth = 2;
constexpr int kUnusedWidth = 4;
constexpr int kPromptWidth = 30;
constexpr int kAmountWidth = 22;
constexpr int kDescriptionWidth = 257;
constexpr int32_t kDefaultAdditionalUnitMinimum = 1250;

double number(const QString& text) { return platform::numericValue(text); }
double number(const QByteArray& text) { return platform::numericValue(text); }

// Whole: to the nearest, a half to the even one.
double whole(double v) { return platform::roundHalfEven(v); }

// A value read to 15 significant digits, as its decimal text shows it.
double to15(double v) { return platform::numericValue(platform::decimalText15(v)); }

// A charge in the 32-bit range of cents; beyond it the charge is held at the limit rather than
// wrapped around.
int32_t cents(double v) {
  // Tested first because every comparison with NaN is false, and converting NaN to an integer is
  // undefined.
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  // The conversion drops decimals, so the methods round before they call this.
  return int32_t(v);
}

double amountA(const AccessorialRecord& r) { return number(r.Amount1); }
double amountB(const AccessorialRecord& r) { return number(r.Amount2); }
double amountC(const AccessorialRecord& r) { return number(r.Amount3); }

// The least charge B: raises r to Whole(B) when B is above it.
bool raiseToLeast(double& r, double b) {
  // The result tells methods 2 and 10 that the least charge applied, which makes them skip their
  // upper limit.
  if (b > r) {
    r = whole(b);
    return true;
  }
  return false;
}

// The least charge of every additional unit of method 7: the first line of "MCF.chg", 1250 cents
// when the file is not there.
double additionalUnitMinimum() {
  if (!platform::fileExists(QStringLiteral("MCF.chg"))) return kDefaultAdditionalUnitMinimum;
  QList<QByteArray> lines;
  // A file that is there but cannot be read or has no lines gives 0, not the default of 1250.
  if (!platform::readLines(QStringLiteral("MCF.chg"), lines) || lines.isEmpty()) return 0;
  return platform::numericValue(lines.first());
}

}  // namespace

AccessorialRecord decodeAccessorialRecord(const QByteArray& bytes) {
  // Longer input is cut as well as shorter input filled, so the reader below gets exactly 389
  // bytes.
  const QByteArray padded = bytes.leftJustified(AccessorialRecord::kRecordLength, ' ', true);
  platform::LeReader in(padded);
  AccessorialRecord r;
  r.ChargeName = in.bytes(kNameWidth);
  r.MethodCode = in.bytes(kMethodWidth);
  r.Unused33 = in.bytes(kUnusedWidth);
  r.Prompt = in.bytes(kPromptWidth);
  r.Amount1 = in.bytes(kAmountWidth);
  r.Amount2 = in.bytes(kAmountWidth);
  r.Amount3 = in.bytes(kAmountWidth);
  r.Description = in.bytes(kDescriptionWidth);
  return r;
}

QString GetAccessorialFileName() {
  return platform::readSettingTrimmed(QStringLiteral("Rating"), QStringLiteral("Accessorial File"),
                                      QStringLiteral("NONE"));
}

int32_t AccessorialRecordCount(const QString& file) {
  platform::KeptFile reader;
  if (!reader.open(file)) return 0;
  // A tail counts as a record only when more than half of it is there: 978 bytes are 2.51 records
  // and count as 3, 972 bytes are 2.499 and count as 2. ReadAccessorialRecord goes by the offset
  // instead and reads a record 3 from both.
  const double count = platform::roundHalfEven(double(reader.size()) / AccessorialRecord::kRecordLength);
  return count > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(count);
}

QString damagedAccessorialFile() {
  const QString file = GetAccessorialFileName();
  // Without a configured accessorial file, "MCF.chg" is not checked either.
  if (file == QLatin1String("NONE")) return {};
  if (dataFileDamaged(file, DataFileKind::Accessorials)) return file;
  // The least charge of an additional unit is a charge in cents ("15X0" is no 15 cents).
  const QString least = QStringLiteral("MCF.chg");
  return dataFileDamaged(least, DataFileKind::AdditionalUnitMinimum) ? least : QString();
}

bool ReadAccessorialRecord(const QString& file, int32_t n, AccessorialRecord& out) {
  if (n < 1) return false;
  platform::KeptFile reader;
  if (!reader.open(file)) return false;
  // Widened to 64 bits before multiplying, so a large record number cannot overflow the offset.
  const qint64 offset = qint64(n - 1) * AccessorialRecord::kRecordLength;
  if (offset >= reader.size()) return false;
  const qint64 count = qMin<qint64>(AccessorialRecord::kRecordLength, reader.size() - offset);
  QByteArray bytes;
  const bool read = reader.readAt(offset, count, bytes);
  reader.close();
  if (!read) return false;
  out = decodeAccessorialRecord(bytes);
  return true;
}

bool UseAccessorialsEnabled() {
  return platform::readSetting(QStringLiteral("Rating"), QStringLiteral("Use Accessorials"), QStringLiteral("YES"))
             .toUpper() == QLatin1String("YES");
}

int accessorialMethodCode(const AccessorialRecord& record) {
  const double code = number(record.MethodCode);
  // A code with a fraction, such as 4.5, gives 0 like one out of range, and AccessorialCharge then
  // charges 0.
  return code >= 1 && code <= 18 && code == std::floor(code) ? int(code) : 0;
}

int64_t accessorialHalfUp(double v) {
  // Reading to 15 digits first removes binary noise: 12.499999999999998 becomes 125 tenths and
  // rounds to 13, where plain truncation would leave 124 and give 12.
  const double tenths = std::trunc(to15(v * 10));
  // Written as a negated test so that NaN lands here too and gives 0. Too large a positive value
  // is held at the 64-bit limit, too large a negative one becomes 0.
  if (!(std::fabs(tenths) < 9e18)) return tenths > 0 ? std::numeric_limits<int64_t>::max() : 0;
  const int64_t t = int64_t(tenths);
  int64_t result = t / 10;
  // The remainder of a negative amount is never positive, so negative amounts are only cut toward
  // zero: -12.7 gives -12.
  const int64_t last = t % 10;
  if (last >= 5) result += 1;
  return result;
}

int32_t AccessorialMethod4And9(const AccessorialRecord&, const QString& amount, const QString& typeLetter) {
  const double dollars = number(amount);
  const bool package = typeLetter == QLatin1String("P");
  // One percent of a dollar is one cent, so dollars times 3 is already the fee in cents: $2,000
  // gives 6000, while $1,000 gives 3000 and is raised to 3500.
  double r = double(accessorialHalfUp(dollars * (package ? 1 : 3)));
  const double least = package ? 1650 : 3500;
  if (r < least) r = least;
  return cents(r);
}

int32_t AccessorialMethod1(const AccessorialRecord& r) { return cents(whole(amountA(r))); }

int32_t AccessorialMethod2(const AccessorialRecord& r, const QString& w) {
  const double b = amountB(r), c = amountC(r);
  double result = double(accessorialHalfUp(number(w) * amountA(r) / 100));
  // Amount3 is an upper limit, used only when it is above 0, not below Amount2, and the least
  // charge did not apply. With 2000 and 5000 as limits, 1875 becomes 2000 and 6000 becomes 5000.
  if (!raiseToLeast(result, b) && c > 0 && b <= c && c < result) result = whole(c);
  return cents(result);
}

int32_t AccessorialMethod3(const AccessorialRecord& r, const QString& ch) {
  // Amount1 is a percent; dollars times percent gives cents, so $200 at 5 is 1000.
  return cents(double(accessorialHalfUp(number(ch) * amountA(r))));
}

int32_t AccessorialMethod5(const AccessorialRecord& r, const QString& q) {
  // Every started dozen counts as full: a quantity of 25 makes 3 units.
  const double units = std::ceil(number(q) / 12);
  double result = double(accessorialHalfUp(units * amountA(r)));
  raiseToLeast(result, amountB(r));
  return cents(result);
}

int32_t AccessorialMethod6(const AccessorialRecord& r, const QString& bw) {
  // A flat charge that falls away from 500 billed pounds up.
  return number(bw) >= 500 ? 0 : cents(whole(amountA(r)));
}

int32_t AccessorialMethod7(const AccessorialRecord& r, const QString& w, const QString& q) {
  const double weight = number(w);
  double result = double(accessorialHalfUp(weight * amountA(r) / 100));
  raiseToLeast(result, amountB(r));
  // The first unit is priced above even when the quantity is 0. Further units are priced by
  // Amount3: 800 lb at 500 and 200 with a quantity of 3 gives 4000 + 2 x 1600 = 7200, if neither
  // least charge is higher.
  const double more = whole(number(q)) - 1;
  if (more > 0) {
    double unit = double(accessorialHalfUp(weight * amountC(r) / 100));
    const double least = additionalUnitMinimum();
    if (unit < least) unit = least;
    result = whole(more * unit + result);
  }
  return cents(result);
}

int32_t AccessorialMethod8(const AccessorialRecord& r, const QString& q, const QString& w) {
  const double byQuantity = double(accessorialHalfUp(number(q) * amountA(r)));
  const double byWeight = double(accessorialHalfUp(number(w) * amountB(r) / 100));
  double result = byQuantity > byWeight ? byQuantity : byWeight;
  const double c = amountC(r);
  // Amount3 is a least charge here, not the upper limit it is in method 2.
  if (result < c) result = whole(c);
  return cents(result);
}

int32_t AccessorialMethod10(const AccessorialRecord& r, const QString& q) {
  const double b = amountB(r), c = amountC(r);
  // Amount1 is a rate per 100 of the quantity, divided in two steps: 150 with 1200 gives 15 x 1200
  // / 10 = 1800.
  double result = double(accessorialHalfUp(amountA(r) / 10 * number(q) / 10));
  if (!raiseToLeast(result, b) && c > 0 && b <= c && c < result) result = whole(c);
  return cents(result);
}

int32_t AccessorialMethod11(const AccessorialRecord& r, const QString& w, const QString& q) {
  const double units = whole(number(q));
  double result = double(accessorialHalfUp(number(w) * amountA(r) / 10 * units / 10));
  raiseToLeast(result, amountB(r));
  const double c = amountC(r);
  // Unlike in method 2, the upper limit has the last word: with a least charge of 3000 and a limit
  // of 2500 the result is at most 2500.
  if (c > 0 && c < result) result = whole(c);
  return cents(result);
}

int32_t AccessorialMethod12(const AccessorialRecord& r, const QString& w, const QString& q) {
  const double weight = number(w);
  // Free time grows with the weight, in the unit of the quantity.
  double freeTime = 420;
  // A weight exactly on a break takes the longer free time: 10,000 lb gets 180.
  if (weight < 10000) freeTime = 120;
  else if (weight < 20000) freeTime = 180;
  else if (weight < 28000) freeTime = 240;
  else if (weight < 36000) freeTime = 300;
  else if (weight < 44000) freeTime = 360;
  const double excess = whole(number(q)) - freeTime;
  double result = 0;
  if (excess > 0) {
    // Amount1 covers the first 60 beyond the free time, and each started 30 after that adds
    // Amount2. At 15,000 lb a quantity of 275 is 95 over, 35 after the first 60, so 2 periods are
    // added.
    const double after = excess - 60;
    const double periods = after < 1 ? 0 : std::ceil(after / 30);
    result = whole(amountA(r) + periods * amountB(r));
  }
  const double c = amountC(r);
  // This least charge holds even when the quantity stays within the free time.
  if (c > result) result = whole(c);
  return cents(result);
}

int32_t AccessorialMethod13(const AccessorialRecord& r, const QString& q) {
  const double n = whole(number(q));
  if (n <= 24) return 0;
  double result = whole(amountA(r));
  if (n > 72) result = whole(result + amountB(r));
  // The steps add up: 25 to 72 costs Amount1, 73 to 120 adds Amount2, and each started 24 beyond
  // 120 adds Amount3. A quantity of 145 thus pays Amount3 twice.
  if (n > 120) result = whole(result + std::ceil((n - 120) / 24) * amountC(r));
  return cents(result);
}

int32_t AccessorialMethod14(const AccessorialRecord& r, const QString& q) {
  // The quantity is rounded before it is multiplied, a half to even, so 2.5 counts as 2.
  return cents(whole(whole(number(q)) * amountA(r)));
}

int32_t AccessorialMethod15(const AccessorialRecord& r, const QString& q) {
  // Adding 0.49 makes a started unit count as full: 2.1 becomes 2.59 and gives 3, while 2 becomes
  // 2.49 and stays 2.
  const double n = whole(to15(number(q) + 0.49));
  double result = whole(n * amountA(r));
  raiseToLeast(result, amountB(r));
  return cents(result);
}

int32_t AccessorialMethod16(const AccessorialRecord& r, const QString& w) {
  double result = whole(amountA(r));
  // Amount2 is a rate per 100 pounds, and the larger of this and the flat Amount1 is charged.
  const double byWeight = amountB(r) * number(w) / 100;
  if (byWeight > result) result = whole(byWeight);
  return cents(result);
}

int32_t AccessorialMethod17(const AccessorialRecord& r, const QString& w, const QString& q) {
  const double n = whole(number(q) + 0.49);
  double result = whole(amountA(r) * n);
  // Amount2 is a rate per single pound here, multiplied by the units: 3 units at 2 cents and 1,000
  // lb give 6000.
  const double byWeight = n * amountB(r) * number(w);
  if (byWeight > result) result = whole(byWeight);
  return cents(result);
}

int32_t AccessorialMethod18(const AccessorialRecord& r, const QString& q) {
  double quantity = number(q);
  // A quantity up to 0.5 is left as it is and rounds to 0 units, which still pays the least
  // charge; 0.6 becomes 1.09 and counts as 1.
  if (quantity > 0.5) quantity += 0.49;
  const double n = whole(to15(quantity));
  double result = whole(n * amountA(r));
  raiseToLeast(result, amountB(r));
  return cents(result);
}

int32_t AccessorialCharge(const AccessorialRecord& record, const AccessorialInputs& in) {
  switch (accessorialMethodCode(record)) {
  case 1: return AccessorialMethod1(record);
  case 2: return AccessorialMethod2(record, in.totalWeight);
  // Methods 4 and 9 differ only in where the dollars come from: the quantity box or the charge
  // before. The blank type letter gives both the 3 % fee.
  case 3: return AccessorialMethod3(record, in.chargeAfterDiscount);
  case 4: return AccessorialMethod4And9(record, in.quantity, QStringLiteral(" "));
  case 5: return AccessorialMethod5(record, in.quantity);
  case 6: return AccessorialMethod6(record, in.billedWeight);
  case 7: return AccessorialMethod7(record, in.totalWeight, in.quantity);
  case 8: return AccessorialMethod8(record, in.quantity, in.totalWeight);
  case 9: return AccessorialMethod4And9(record, in.chargeBefore, QStringLiteral(" "));
  case 10: return AccessorialMethod10(record, in.quantity);
  case 11: return AccessorialMethod11(record, in.totalWeight, in.quantity);
  case 12: return AccessorialMethod12(record, in.totalWeight, in.quantity);
  case 13: return AccessorialMethod13(record, in.quantity);
  case 14: return AccessorialMethod14(record, in.quantity);
  case 15: return AccessorialMethod15(record, in.quantity);
  case 16: return AccessorialMethod16(record, in.totalWeight);
  case 17: return AccessorialMethod17(record, in.totalWeight, in.quantity);
  case 18: return AccessorialMethod18(record, in.quantity);
  default: return 0;
  }
}

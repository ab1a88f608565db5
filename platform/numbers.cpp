#include "platform/numbers.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace platform {
namespace {

// The longest leading number of a text as plain ASCII, ready for a locale-free conversion. A
// std::string keeps the usual short number off the heap: table readers call this per line.
template <typename CharAt>
std::string leadingNumber(qsizetype size, CharAt at) {
  qsizetype i = 0;
  while (i < size && (at(i) == ' ' || at(i) == '\t')) ++i;
  std::string number;
  if (i < size && (at(i) == '+' || at(i) == '-')) number += char(at(i++));
  bool digits = false;
  while (i < size && at(i) >= '0' && at(i) <= '9') {
    number += char(at(i++));
    digits = true;
  }
  if (i < size && at(i) == '.') {
    number += '.';
    ++i;
    while (i < size && at(i) >= '0' && at(i) <= '9') {
      number += char(at(i++));
      digits = true;
    }
  }
  if (!digits) return {};
  // An exponent counts only when digits follow it ("1E3" is 1000, "1E" is 1).
  if (i < size && (at(i) == 'e' || at(i) == 'E')) {
    qsizetype j = i + 1;
    std::string exponent("e");
    if (j < size && (at(j) == '+' || at(j) == '-')) exponent += char(at(j++));
    const qsizetype firstDigit = j;
    while (j < size && at(j) >= '0' && at(j) <= '9') exponent += char(at(j++));
    if (j > firstDigit) number += exponent;
  }
  return number;
}

// Locale-free conversions: the C library's would follow the user's locale for the decimal point.
double toDouble(const std::string& number) {
  const char* begin = number.data();
  const char* end = begin + number.size();
  if (begin != end && *begin == '+') ++begin;
  double value = 0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

// Digits and decimal exponent of a finite, non-zero magnitude with 15 significant digits:
// value = 0.d1d2...d15 * 10^exponent. Answers the count of digits written, trailing zeros dropped.
int significantDigits(double magnitude, char (&digits)[16], int& exponent) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  // "d.dddddddddddddde[+-]xx"
  const char* const e = std::find(buffer, result.ptr, 'e');
  int count = 0;
  digits[count++] = buffer[0];
  for (const char* p = buffer + 2; p < e && count < 16; ++p) digits[count++] = *p;
  const char* p = e + 1;
  const bool negative = p < result.ptr && *p == '-';
  if (p < result.ptr && (*p == '-' || *p == '+')) ++p;
  int power = 0;
  for (; p < result.ptr; ++p) power = power * 10 + (*p - '0');
  exponent = (negative ? -power : power) + 1;
  while (count > 1 && digits[count - 1] == '0') --count;
  return count;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The 15-significant-digit decimal form of a finite, non-zero magnitude, as significantDigits
// gives it.
struct Decimal15 {
  char digits[16];
  int count = 0;
  int exponent = 0;
};

Decimal15 decimal15(double magnitude) {
  Decimal15 d;
  // Most amounts are the nearest double of a short decimal n / 10^k (cents, percents, weights).
  // Such a decimal of at most 15 digits is the one 15-digit text of its double (any such decimal
  // reads back to itself through the double), so its digits are those of n. Both n (below 2^53)
  // and 10^k are exact, so the one correctly rounded division shows whether it is the nearest.
  for (int k = 0; k <= 6; ++k) {
    const double scaled = magnitude * kPowersOfTen[k];
    if (!(scaled < 1e15)) break;
    const double whole = std::nearbyint(scaled);
    if (whole == 0 || whole >= 1e15 || whole / kPowersOfTen[k] != magnitude) continue;
    char reversed[16];
    int count = 0;
    for (uint64_t n = uint64_t(whole); n != 0; n /= 10) reversed[count++] = char('0' + n % 10);
    d.exponent = count - k;
    int skip = 0;
    while (reversed[skip] == '0') ++skip;  // trailing zeros dropped
    for (int i = count - 1; i >= skip; --i) d.digits[d.count++] = reversed[i];
    return d;
  }
  d.count = significantDigits(magnitude, d.digits, d.exponent);
  return d;
}

// The double nearest n * 10^power, n below 2^53: one correctly rounded product or quotient of two
// exact doubles where the power of ten is exact, else the full conversion.
double scaledByPowerOfTen(uint64_t n, int power) {
  if (power >= 0 && power <= 22) return double(n) * kPowersOfTen[power];
  if (power < 0 && power >= -22) return double(n) / kPowersOfTen[-power];
  char text[48];
  const auto digitsEnd = std::to_chars(text, text + 24, n).ptr;
  *digitsEnd = 'e';
  const auto end = std::to_chars(digitsEnd + 1, text + sizeof text, power).ptr;
  double value = 0;
  std::from_chars(text, end, value);
  return value;
}

// The digits of a decimal form as a whole number (at most 15 of them, so below 2^53).
uint64_t leadingDigits(const Decimal15& d, int count) {
  uint64_t n = 0;
  for (int i = 0; i < count; ++i) n = n * 10 + uint64_t(d.digits[i] - '0');
  return n;
}

// A QString of plain ASCII written straight into its own storage.
QString asciiText(const char* text, qsizetype size) {
  QString result(size, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(result.data());
  for (qsizetype i = 0; i < size; ++i) out[i] = char16_t(static_cast<unsigned char>(text[i]));
  return result;
}

// Splits a non-negative decimal text "123.45" into its integer and fraction digits.
void splitDecimal(const QString& text, QString& whole, QString& fraction) {
  const qsizetype point = text.indexOf('.');
  whole = point < 0 ? text : text.left(point);
  fraction = point < 0 ? QString() : text.mid(point + 1);
  if (whole == "0") whole.clear();
}

}  // namespace

namespace {

// The value of a leading plain number of at most 15 digits, whole or with a point (most texts
// read back: weights, cents, codes, amounts), and 0 for a text with no leading digits at all (an
// empty box or slot); nullopt for anything else, left to the full reading.
// Its digits N (below 2^53) and the power of ten k below them are exact doubles, so N / 10^k, one
// correctly rounded division, is the double nearest the text: the full reading's answer.
// The digits from i on added to value; answers where they end. Beyond 19 digits value wraps,
// and such a number is left to the full reading.
template <typename CharAt>
qsizetype addDigits(qsizetype i, qsizetype size, CharAt at, uint64_t& value) {
  for (; i < size; ++i) {
    const unsigned digit = unsigned(at(i)) - '0';
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  return i;
}

template <typename CharAt>
std::optional<double> leadingPlainNumber(qsizetype size, CharAt at) {
  qsizetype i = 0;
  while (i < size && (at(i) == ' ' || at(i) == '\t')) ++i;
  const bool negative = i < size && at(i) == '-';
  if (i < size && (at(i) == '+' || at(i) == '-')) ++i;
  uint64_t value = 0;
  const qsizetype wholeStart = i;
  i = addDigits(i, size, at, value);
  qsizetype digits = i - wholeStart;
  qsizetype decimals = 0;
  if (i < size && at(i) == '.') {
    const qsizetype fractionStart = ++i;
    i = addDigits(i, size, at, value);
    decimals = i - fractionStart;
    digits += decimals;
  }
  // No digit before the first character that is neither a digit nor the first point: no number.
  if (digits == 0) return 0.0;
  if (digits > 15 || (i < size && (at(i) == '.' || at(i) == 'e' || at(i) == 'E'))) return std::nullopt;
  const double magnitude = double(int64_t(value)) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

// The full reading, apart so that the usual short number is read without its preparations.
template <typename CharAt>
[[gnu::noinline]] double fullNumericValue(qsizetype size, CharAt at) {
  return toDouble(leadingNumber(size, at));
}

}  // namespace

double numericValue(QStringView text) {
  const auto at = [&](qsizetype i) { return text[i].unicode(); };
  if (const std::optional<double> plain = leadingPlainNumber(text.size(), at)) return *plain;
  return fullNumericValue(text.size(), at);
}

double numericValue(const QByteArray& text) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
  if (const std::optional<double> plain = leadingPlainNumber(text.size(), at)) return *plain;
  return fullNumericValue(text.size(), at);
}

bool isPlainDecimal(QStringView text) {
  // Trimmed only when an end is blank: a typed weight seldom is.
  const QStringView t =
      !text.isEmpty() && (text.front().isSpace() || text.back().isSpace()) ? text.trimmed() : text;
  int digits = 0;
  int points = 0;
  for (const QChar c : t) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++digits;
    else if (c == QLatin1Char('.')) ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

bool isPlainAmount(QStringView text) {
  const QStringView t = text.trimmed();
  if (!isPlainDecimal(t)) return false;
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  if (point >= 0 && t.size() - point - 1 > 2) return false;
  // The largest 32-bit amount of cents, in dollars: the same nearest double as the text reads.
  return numericValue(t) <= 21474836.47;
}

bool isNumberText(QStringView text) {
  const QStringView t = text.trimmed();
  // The leading number keeps every character it reads (sign, digits, point, exponent).
  const std::string number = leadingNumber(t.size(), [&](qsizetype i) { return t[i].unicode(); });
  return !number.empty() && qsizetype(number.size()) == t.size();
}

double roundHalfEven(double value) {
  // A whole value (most weights and their sums) is its own rounding, sign of zero included; the
  // bound keeps the conversion defined.
  if (std::fabs(value) < 9e15 && double(int64_t(value)) == value) return value;
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double diff = value - below;
  if (diff < 0.5) return below;
  if (diff > 0.5) return below + 1;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::optional<int16_t> toInt16(double value) {
  const double rounded = roundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

std::optional<int32_t> toInt32(double value) {
  // A whole value in the range (most weights and their sums) is its own rounding.
  if (value >= -2147483648.0 && value <= 2147483647.0 && double(int32_t(value)) == value) return int32_t(value);
  const double rounded = roundHalfEven(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

bool incrementCount16(int16_t& count) {
  if (count >= std::numeric_limits<int16_t>::max()) return false;
  ++count;
  return true;
}

namespace {

// The 15-digit decimal text of a finite, non-zero value written into text (room for 400
// characters: the smallest magnitude has "0." and some 323 zeros before its digits); answers the
// end. A magnitude below 1 starts "0." or, without its zero, ".".
char* writeDecimal15(double value, bool zeroBeforePoint, char* text) {
  const Decimal15 d = decimal15(std::fabs(value));
  const int count = d.count;
  const int exponent = d.exponent;
  const char* const digits = d.digits;
  char* p = text;
  if (value < 0) *p++ = '-';
  if (exponent <= 0) {
    if (zeroBeforePoint) *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, -exponent, '0');
    p = std::copy_n(digits, count, p);
  } else if (exponent >= count) {
    p = std::copy_n(digits, count, p);
    p = std::fill_n(p, exponent - count, '0');
  } else {
    p = std::copy_n(digits, exponent, p);
    *p++ = '.';
    p = std::copy_n(digits + exponent, count - exponent, p);
  }
  return p;
}

}  // namespace

QString decimalText15(double value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  // Written into one buffer: a rating writes a few dozen of these.
  char text[400];
  return asciiText(text, writeDecimal15(value, true, text) - text);
}

double roundHalfUp(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (value == 0) return 0;
  if (decimals < 0) decimals = 0;
  if (decimals == 0) {
    // To a whole number, below 1e9 (charges and surcharges in cents): the text has at least six
    // decimals and lies within 5e-7 of the value, so away from the half its first decimal is 5 or
    // more exactly when the fraction is at least a half (a fraction just below 1 whose text shows
    // the next whole number gives the same answer). Near the half the text decides.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e9) {
      const double whole = double(int64_t(magnitude));
      const double fraction = magnitude - whole;
      if (std::fabs(fraction - 0.5) > 1e-6) {
        const double rounded = fraction > 0.5 ? whole + 1 : whole;
        return value < 0 ? -rounded : rounded;
      }
    }
  }
  // Worked on the digits of the decimal text: those up to the wanted decimal kept, plus one when
  // the next is 5 or more (half away from zero).
  const Decimal15 d = decimal15(std::fabs(value));
  const int kept = d.exponent + decimals;
  double magnitude = 0;
  if (kept >= d.count) {
    // Nothing to drop: the value is that of its text (28559.999999999996 is 28560 on its text).
    magnitude = scaledByPowerOfTen(leadingDigits(d, d.count), d.exponent - d.count);
  } else {
    const uint64_t n = kept > 0 ? leadingDigits(d, kept) : 0;
    const bool up = kept >= 0 && d.digits[kept] >= '5';
    magnitude = scaledByPowerOfTen(n + (up ? 1 : 0), -decimals);
  }
  return value < 0 ? -magnitude : magnitude;
}

QString shortNumberText(double value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  char text[400];
  return asciiText(text, writeDecimal15(value, false, text) - text);
}

namespace {

// The dollar text of cents written backwards from end; answers its first character.
char* writeAmount(int64_t cents, char* end) {
  const bool negative = cents < 0;
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
  uint64_t whole = magnitude / 100;
  const unsigned fraction = unsigned(magnitude % 100);
  char* p = end;
  if (fraction != 0) {
    if (fraction % 10 != 0) *--p = char('0' + fraction % 10);
    *--p = char('0' + fraction / 10);
    *--p = '.';
  }
  if (whole != 0 || fraction == 0) {
    do {
      *--p = char('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
  }
  if (negative) *--p = '-';
  return p;
}

}  // namespace

QString amountText(int64_t cents) {
  // Written digit by digit: a rating writes a few dozen of these.
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  const char* const begin = writeAmount(cents, end);
  return asciiText(begin, end - begin);
}

void assignAmountText(QString& text, int64_t cents) {
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  const char* const begin = writeAmount(cents, end);
  const qsizetype size = end - begin;
  // The slot usually holds this very amount already (the same shipment rated again).
  if (text.size() == size) {
    const char16_t* current = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    while (i < size && current[i] == char16_t(begin[i])) ++i;
    if (i == size) return;
  }
  if (!text.isDetached() || text.capacity() < size) {
    text = asciiText(begin, size);
    return;
  }
  text.resize(size);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (qsizetype i = 0; i < size; ++i) out[i] = char16_t(begin[i]);
}

double amountValue(int64_t cents) {
  // Both cents and 100 are exact doubles, so one division gives the double nearest the text, as
  // the reading of its at most 15 digits does; larger amounts are read from their text.
  constexpr int64_t kLimit = 1000000000000000;
  if (cents > -kLimit && cents < kLimit) return double(cents) / 100.0;
  return numericValue(amountText(cents));
}

QString formatMask(double value, QStringView mask) {
  const qsizetype point = mask.indexOf(u'.');
  const QStringView wholeMask = point < 0 ? mask : mask.left(point);
  const QStringView fractionMask = point < 0 ? QStringView() : mask.mid(point + 1);
  const qsizetype decimals = fractionMask.size();

  const double rounded = roundHalfUp(value, int(decimals));
  // The rounded value's decimal text: its integer digits (none below 1) and its fraction digits.
  Decimal15 d;
  if (rounded != 0 && std::isfinite(rounded)) d = decimal15(std::fabs(rounded));
  const auto digitAt = [&d](qsizetype place) {  // place 0 is the first digit of the text's form
    return place >= 0 && place < d.count ? d.digits[place] : '0';
  };
  const qsizetype wholeDigits = std::max(0, d.exponent);

  // Integer part: every digit of the value, then the mask's "0" places still uncovered, counted
  // from the first "0" of the mask to the right.
  qsizetype wholeWidth = wholeDigits;
  const qsizetype firstZero = wholeMask.indexOf(u'0');
  if (firstZero >= 0) wholeWidth = std::max(wholeWidth, wholeMask.size() - firstZero);

  // Fraction part: as many digits as the mask has places; "#" places at the end drop their zeros.
  qsizetype keep = decimals;
  while (keep > 0 && fractionMask[keep - 1] == u'#' && digitAt(d.exponent + keep - 1) == '0') --keep;

  const bool negative = rounded < 0;
  QString text(qsizetype(negative) + wholeWidth + (point >= 0 ? 1 + keep : 0), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  if (negative) *out++ = u'-';
  out = std::fill_n(out, wholeWidth - wholeDigits, u'0');
  for (qsizetype i = 0; i < wholeDigits; ++i) *out++ = char16_t(digitAt(i));
  if (point >= 0) {
    *out++ = u'.';
    for (qsizetype i = 0; i < keep; ++i) *out++ = char16_t(digitAt(d.exponent + i));
  }
  return text;
}

namespace {

// "$1,234.50" from whole cents, by integer arithmetic, written backwards from end; answers its
// first character.
char* writeCurrency(int64_t cents, char* end) {
  const bool negative = cents < 0;
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
  char* p = end;
  if (negative) *--p = ')';
  *--p = char('0' + magnitude % 10);
  *--p = char('0' + magnitude / 10 % 10);
  *--p = '.';
  magnitude /= 100;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--p = ',';
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  *--p = '$';
  if (negative) *--p = '(';
  return p;
}

// The cents the currency text of an amount shows, when below 1e13. An amount that is whole cents
// (the usual case: the engine's amounts are cents) has a decimal text of at most two decimals, so
// rounding it on that text changes nothing; below 1e13 cents the 15-digit text gives the cents
// back exactly. Any other amount is rounded on its text first, which makes it whole cents in turn.
std::optional<int64_t> currencyCents(double dollars) {
  const double cents = std::nearbyint(dollars * 100);
  if (std::fabs(cents) < 1e13 && cents / 100 == dollars) return int64_t(cents);
  const double rounded = roundHalfUp(dollars, 2);
  const double roundedCents = std::nearbyint(rounded * 100);
  if (std::fabs(roundedCents) < 1e13 && roundedCents / 100 == rounded) return int64_t(roundedCents);
  return std::nullopt;
}

}  // namespace

QString formatCurrency(double dollars) {
  if (const std::optional<int64_t> cents = currencyCents(dollars)) {
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    const char* const begin = writeCurrency(*cents, end);
    return asciiText(begin, end - begin);
  }
  const double rounded = roundHalfUp(dollars, 2);
  QString whole;
  QString fraction;
  splitDecimal(decimalText15(std::fabs(rounded)), whole, fraction);
  if (whole.isEmpty()) whole = QStringLiteral("0");
  fraction = fraction.leftJustified(2, '0', true);
  for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, ',');
  const QString text = '$' + whole + '.' + fraction;
  return rounded < 0 ? '(' + text + ')' : text;
}

bool isCurrencyText(QStringView text, double dollars) {
  const std::optional<int64_t> cents = currencyCents(dollars);
  if (!cents) return text == formatCurrency(dollars);
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  const char* const begin = writeCurrency(*cents, end);
  if (text.size() != end - begin) return false;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i].unicode() != char16_t(begin[i])) return false;
  return true;
}

int32_t clampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

}  // namespace platform

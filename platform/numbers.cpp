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
// read back: weights, cents, codes, amounts); nullopt for anything else, left to the full reading.
// Its digits N (below 2^53) and the power of ten k below them are exact doubles, so N / 10^k, one
// correctly rounded division, is the double nearest the text: the full reading's answer.
template <typename CharAt>
std::optional<double> leadingPlainNumber(qsizetype size, CharAt at) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  qsizetype i = 0;
  while (i < size && (at(i) == ' ' || at(i) == '\t')) ++i;
  const bool negative = i < size && at(i) == '-';
  if (i < size && (at(i) == '+' || at(i) == '-')) ++i;
  int64_t value = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; i < size; ++i) {
    const auto c = at(i);
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return std::nullopt;
      value = value * 10 + (c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < size && (at(i) == '.' || at(i) == 'e' || at(i) == 'E')) return std::nullopt;
  const double magnitude = double(value) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

}  // namespace

double numericValue(QStringView text) {
  const auto at = [&](qsizetype i) { return text[i].unicode(); };
  if (const std::optional<double> plain = leadingPlainNumber(text.size(), at)) return *plain;
  return toDouble(leadingNumber(text.size(), at));
}

double numericValue(const QByteArray& text) {
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
  if (const std::optional<double> plain = leadingPlainNumber(text.size(), at)) return *plain;
  return toDouble(leadingNumber(text.size(), at));
}

bool isPlainDecimal(QStringView text) {
  const QStringView t = text.trimmed();
  int digits = 0;
  int points = 0;
  for (const QChar c : t) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++digits;
    else if (c == QLatin1Char('.')) ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

bool isNumberText(QStringView text) {
  const QStringView t = text.trimmed();
  // The leading number keeps every character it reads (sign, digits, point, exponent).
  const std::string number = leadingNumber(t.size(), [&](qsizetype i) { return t[i].unicode(); });
  return !number.empty() && qsizetype(number.size()) == t.size();
}

double roundHalfEven(double value) {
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
  const double rounded = roundHalfEven(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

bool incrementCount16(int16_t& count) {
  if (count >= std::numeric_limits<int16_t>::max()) return false;
  ++count;
  return true;
}

QString decimalText15(double value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
  char digits[16];
  int exponent = 0;
  const int count = significantDigits(std::fabs(value), digits, exponent);

  // Written into one buffer: a rating writes a few dozen of these. The widest text is the
  // smallest magnitude's, "0." and some 323 zeros before its digits.
  char text[400];
  char* p = text;
  if (value < 0) *p++ = '-';
  if (exponent <= 0) {
    *p++ = '0';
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
  return QString::fromLatin1(text, p - text);
}

double roundHalfUp(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  QString text = decimalText15(value);
  const bool negative = text.startsWith('-');
  if (negative) text.remove(0, 1);
  const qsizetype point = text.indexOf('.');
  if (point < 0 || text.size() - point - 1 <= decimals) {
    // Nothing to drop: the value is that of its text (28559.999999999996 is 28560 on its text).
    const double magnitude = toDouble(text.toStdString());
    return negative ? -magnitude : magnitude;
  }

  // Keep the digits up to the wanted decimal, then carry one when the next digit is 5 or more.
  QByteArray kept = text.left(point + 1 + decimals).toLatin1();
  const bool up = text[point + 1 + decimals] >= '5';
  if (kept.endsWith('.')) kept.chop(1);
  if (up) {
    qsizetype i = kept.size() - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '.') continue;
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        kept[i] = char(kept[i] + 1);
        break;
      }
    }
    if (i < 0) kept.prepend('1');
  }
  const double magnitude = toDouble(kept.toStdString());
  return negative ? -magnitude : magnitude;
}

QString shortNumberText(double value) {
  QString text = decimalText15(value);
  if (text.startsWith("0.")) text.remove(0, 1);
  else if (text.startsWith("-0.")) text.remove(1, 1);
  return text;
}

QString amountText(int64_t cents) {
  // Written digit by digit: a rating writes a few dozen of these.
  const bool negative = cents < 0;
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
  uint64_t whole = magnitude / 100;
  const unsigned fraction = unsigned(magnitude % 100);
  char buffer[32];
  char* const end = buffer + sizeof buffer;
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
  return QString::fromLatin1(p, end - p);
}

QString formatMask(double value, QStringView mask) {
  const qsizetype point = mask.indexOf(u'.');
  const QStringView wholeMask = point < 0 ? mask : mask.left(point);
  const QStringView fractionMask = point < 0 ? QStringView() : mask.mid(point + 1);
  const int decimals = int(fractionMask.size());

  const double rounded = roundHalfUp(value, decimals);
  QString whole;
  QString fraction;
  splitDecimal(decimalText15(std::fabs(rounded)), whole, fraction);
  fraction = fraction.leftJustified(decimals, '0', true);

  // Integer part: every digit of the value, then the mask's "0" places still uncovered, counted
  // from the first "0" of the mask to the right.
  QString wholeText = whole;
  const qsizetype firstZero = wholeMask.indexOf(u'0');
  if (firstZero >= 0) {
    const qsizetype forced = wholeMask.size() - firstZero;
    if (wholeText.size() < forced) wholeText = QString(forced - wholeText.size(), '0') + wholeText;
  }

  // Fraction part: "#" places at the end drop their zeros.
  qsizetype keep = fraction.size();
  while (keep > 0 && fractionMask[keep - 1] == u'#' && fraction[keep - 1] == '0') --keep;
  fraction.truncate(keep);

  QString text = wholeText;
  if (point >= 0) text += '.' + fraction;
  if (rounded < 0) text.prepend('-');
  return text;
}

namespace {

// "$1,234.50" from whole cents, by integer arithmetic.
QString currencyFromCents(int64_t cents) {
  const bool negative = cents < 0;
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
  char buffer[40];
  char* const end = buffer + sizeof buffer;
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
  return QString::fromLatin1(p, end - p);
}

}  // namespace

QString formatCurrency(double dollars) {
  // An amount that is whole cents (the usual case: the engine's amounts are cents) has a decimal
  // text of at most two decimals, so rounding it on that text changes nothing: it is written from
  // the cents directly. Below 1e13 cents the 15-digit text gives the cents back exactly.
  const double cents = std::nearbyint(dollars * 100);
  if (std::fabs(cents) < 1e13 && cents / 100 == dollars) return currencyFromCents(int64_t(cents));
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

int32_t clampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

}  // namespace platform

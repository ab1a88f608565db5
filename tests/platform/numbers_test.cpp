#include "platform/numbers.h"

#include <QByteArray>
#include <QLocale>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform;

TEST(NumericValue, TakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},         {"abc", 0},      {"  12abc", 12},   {"\t4", 4},      {"-3.5x", -3.5},
      {"+7", 7},       {".5", 0.5},     {"-.5", -0.5},     {"5.", 5},       {".", 0},
      {"-", 0},        {"1.2.3", 1.2},  {"12 34", 12},     {"1,000", 1},    {"1E3", 1000},
      {"1e+2", 100},   {"25E-2", 0.25}, {"1E", 1},         {"1E+", 1},      {"7Ex", 7},
      {"E5", 0},       {"0042", 42},    {"92.5 lbs", 92.5}, {"x12", 0},
      // Whole numbers, read from their digits up to 15 of them, the rest as any number.
      {"-0", -0.0},    {" -12 ", -12},  {"+0", 0},         {"12e", 12},     {"12E2", 1200},
      {"999999999999999", 999999999999999}, {"1234567890123456", 1234567890123456},
      {"12345678901234567890", 12345678901234567890.0}, {"-42x", -42},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(numericValue(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_DOUBLE_EQ(numericValue(QByteArray(c.text)), c.value) << c.text;
  }
}

// Plain decimals of up to 15 digits give the very double a full decimal reading gives: every
// split of some awkward digit strings by a point, with either sign.
TEST(NumericValue, PlainDecimalsReadToTheNearestDouble) {
  for (const std::string digits : {"1", "3", "20969", "10000001", "123456789012345", "999999999999999",
                                   "900719925474099", "000000000000001", "314159265358979", "33333"}) {
    for (size_t point = 0; point <= digits.size(); ++point) {
      for (const char* sign : {"", "-"}) {
        const std::string text = sign + digits.substr(0, point) + "." + digits.substr(point);
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const double fromText = numericValue(QString::fromStdString(text));
        const double fromBytes = numericValue(QByteArray::fromStdString(text));
        EXPECT_EQ(std::bit_cast<uint64_t>(fromText), std::bit_cast<uint64_t>(expected)) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(fromBytes), std::bit_cast<uint64_t>(expected)) << text;
      }
    }
  }
}

// Texts of digits, points, signs, blanks, exponents and other characters against the rule itself:
// blanks and tabs skipped, a sign, digits with at most one point (one digit at least), an exponent
// only with digits, read to the nearest double (0 when it overflows); 0 without a number.
TEST(NumericValue, SameAsTheFullReadingOnASweep) {
  const auto rule = [](const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) number += text[i++], digits = true;
    if (i < text.size() && text[i] == '.') {
      number += text[i++];
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) number += text[i++], digits = true;
    }
    if (!digits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      size_t j = i + 1;
      std::string exponent = "e";
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
      const size_t first = j;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exponent += text[j++];
      if (j > first) number += exponent;
    }
    const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
    double value = 0;
    const auto result = std::from_chars(begin, number.data() + number.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
  };
  const char alphabet[] = "0123456789012345678901234567890123456789....  \t-+eEx,";
  std::mt19937_64 random(26);
  for (int n = 0; n < 300000; ++n) {
    std::string text;
    const size_t length = random() % 22;
    for (size_t k = 0; k < length; ++k) text += alphabet[random() % (sizeof alphabet - 1)];
    const double expected = rule(text);
    EXPECT_EQ(std::bit_cast<uint64_t>(numericValue(QString::fromStdString(text))), std::bit_cast<uint64_t>(expected))
        << text;
    EXPECT_EQ(std::bit_cast<uint64_t>(numericValue(QByteArray::fromStdString(text))), std::bit_cast<uint64_t>(expected))
        << text;
  }
}

TEST(IsNumberText, TheWholeTextIsOneNumber) {
  for (const char* text : {"12.5", " -3 ", "+7", ".5", "5.", "0", "1E3", "25e-2", "\t4\t"}) {
    EXPECT_TRUE(isNumberText(QString::fromLatin1(text))) << text;
  }
  for (const char* text : {"", "  ", "abc", "12,5", "12.5%", "1.2.3", "12 34", "1E", ".", "-", "x12"}) {
    EXPECT_FALSE(isNumberText(QString::fromLatin1(text))) << text;
  }
}

TEST(NumericValue, ExponentOverflowGivesZeroNotInfinity) {
  EXPECT_EQ(numericValue(QStringLiteral("1E999")), 0);
}

TEST(NumericValue, MinusZeroKeepsItsSign) {
  EXPECT_TRUE(std::signbit(numericValue(QStringLiteral("-0"))));
  EXPECT_TRUE(std::signbit(numericValue(QByteArray("-000"))));
  EXPECT_FALSE(std::signbit(numericValue(QStringLiteral("-"))));  // no number at all
}

TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  } cases[] = {
      {2.5, 2},  {3.5, 4},   {0.5, 0},     {1.5, 2},   {-2.5, -2}, {-3.5, -4},
      {2.49, 2}, {2.51, 3},  {-2.51, -3},  {7, 7},     {0.4, 0},   {1e15 + 0.5, 1e15},
  };
  for (const Case& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

// Whole values are answered without the floor; every value gets the answer of the floor rule.
TEST(RoundHalfEven, SameAsTheFloorRuleOnASweep) {
  const auto floorRule = [](double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double diff = value - below;
    if (diff < 0.5) return below;
    if (diff > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
  };
  std::vector<double> values = {0.0, -0.0, 9e15, -9e15, 9e15 - 1, 9007199254740992.0, 4503599627370495.5,
                                1e300, -1e300, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::min(),
                                -std::numeric_limits<double>::denorm_min()};
  for (int n = -3000; n <= 3000; ++n) {
    for (const double offset : {0.0, 0.25, 0.5, 0.75}) values.push_back(n + offset);
    values.push_back(std::nextafter(n + 0.5, 1e300));
    values.push_back(std::nextafter(n + 0.5, -1e300));
  }
  std::mt19937_64 random(26);
  for (int i = 0; i < 100000; ++i) {
    const double magnitude = std::ldexp(double(random() >> 11), int(random() % 80) - 60);
    values.push_back(i % 2 ? -magnitude : magnitude);
  }
  for (const double value : values) {
    EXPECT_EQ(std::bit_cast<uint64_t>(roundHalfEven(value)), std::bit_cast<uint64_t>(floorRule(value))) << value;
    const double rounded = floorRule(value);
    const std::optional<int32_t> expected =
        rounded >= -2147483648.0 && rounded <= 2147483647.0 ? std::optional<int32_t>(int32_t(rounded)) : std::nullopt;
    EXPECT_EQ(toInt32(value), expected) << value;
  }
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
}

TEST(IntegerConversion, RoundsThenChecksTheRange) {
  EXPECT_EQ(toInt16(32767.4), int16_t(32767));
  EXPECT_EQ(toInt16(32767.5), std::nullopt);  // rounds to 32768
  EXPECT_EQ(toInt16(-32768.5), int16_t(-32768));  // rounds to the even -32768
  EXPECT_EQ(toInt16(-32769), std::nullopt);
  EXPECT_EQ(toInt16(2.5), int16_t(2));
  EXPECT_EQ(toInt16(std::nan("")), std::nullopt);
  EXPECT_EQ(toInt32(2147483646.5), int32_t(2147483646));
  EXPECT_EQ(toInt32(2147483647.5), std::nullopt);
  EXPECT_EQ(toInt32(-2147483648.0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(toInt32(-2147483649.0), std::nullopt);
  EXPECT_EQ(toInt32(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(IntegerConversion, CountStopsAtItsLimit) {
  int16_t count = 32766;
  EXPECT_TRUE(incrementCount16(count));
  EXPECT_EQ(count, 32767);
  EXPECT_FALSE(incrementCount16(count));
  EXPECT_EQ(count, 32767);
}

TEST(DecimalText, FifteenSignificantDigitsInFixedNotation) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {2.675, "2.675"},
      {-2.5, "-2.5"},
      {100, "100"},
      {1.0 / 3, "0.333333333333333"},
      {1e20, "100000000000000000000"},
      {1.5e-7, "0.00000015"},
      {123456789012345678.0, "123456789012346000"},
      {999999999999999.9, "1000000000000000"},
      {-0.00125, "-0.00125"},
      {1234.5, "1234.5"},
      // Short decimals up to six places read from their digits; beyond, the full conversion.
      {0.000001, "0.000001"},
      {0.1234567, "0.1234567"},
      {999999999999999, "999999999999999"},
      {99999999999999.99, "100000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimalText15(c.value), QString::fromLatin1(c.text)) << c.text;
  // The widest texts: the largest double (15 digits, then zeros to 309 places) and the smallest
  // (323 zeros after the point before its digits).
  EXPECT_EQ(decimalText15(1.7976931348623157e308), "179769313486232" + QString(294, '0'));
  EXPECT_EQ(decimalText15(-4.9406564584124654e-324), "-0." + QString(323, '0') + "494065645841247");
}

TEST(RoundHalfUp, RoundsTheDecimalTextAwayFromZero) {
  // Values whose binary form lies just below the half still round up, as their text shows a 5.
  struct Case {
    double value;
    int decimals;
    double rounded;
  } cases[] = {
      {2.675, 2, 2.68},  {1.005, 2, 1.01},   {0.285, 2, 0.29}, {-1.005, 2, -1.01}, {-2.5, 0, -3},
      {2.5, 0, 3},       {9.995, 2, 10},     {1.234, 2, 1.23}, {12345.6789, 0, 12346},
      {0.125, 2, 0.13},  {0.00005, 4, 0.0001}, {5, 2, 5},      {0.004, 2, 0},
      {0.0000005, 6, 0.000001}, {0.0000004, 6, 0}, {123456789.123456789, 4, 123456789.1235},
      {1e30, 2, 1e30},   {-0.5, 0, -1},      {0.049, 0, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundHalfUp(c.value, c.decimals), c.rounded) << c.value;

  // A product just under a whole number in binary is the whole number of its text, exactly.
  const double product = 560000 * 0.051;
  ASSERT_LT(product, 28560.0);
  EXPECT_EQ(roundHalfUp(product, 0), 28560.0);
  EXPECT_EQ(roundHalfUp(product, 2), 28560.0);
  EXPECT_EQ(roundHalfUp(-product, 0), -28560.0);
}

// To whole numbers below 1e9 the fraction decides away from the half; everywhere the answer is
// the one of the decimal text: its digits before the point, plus 1 when the next is 5 or more.
TEST(RoundHalfUp, WholeNumbersSameAsTheTextRuleOnASweep) {
  const auto textRule = [](double value) {
    const QString text = decimalText15(std::fabs(value));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    double whole = 0;
    for (const QChar c : QStringView(text).left(point < 0 ? text.size() : point)) whole = whole * 10 + (c.unicode() - '0');
    if (point >= 0 && text[point + 1] >= QLatin1Char('5')) whole += 1;
    return value < 0 ? -whole : whole;
  };
  std::vector<double> values;
  // Surcharges and discounts: hundredths of a percent of amounts in cents.
  for (int percent = 1; percent <= 10000; percent += 7)
    for (const int64_t amount : {1, 3, 7, 99, 150, 1234, 28560, 560000, 999999, 12345678, 987654321})
      values.push_back(double(percent) / 10000.0 * double(amount));
  // Halves and their neighbours, within and just beyond the margin the fraction is trusted for.
  for (int n = 0; n <= 20000; n += 3) {
    for (const int k : {0, 1, 5, 9, 10, 11, 20, 100}) {
      values.push_back(n + 0.5 + k * 1e-7);
      values.push_back(n + 0.5 - k * 1e-7);
    }
    values.push_back(std::nextafter(n + 0.5, 0.0));
    values.push_back(std::nextafter(n + 1.0, 0.0));
    values.push_back(n + 0.4999999999999);
  }
  for (const double big : {999999999.5, 999999999.4999999, 999999998.99999999, 1e9 + 0.5, 123456789.5000004})
    values.push_back(big);
  std::mt19937_64 random(26);
  for (int i = 0; i < 100000; ++i) values.push_back(std::ldexp(double(random() >> 11), int(random() % 50) - 53));
  for (const double value : values) {
    for (const double signed_ : {value, -value}) {
      if (signed_ == 0) continue;
      EXPECT_EQ(std::bit_cast<uint64_t>(roundHalfUp(signed_, 0)), std::bit_cast<uint64_t>(textRule(signed_)))
          << std::hexfloat << signed_;
    }
  }
}

// A typed weight: digits with at most one point, blanks of any kind around it allowed.
TEST(IsPlainDecimal, DigitsAndOnePointBetweenBlanks) {
  for (const char16_t* text : {u"12.5", u" 12.5", u"12.5 ", u"\t5\t", u"5.", u".5", u"0", u"\u00a0" u"500", u"500\u00a0"})
    EXPECT_TRUE(isPlainDecimal(QStringView(text))) << QString::fromUtf16(text).toStdString();
  for (const char16_t* text : {u"", u"  ", u".", u" . ", u"1.2.3", u"1,500", u"5e2", u"-3", u"ab5c", u"5 5", u"x5 "})
    EXPECT_FALSE(isPlainDecimal(QStringView(text))) << QString::fromUtf16(text).toStdString();
}

// A typed amount of dollars: a plain decimal with at most two decimals that fits 32-bit cents.
TEST(IsPlainAmount, DollarsWithAtMostTwoDecimals) {
  for (const char16_t* text : {u"1500", u" 1500.00 ", u"1500.5", u"1500.", u".5", u"0", u"0.00", u"\t25\t",
                               u"21474836.47", u"0021474836.47"})
    EXPECT_TRUE(isPlainAmount(QStringView(text))) << QString::fromUtf16(text).toStdString();
  for (const char16_t* text : {u"", u"  ", u".", u"1,500", u"2.5.5", u"12.345", u"1500.000", u"$100", u"-5", u"5e2",
                               u"abc", u"1 500", u"21474836.48", u"99999999999999999999"})
    EXPECT_FALSE(isPlainAmount(QStringView(text))) << QString::fromUtf16(text).toStdString();
}

TEST(ShortNumberText, DropsTheZeroBeforeThePoint) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.5, ".5"}, {-0.25, "-.25"}, {12.5, "12.5"}, {100, "100"}, {0, "0"}, {0.1 + 0.2, ".3"}};
  for (const Case& c : cases) EXPECT_EQ(shortNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(AmountText, CentsAsShortestDollars) {
  struct Case {
    int64_t cents;
    const char* text;
  } cases[] = {
      {1250, "12.5"}, {50, ".5"},   {100, "1"},          {0, "0"},
      {-50, "-.5"},   {5, ".05"},   {1205, "12.05"},     {-123456, "-1234.56"},
      {std::numeric_limits<int64_t>::min(), "-92233720368547758.08"},
  };
  for (const Case& c : cases) EXPECT_EQ(amountText(c.cents), QString::fromLatin1(c.text)) << c.text;

  // Written into a string of its own (kept storage) or a shared one, whose other copies stay.
  QString text = QStringLiteral("123456.78");
  const QString copy = text;
  for (const Case& c : cases) {
    assignAmountText(text, c.cents);
    EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
  }
  EXPECT_EQ(copy, QStringLiteral("123456.78"));
  // The same amount again, and another of the same length.
  assignAmountText(text, 1250);
  assignAmountText(text, 1250);
  EXPECT_EQ(text, QStringLiteral("12.5"));
  assignAmountText(text, 1350);
  EXPECT_EQ(text, QStringLiteral("13.5"));
}

// The value of an amount made from its cents is the value read from its text, bit for bit.
TEST(AmountValue, IsTheValueOfTheAmountText) {
  const auto same = [](int64_t cents) {
    const double fromText = numericValue(amountText(cents));
    const double made = amountValue(cents);
    return std::memcmp(&fromText, &made, sizeof made) == 0;
  };
  for (int64_t cents = -200000; cents <= 200000; ++cents) ASSERT_TRUE(same(cents)) << cents;
  uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const int64_t cents = int64_t(state >> 14) % 1000000000000000 * ((state & 1) ? 1 : -1);
    ASSERT_TRUE(same(cents)) << cents;
  }
  for (int64_t cents : {int64_t(999999999999999), int64_t(1000000000000000), int64_t(-1000000000000001),
                        int64_t(9007199254740993), std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    EXPECT_TRUE(same(cents)) << cents;
}

TEST(FormatMask, MasksOfThePrograms) {
  struct Case {
    const char* mask;
    double value;
    const char* text;
  } cases[] = {
      {"#0.00", 5, "5.00"},          {"#0.00", 0.5, "0.50"},        {"#0.00", 0, "0.00"},
      {"#0.00", 12.345, "12.35"},    {"#0.00", 2.675, "2.68"},      {"#0.00", 9.995, "10.00"},
      {"#0.00", 123.4, "123.40"},    {"#0.00", -5, "-5.00"},        {"#0.00", -0.004, "0.00"},
      {"00.00", 5, "05.00"},         {"00.00", 0, "00.00"},         {"00.00", 123, "123.00"},
      {"#00.00", 5, "05.00"},        {"#00.00", 150, "150.00"},     {"#00.00", 1234.5, "1234.50"},
      {"##0.00", 0, "0.00"},         {"##0.00", 42.1, "42.10"},
      {"##.##", 12.5, "12.5"},       {"##.##", 0, "."},             {"##.##", 0.05, ".05"},
      {"##.##", 7, "7."},            {"##.##", 0.004, "."},         {"##.##", 12.345, "12.35"},
      {"####.##", 17.50, "17.5"},    {"####.##", 25, "25."},        {"####.##", 0, "."},
      {"####.##", 1234.567, "1234.57"}, {"####.##", 12345.6, "12345.6"}, {"####.##", -3.1, "-3.1"},
      {"####.00", 25, "25.00"},      {"####.00", 0, ".00"},
      {"##.####", 12.3456, "12.3456"}, {"##.####", 5.25, "5.25"},   {"##.####", 0.00005, ".0001"},
      {"#.####", 0.25, ".25"},       {"#.####", 1.23456, "1.2346"},
      {"#0.00", 1e20, "100000000000000000000.00"}, {"##.##", 0.1 + 0.2, ".3"},
      {"#0.00", std::numeric_limits<double>::infinity(), "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatMask(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.text))
        << c.mask << " " << c.value;
  }
}

TEST(FormatMask, PointDoesNotFollowTheLocale) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(formatMask(1234.5, u"#0.00"), QStringLiteral("1234.50"));
  EXPECT_EQ(formatCurrency(1234.5), QStringLiteral("$1,234.50"));
  QLocale::setDefault(previous);
}

TEST(FormatCurrency, UsStyleWithCentsAndParenthesesForNegatives) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "$1,234.50"},   {-1234.5, "($1,234.50)"}, {0, "$0.00"},
      {0.005, "$0.01"},        {-0.004, "$0.00"},        {12, "$12.00"},
      {999.995, "$1,000.00"},  {100, "$100.00"},         {1234567.891, "$1,234,567.89"},
      {0.5, "$0.50"},          {1.005, "$1.01"},
      // Whole cents on both sides of the thousands and of the range written from the cents.
      {-0.0, "$0.00"},         {0.07, "$0.07"},          {-999.99, "($999.99)"},
      {1000, "$1,000.00"},     {-1000000.01, "($1,000,000.01)"},
      {99999999999.99, "$99,999,999,999.99"},           {123456789012.34, "$123,456,789,012.34"},
      {1e12, "$1,000,000,000,000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatCurrency(c.value), QString::fromLatin1(c.text)) << c.text;
    // A label's text is found to show the amount exactly when it is that text.
    EXPECT_TRUE(isCurrencyText(QString::fromLatin1(c.text), c.value)) << c.text;
    for (const char* other : {"", "$0.00", "$1,234.5", "($1,234.50)", "$1234.50", "$1,000,000,000,000.01"})
      EXPECT_EQ(isCurrencyText(QString::fromLatin1(other), c.value), qstrcmp(other, c.text) == 0) << c.text << " " << other;
  }
}

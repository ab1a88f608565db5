#pragma once
// The number rules of the programs, one helper each, used everywhere.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace platform {

// The numeric value of a text: its longest leading number (sign, digits, one decimal point,
// exponent), blanks before it allowed; 0 when it has none.
double numericValue(QStringView text);
double numericValue(const QByteArray& text);
// A typed quantity such as a weight: digits with at most one ".", blanks around it allowed.
// "1,500", "5e2", "ab5c", "-3" and "." are not.
bool isPlainDecimal(QStringView text);
// A typed amount of dollars such as a COD amount or a declared value: a plain decimal with at most
// two decimals whose cents fit the programs' 32-bit amounts, blanks around it allowed ("1500",
// " 1500.00 ", ".5"). "1,500", "2.5.5", "12.345", "$100" and "" are not.
bool isPlainAmount(QStringView text);
// True when the text, blanks around it allowed, is one number and nothing else ("12.5", " -3 ",
// "1E3"); false for an empty text, "abc", "12,5" or "12.5%".
bool isNumberText(QStringView text);

// Whole number with an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// The same with the range checks of 16-bit and 32-bit integers; nullopt on overflow.
std::optional<int16_t> toInt16(double value);
std::optional<int32_t> toInt32(double value);
// A sum of cents kept in a 32-bit amount: beyond the range it stays at the nearest bound.
int32_t clampToInt32(int64_t value);
// A 16-bit count with its limit: adds one, false when it would pass 32,767.
bool incrementCount16(int16_t& count);

// The decimal text of a number with 15 significant digits in fixed notation (never exponent
// form), trailing zeros dropped.
QString decimalText15(double value);
// Half-up rounding on that decimal text at the given number of decimals (half away from zero).
double roundHalfUp(double value, int decimals);

// The shortest decimal text of a number: no thousands separator, no trailing zeros, "." as the
// decimal point, no zero before the point for values between -1 and 1 (".5", "12.5", "-.25").
QString shortNumberText(double value);
// An amount of cents as that text of dollars: 1250 -> "12.5", 50 -> ".5", 100 -> "1".
QString amountText(int64_t cents);
// The same text written into text, whose storage is kept when it is its own and large enough: a
// rating writes its amounts into the same shipment slots again and again.
void assignAmountText(QString& text, int64_t cents);
// The value numericValue reads from amountText(cents), made without the text: for cents below
// 10^15 in size the correctly rounded quotient cents / 100, the double nearest the text.
double amountValue(int64_t cents);

// A display mask of "#", "0" and ".": "#" prints a digit only when significant, "0" always, "."
// always; digits beyond the mask's integer part are still printed. "." is the decimal point
// whatever the locale. "####.##" gives "17.5" for 17.50, "25." for 25 and "." for 0.
QString formatMask(double value, QStringView mask);

// The currency format pinned to US style: "$1,234.50", negatives "($1,234.50)".
QString formatCurrency(double dollars);
// True when text is exactly formatCurrency(dollars), found without making that text: the result
// display writes the same amounts into its labels rating after rating.
bool isCurrencyText(QStringView text, double dollars);

}  // namespace platform

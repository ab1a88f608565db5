/*
 * Turns the text of a copies box into a whole count or a refusal, and steps that text for the spin
 * buttons, with no state kept between calls.
 */
#include "ladingprint/copy_counts.h"

#include "platform/numbers.h"

const char* const kBillCopiesMessage = "Enter a number of copies from 1 to 999.";
const char* const kLabelCopiesMessage = "Enter a number of copies from 0 to 999.";

namespace {

constexpr int kMaxCopies = 999;

std::optional<int> copiesWithin(const QString& text, int low) {
  const double copies = platform::roundHalfEven(platform::numericValue(text));
  // Written as a negated test so that NaN is refused too, and placed before the cast so that int()
  // gets only values in range.
  if (!(copies >= low && copies <= kMaxCopies)) return std::nullopt;
  return int(copies);
}

}  // namespace

std::optional<int> billCopies(const QString& text) { return copiesWithin(text, 1); }

QString spinBillCopies(const QString& text, int step) {
  // The step comes before the rounding: 2.5 up is 3.5, which gives 4.
  const double n = platform::roundHalfEven(platform::numericValue(text) + step);
  return QString::number(n < 1 ? 1 : n > kMaxCopies ? kMaxCopies : int(n));
}

std::optional<int> labelCopies(const QString& text) { return copiesWithin(text, 0); }

QString spinLabelCopies(const QString& text, int step) {
  const double n = platform::numericValue(text);
  if ((step < 0 && n > 1) || (step > 0 && n < 99)) return platform::shortNumberText(n + step);
  return text;
}

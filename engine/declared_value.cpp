/*
 * Prices a declared value by one of two rules: the package rule for a shipment rated "P" below the
 * weight limit, the freight rule for the rest. Both cut the value back to their highest, subtract
 * what is covered anyway and price the excess. The freight rule sums cover over the article rows
 * and puts a floor under the charge; the package rule takes cover from the total weight and
 * charges a small excess in whole steps.
 */
#include "engine/declared_value.h"

#include "platform/interaction.h"
#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kFreightHighest = 100000;
constexpr double kPackageHighest = 25000;
constexpr double kRatePerHundred = 0.85;
constexpr double kFreightLeast = 42.50;
constexpr double kPackageStepWidth = 100;
constexpr double kPackageStepsUpTo = 2000;
constexpr double kPackageWeightLimit = 201;

struct CoveredClass {
  const char* text;
  double dollarsPerPound;
};

// Value covered per pound of each freight class; the texts are the 4-character class texts.
constexpr CoveredClass kCovered[] = {
    {"50  ", 2.00},  {"55  ", 2.00},  {"60  ", 2.30},  {"65  ", 3.95},  {"70  ", 6.00},  {"77.5", 7.75},
    {"85  ", 12.00}, {"92.5", 15.75}, {"100 ", 19.75}, {"110 ", 21.75}, {"125 ", 24.75}, {"150 ", 25.00},
    {"175 ", 25.00}, {"200 ", 25.00}, {"250 ", 25.00}, {"300 ", 25.00}, {"400 ", 25.00}, {"500 ", 25.00},
};

// A charge in dollars as whole cents, a half to the even cent; the dollars are first read to the
// 15 digits their decimal text shows, so that binary noise does not decide a half.
int32_t dollarsToCents(double dollars) {
  const double c = platform::roundHalfEven(platform::numericValue(platform::decimalText15(dollars * 100)));
  // Held to the int32_t range before the cast, since converting a double outside it is undefined.
  if (c >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (c <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(c);
}

bool sameClass(const QString& articleClass, const char* tableClass, ClassMatch match) {
  if (match == ClassMatch::Exact) return articleClass == QLatin1String(tableClass);
  return articleClass.trimmed() == QLatin1String(tableClass).trimmed();
}

double coveredByArticles(const ArticleTable& articles, ClassMatch match) {
  double covered = 0;
  for (int row = 1; row <= 10; ++row) {
    const double weight = platform::numericValue(articles.at(row, ArticleTable::Weight));
    if (!(weight > 0)) continue;
    // A class that matches no entry adds no cover for its row, which raises the excess charged.
    for (const CoveredClass& c : kCovered) {
      if (sameClass(articles.at(row, ArticleTable::FreightClass), c.text, match)) {
        covered += weight * c.dollarsPerPound;
        break;
      }
    }
  }
  return covered;
}

// Tells only the user and the box; the caller must lower its own declared value as well. The
// setter may be empty, and calling an empty std::function throws.
void cutBack(const QString& message, const QString& boxText, const DeclaredValueBoxSetter& setBox) {
  platform::MsgBox(message, platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Declared Value"));
  if (setBox) setBox(boxText);
}

}  // namespace

int32_t CalcDeclaredValueCharge(const QString& weightText, const QString& declaredValueText, const QString& ratedAs,
                                const ArticleTable& articles, const DeclaredValueBoxSetter& setBox,
                                ClassMatch classMatch) {
  const double weight = platform::numericValue(weightText);
  double declared = platform::numericValue(declaredValueText);

  if (ratedAs != QLatin1String("P") || weight >= kPackageWeightLimit) {
    if (declared > kFreightHighest) {
      cutBack(QStringLiteral("Maximum Declared Value is $100,000.00 Per Shipment"), QStringLiteral("100000.00"), setBox);
      declared = kFreightHighest;
    }
    const double covered = coveredByArticles(articles, classMatch);
    // Full cover returns before the floor applies, or it would cost 42.50. With 500 lb of class 70
    // covering 3000, a declared 10000 costs 59.50, while 4000 gives 8.50 and is raised to 42.50.
    if (!(declared > covered)) return 0;
    const double charge = (declared - covered) / 100 * kRatePerHundred;
    return charge < kFreightLeast ? int32_t(kFreightLeast * 100) : dollarsToCents(charge);
  }

  if (declared > kPackageHighest) {
    cutBack(QStringLiteral("Maximum Declared Value Is $25,000.00"), QStringLiteral("25000.00"), setBox);
    declared = kPackageHighest;
  }
  // Fifty cents a pound, at least fifty dollars.
  const double covered = weight >= 100 ? weight / 2 : 50;
  // Goes through decimal text because std::ceil would turn a difference a hair above 100 into two
  // steps. At 150 lb the cover is 75, so 1000 declared leaves 925: ten steps, 8.50.
  const double excess = platform::numericValue(platform::decimalText15(declared - covered));
  if (excess <= 0) return 0;
  // Up to 2000 dollars of excess, every started 100 dollars is charged a full step.
  const double charge = excess <= kPackageStepsUpTo ? std::ceil(excess / kPackageStepWidth) * kRatePerHundred
                                                    : excess / 100 * kRatePerHundred;
  return dollarsToCents(charge);
}

#include "engine/rate_computation.h"

#include "engine/freight_classes.h"
#include "engine/settings_getters.h"
#include "engine/tariff_scaling.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr int kMaxWeightGroups = 9;     // rate table rows 2..10
constexpr int kMaxClasses = 26;         // the class list the core keeps
constexpr int kMaxClassPosition = 18;   // class exceptions 1..18
constexpr int kMaxRateColumn = 18;      // class rate columns 1..18
constexpr int64_t kNoBest = 99999999;   // the bound of the heavier-group scan
constexpr int32_t kFuelTruckloadWeight = 20000;
constexpr int32_t kPackageWeightLimit = 200;

bool fitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

struct Candidate {
  int group = 0;
  int64_t deficitWeight = 0;
  int64_t lowRate = 999999;
  int lowColumn = 0;  // rate columns; the class shown is the list's class of that position
  int64_t highRate = 0;
  int highColumn = 0;
  int64_t sum = 0;
  int64_t deficitRate = 0;
  int deficitColumn = 0;  // 0: no class
  int64_t deficitCharge = 0;
  int64_t total = 0;
  int32_t discountPercent = 0;
  int64_t discount = 0;
  int64_t net = 0;
  // Set for the classed rows, the only ones read: left unset, a rating spares clearing ten of them.
  std::array<int64_t, ArticleTable::kRows> rowRate;
  std::array<int64_t, ArticleTable::kRows> rowCharge;
};

// The computation cannot go on: the caller sees no weight and no charge and reports its message.
void stopForInput(RatedCharges& result) {
  result.TotalWeight = 0;
  result.RatedCharge = 0;
  result.InputError = 1;
}

// The absolute minimum charge: the profile's for the line type, never above the tariff's when the
// tariff has one.
int64_t absoluteMinimum(const QByteArray& lineType, const TariffSpec& spec, const ProfileRecord& profile) {
  if (lineType == "J" || lineType == "S") {
    const int64_t own = lineType == "J" ? profile.JointLineAMC : profile.SingleLineAMC;
    return spec.AbsoluteMinimumCharge != 0 ? qMin<int64_t>(own, spec.AbsoluteMinimumCharge) : own;
  }
  return spec.AbsoluteMinimumCharge;
}

// The package step of a weight: the last step whose lowest weight is at most the weight; step 1
// itself is not tested.
int packageStep(int64_t totalWeight, const PackageRateTable& packageRates) {
  int step = 1;
  while (step < PackageRateTable::kSteps && packageRates.at(1, step + 1) <= totalWeight) ++step;
  return step;
}

// Text before a decimal point as a whole number ("" and "-" are 0).
int64_t leadingInteger(const QString& text) {
  bool ok = false;
  const int64_t value = text.toLongLong(&ok);
  return ok ? value : 0;
}

// The charge rule of rateCharge, inlined where a rating works out some forty charges. A missing
// rate is charged as a product of 999999999, so that a group without rates loses every comparison.
// The rounding of roundRateProduct: a single digit is the digit to round on (a lone "-" left before
// it counts 0); longer texts drop their last digit and round as the tariff cells do. From 10 up
// that is (product / 10) rounded half up on its last digit: the hundreds, plus 1 from 50 up.
inline int64_t roundedProduct(int64_t product) {
  if (product >= 10) {
    const int64_t hundreds = product / 100;
    return hundreds + (product - hundreds * 100 >= 50 ? 1 : 0);
  }
  if (product >= 0) return product >= 5 ? 1 : 0;
  return droppedDigitRound(product / 10);
}
inline int64_t chargeAtRate(int64_t weight, int64_t rate) {
  return roundedProduct(rate == kNoRate ? 999999999 : weight * rate);
}

}  // namespace

int64_t roundRateProduct(int64_t product) { return roundedProduct(product); }

int64_t rateCharge(int64_t weight, int64_t rate) { return chargeAtRate(weight, rate); }

int64_t roundChargeText(double x) {
  // A whole x needs no text (most discounts of 0 and whole surcharges).
  if (x == std::trunc(x) && std::fabs(x) < 9e15) return static_cast<int64_t>(x);
  // Above 0 the rule is half-up rounding on the same text (the digits before the point, plus 1
  // when the next is 5 or more), which needs no text; below 2^53 its whole result is exact.
  if (x > 0 && x < 9e15) return static_cast<int64_t>(platform::roundHalfUp(x, 0));
  const QString text = platform::decimalText15(x).trimmed();
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) {
    // Whole on its text, held inside the 64-bit range. The text, not x, is the value: 5.1 % of
    // 560000 is 28559.999999999996 in floating point and 28560 on the text.
    if (x >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (x <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return leadingInteger(text);
  }
  int64_t value = leadingInteger(text.left(point));
  if (point + 1 < text.size() && text[point + 1] >= QLatin1Char('5') && text[point + 1] <= QLatin1Char('9')) value += 1;
  return value;
}

QString fuelSurchargeKey(int64_t billedWeight) {
  return QString::fromLatin1(billedWeight >= kFuelTruckloadWeight ? kTlFuelSurchargeKey : kLtlFuelSurchargeKey);
}

FuelSurcharge fuelSurchargeFor(int64_t billedWeight, int64_t charge) {
  const QString text = GetFuelSurcharge(fuelSurchargeKey(billedWeight));
  FuelSurcharge fuel;
  fuel.percent = platform::toInt32(platform::numericValue(text) * 100);
  if (fuel.percent && *fuel.percent != 0)
    fuel.amount = roundChargeText(static_cast<double>(*fuel.percent) / 10000.0 * static_cast<double>(charge));
  return fuel;
}

int64_t percentOfAmount(int64_t amount, int64_t percent) {
  if (amount == 0 || percent == 0) return 0;  // most groups and minimums carry no discount
  return roundChargeText(static_cast<double>(amount) / 10000.0 * static_cast<double>(percent));
}

int32_t selectMinimumCharge(int64_t totalWeight, int32_t rateBase, const TariffSpec& spec, bool isCanadianLane,
                            const RateTable& rates) {
  const int64_t w = totalWeight;
  if (!isCanadianLane && spec.WeightMinimumFlag == "Y" && rateBase < 5000) {
    if (spec.TariffId == "DWZ500") return rates.at(1, w < 150 ? 22 : 23);
    if (spec.EffectiveDate >= 19950101) return rates.at(1, w < 150 ? 22 : (w < 300 ? 23 : 24));
    return rates.at(1, w < 300 ? 22 : (w < 400 ? 23 : 24));
  }
  const bool bracketed =
      (rateBase >= 8000 && rateBase <= 8999 && (spec.TariffId == "VNL300" || spec.TariffId == "KOL500")) ||
      (rates.at(2, 22) > 0 && (spec.TariffId == "HJQ777" || spec.TariffId == "HJQCOM"));
  if (bracketed) {
    if (w <= 100) return rates.at(1, 22);
    if (w <= 150) return rates.at(1, 23);
    if (w <= 200) return rates.at(1, 24);
    if (w <= 250) return rates.at(1, 25);
    if (w <= 300) return rates.at(2, 22);
    if (w <= 400) return rates.at(2, 23);
    if (w <= 500) return rates.at(2, 24);
    return rates.at(2, 25);
  }
  return rates.at(1, 22);
}

namespace {

// Discounts taken off the charges, indexed like the rate table rows; a profile whose discounts are
// built into the rates has had them applied already.
std::array<int32_t, 11> discountsTakenOff(const QByteArray& lineType, const ProfileRecord& profile) {
  std::array<int32_t, 11> discounts{};
  if (profile.DiscountsApply == "C") {
    if (lineType == "J") discounts = profile.JointLine;
    else if (lineType == "S") discounts = profile.SingleLine;
  }
  return discounts;
}

// The articles as the computation uses them: the rate column of each row's class and the weights.
struct ArticleRows {
  std::array<int, ArticleTable::kRows> rateColumn{};
  std::array<int64_t, ArticleTable::kRows> rowWeight{};
  bool anyClass = false;
  int64_t total = 0;
};

// False when an article lies beyond the tables (class position, rate column or weight range).
bool readArticles(const ArticleTable& articles, const QStringList& classes, int16_t classCount,
                  const ProfileRecord& profile, ArticleRows& rows) {
  for (int row = 1; row < ArticleTable::kRows; ++row) {
    const double weight = platform::numericValue(articles.at(row, ArticleTable::Weight));
    // A weight below 0 is no article: it neither takes a rate nor lightens the shipment.
    if (weight < 0) continue;
    const qsizetype found = freightClassIndex(articles.at(row, ArticleTable::FreightClass), classes);
    if (found >= 0 && found < classCount) {
      const int position = static_cast<int>(found) + 1;
      if (position > kMaxClassPosition) return false;
      const int column = profile.ClassException[position];
      if (column < 0 || column > kMaxRateColumn) return false;
      rows.rateColumn[row] = column;
      if (column > 0) rows.anyClass = true;
    }
    const std::optional<int32_t> rounded = platform::toInt32(weight);
    const std::optional<int32_t> sum = platform::toInt32(static_cast<double>(rows.total) + weight);
    if (!rounded || !sum) return false;
    rows.rowWeight[row] = *rounded;
    rows.total = *sum;
  }
  return true;
}

using Candidates = std::array<Candidate, kMaxWeightGroups + 1>;  // 1-based

// The actual weight group of the shipment and every heavier one, each priced with its deficit
// weight and discount. 0 groups when the shipment is heavier than the last weight break.
int candidateGroups(const ArticleRows& rows, const QList<int32_t>& breaks, int16_t breakCount,
                    const RateTable& rates, const TariffSpec& spec, const std::array<int32_t, 11>& discounts,
                    Candidates& candidates) {
  const int64_t total = rows.total;
  int actualGroup = 0;
  for (int i = 1; i <= breakCount; ++i) {
    if (breaks[i - 1] >= total) {
      actualGroup = i;
      break;
    }
  }
  if (actualGroup == 0) return 0;
  const int candidateCount = breakCount - actualGroup + 1;
  const bool lowBasis = spec.DeficitRateBasis == "L";
  const bool highBasis = !lowBasis && spec.DeficitRateBasis == "H";

  for (int m = 1; m <= candidateCount; ++m) {
    Candidate& c = candidates[m];
    c.group = actualGroup + m - 1;
    const int k = c.group;
    c.deficitWeight = k > 1 ? qMax<int64_t>(0, int64_t(breaks[k - 2]) + 1 - total) : 0;
    for (int row = 1; row < ArticleTable::kRows; ++row) {
      const int column = rows.rateColumn[row];
      if (column == 0) continue;
      const int64_t rate = rates.at(k + 1, column);
      const int64_t charge = chargeAtRate(rows.rowWeight[row], rate);
      c.rowRate[row] = rate;
      c.rowCharge[row] = charge;
      c.sum += charge;
      if (rate < c.lowRate) {
        c.lowRate = rate;
        c.lowColumn = column;
      }
      if (rate > c.highRate) {
        c.highRate = rate;
        c.highColumn = column;
      }
    }
    if (lowBasis) {
      c.deficitRate = c.lowRate;
      c.deficitColumn = c.lowColumn;
    } else if (highBasis) {
      c.deficitRate = c.highRate;
      c.deficitColumn = c.highColumn;
    }
    c.deficitCharge = chargeAtRate(c.deficitWeight, c.deficitRate);
    c.total = c.sum + c.deficitCharge;
    c.discountPercent = discounts[k + 1];
    c.discount = percentOfAmount(c.total, c.discountPercent);
    c.net = c.total - c.discount;
  }
  return candidateCount;
}

// The cheapest heavier group; the first of equal nets wins. When none comes below the bound the
// actual group (1) stands.
int cheapestHeavierGroup(const Candidates& candidates, int candidateCount) {
  int best = 1;
  int64_t bound = kNoBest;
  for (int m = 2; m <= candidateCount; ++m) {
    if (candidates[m].net < bound) {
      best = m;
      bound = candidates[m].net;
    }
  }
  return best;
}

// The basis of the charge: the actual weight ('A'), a heavier group's deficit weight ('D'), the
// minimum charge ('M') or the absolute minimum charge ('B').
void chooseRatedAs(const Candidate& actual, const Candidate& heavier, int64_t minimumNet, int64_t amc,
                   char& ratedAs, int64_t& ratedCharge) {
  if (heavier.net < actual.net) {
    if (heavier.net < minimumNet) {
      ratedAs = 'M';
      ratedCharge = minimumNet;
    } else {
      ratedAs = 'D';
      ratedCharge = heavier.net;
    }
  } else if (actual.net < minimumNet) {
    ratedAs = 'M';
    ratedCharge = minimumNet;
  } else {
    ratedAs = 'A';
    ratedCharge = actual.net;
  }
  if (ratedCharge < amc) {
    ratedAs = 'B';
    ratedCharge = amc;
  }
}

// The result's text of a rated-as code ('P' for the package rate).
QString ratedAsText(char ratedAs) {
  switch (ratedAs) {
    case 'A': return QStringLiteral("A");
    case 'D': return QStringLiteral("D");
    case 'M': return QStringLiteral("M");
    case 'B': return QStringLiteral("B");
    default: return QStringLiteral("P");
  }
}

// The class shown with a deficit rate: the list's class at the rate column's position (none for
// column 0), cut or padded with blanks to 4 characters.
QString deficitClassText(const QStringList& classes, int column) {
  return classes.value(column - 1).leftJustified(4, QLatin1Char(' '), true);
}

// Rates the classed articles into result; false when a figure leaves the 32-bit range or the
// shipment is heavier than the last weight break. best receives the group the lines are shown in,
// ratedAs the code written into result.RatedAs.
bool rateByWeightGroups(const ArticleRows& rows, const QList<int32_t>& breaks, int16_t breakCount,
                        const QStringList& classes, const RateTable& rates, int32_t rateBase, const TariffSpec& spec,
                        bool isCanadianLane, const std::array<int32_t, 11>& discounts, int64_t amc,
                        Candidates& candidates, int& best, char& ratedAs, RatedCharges& result) {
  const int64_t total = rows.total;
  const int64_t minimumCharge = selectMinimumCharge(total, rateBase, spec, isCanadianLane, rates);
  const int candidateCount = candidateGroups(rows, breaks, breakCount, rates, spec, discounts, candidates);
  if (candidateCount == 0) return false;

  const int64_t minimumDiscount = percentOfAmount(minimumCharge, discounts[1]);
  const int64_t minimumNet = minimumCharge - minimumDiscount;
  best = cheapestHeavierGroup(candidates, candidateCount);
  const Candidate& actual = candidates[1];
  const Candidate& heavier = candidates[best];

  int64_t ratedCharge = 0;
  chooseRatedAs(actual, heavier, minimumNet, amc, ratedAs, ratedCharge);

  int64_t discountAmount = 0, discountPercent = 0, billedWeight = total;
  std::optional<int64_t> subtotal, chargeTotal;  // unset: left as the caller had them
  if (ratedAs == 'A') {
    discountAmount = actual.discount;
    discountPercent = discounts[actual.group + 1];
    subtotal = actual.sum;
    chargeTotal = actual.sum;
  } else if (ratedAs == 'D') {
    discountAmount = heavier.discount;
    discountPercent = heavier.discountPercent;
    billedWeight = total + heavier.deficitWeight;
    subtotal = heavier.sum;
    chargeTotal = heavier.total;
  } else if (ratedAs == 'M') {
    discountAmount = minimumDiscount;
    discountPercent = discounts[1];
    subtotal = minimumCharge;
    chargeTotal = minimumCharge;
  }

  const bool fits = fitsInt32(heavier.deficitRate) && fitsInt32(heavier.deficitCharge) &&
                    fitsInt32(heavier.deficitWeight) && fitsInt32(ratedCharge) && fitsInt32(discountAmount) &&
                    fitsInt32(billedWeight) && (!subtotal || fitsInt32(*subtotal)) &&
                    (!chargeTotal || fitsInt32(*chargeTotal));
  if (!fits) return false;
  result.RatedAs = ratedAsText(ratedAs);
  result.DeficitClass = deficitClassText(classes, heavier.deficitColumn);
  result.DeficitRate = static_cast<int32_t>(heavier.deficitRate);
  result.DeficitCharge = static_cast<int32_t>(heavier.deficitCharge);
  result.DeficitWeight = static_cast<int32_t>(heavier.deficitWeight);
  result.DiscountAmount = static_cast<int32_t>(discountAmount);
  result.DiscountPercent = static_cast<int32_t>(discountPercent);
  result.BilledWeight = static_cast<int32_t>(billedWeight);
  if (subtotal) result.ChargeSubtotal = static_cast<int32_t>(*subtotal);
  if (chargeTotal) result.ChargeTotal = static_cast<int32_t>(*chargeTotal);
  result.RatedCharge = static_cast<int32_t>(ratedCharge);
  return true;
}

// The fuel surcharge of the rated charge; false when it cannot be worked out in 32 bits.
bool applyFuel(RatedCharges& result) {
  const FuelSurcharge fuel = fuelSurchargeFor(result.BilledWeight, result.RatedCharge);
  if (!fuel.percent) return false;
  if (*fuel.percent != 0) {
    const int64_t withFuel = int64_t(result.RatedCharge) + fuel.amount;
    if (!fitsInt32(fuel.amount) || !fitsInt32(withFuel)) return false;
    result.FuelSurcharge = static_cast<int32_t>(fuel.amount);
    result.ChargeWithFuel = static_cast<int32_t>(withFuel);
    result.FuelPercent = *fuel.percent;
  } else {
    result.FuelSurcharge = 0;
    result.FuelPercent = 0;
  }
  return true;
}

// The count of decimal digits of a number (1 for 0): from its bit width, a guess of at most one
// too many that one comparison mends.
int decimalDigits(uint64_t n) {
  static constexpr auto kPowers = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (uint64_t& p : powers) {
      p = power;
      power *= 10;  // wraps once past the last, which is not kept
    }
    return powers;
  }();
  const int guess = (std::bit_width(n | 1) * 1233) >> 12;  // 1233 / 4096 is just above log10(2)
  return guess + ((n | 1) >= kPowers[guess] ? 1 : 0);
}

// The decimal digits of magnitude written backwards from end; answers the first.
template <typename Magnitude>
char16_t* writeDigitsBackwards(Magnitude magnitude, char16_t* end) {
  // Two digits a step: a rating writes fourteen of these texts.
  static constexpr char kPairs[] =
      "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
      "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
  while (magnitude >= 100) {
    const unsigned pair = unsigned(magnitude % 100) * 2;
    magnitude /= 100;
    *--end = char16_t(kPairs[pair + 1]);
    *--end = char16_t(kPairs[pair]);
  }
  if (magnitude >= 10) {
    const unsigned pair = unsigned(magnitude) * 2;
    *--end = char16_t(kPairs[pair + 1]);
    *--end = char16_t(kPairs[pair]);
  } else {
    *--end = char16_t(u'0' + unsigned(magnitude));
  }
  return end;
}

// The decimal digits of value right-aligned in width characters (a wider number whole), written
// into text: in its own storage when it holds its own text with room (a table kept from one
// rating to the next), else into a new string.
void assignRightAligned(QString& text, int64_t value, qsizetype width) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  const qsizetype length = (negative ? 1 : 0) + decimalDigits(magnitude);
  const qsizetype size = qMax(width, length);
  if (text.isDetached() && text.capacity() >= size) text.resize(size);
  else text = QString(size, Qt::Uninitialized);
  // The digits written from the end, the blanks before them.
  char16_t* const out = reinterpret_cast<char16_t*>(text.data());
  char16_t* first = magnitude <= UINT32_MAX ? writeDigitsBackwards(uint32_t(magnitude), out + size)
                                            : writeDigitsBackwards(magnitude, out + size);
  if (negative) *--first = u'-';
  std::fill(out, first, u' ');
}

// The rate and charge texts of each classed row of the group the shipment is rated in.
void writeArticleLines(ArticleTable& articles, const ArticleRows& rows, const Candidate& shown) {
  for (int row = 1; row < ArticleTable::kRows; ++row) {
    if (rows.rateColumn[row] == 0) continue;
    assignRightAligned(articles.at(row, ArticleTable::Rate), shown.rowRate[row], 6);
    assignRightAligned(articles.at(row, ArticleTable::Charge), shown.rowCharge[row], 9);
  }
}

}  // namespace

void ComputeRates(ArticleTable& articles, const RateTable& rates, int32_t rateBase,
                  const PackageRateTable& packageRates, const QByteArray& lineType, const TariffSpec& spec,
                  RatedCharges& result, const ProfileRecord& profile, bool isCanadianLane) {
  // The weight breaks, the classes and the fuel surcharge come from one look at the settings
  // file, also for a caller that opened no scope of its own.
  const platform::KeptFileCheck check;
  const int64_t amc = absoluteMinimum(lineType, spec, profile);
  const std::array<int32_t, 11> discounts = discountsTakenOff(lineType, profile);

  QList<int32_t> breaks;
  int16_t breakCount = 0;
  GetWeightBreaks(breaks, breakCount, platform::iniFilePath());
  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, platform::iniFilePath());
  if (breakCount > kMaxWeightGroups || classCount > kMaxClasses) {
    stopForInput(result);
    return;
  }
  // Class positions beyond the list read as empty texts (QList::value), so the kept list is used
  // as it is.

  ArticleRows rows;
  if (!readArticles(articles, classes, classCount, profile, rows)) {
    stopForInput(result);
    return;
  }
  const int64_t total = rows.total;
  result.TotalWeight = static_cast<int32_t>(total);

  // Without a class only a package shipment can be rated; with classes there must be a weight.
  if (!rows.anyClass && total > kPackageWeightLimit) {
    result.TotalWeight = 0;
    result.InputError = 1;
    return;
  }
  if (rows.anyClass && total == 0) {
    result.InputError = 1;
    return;
  }
  const bool rated = rows.anyClass;

  Candidates candidates;
  int best = 1;
  char ratedAs = 0;  // the code written into result.RatedAs; 0 while it is the caller's
  if (rated && !rateByWeightGroups(rows, breaks, breakCount, classes, rates, rateBase, spec, isCanadianLane, discounts,
                                   amc, candidates, best, ratedAs, result)) {
    stopForInput(result);
    return;
  }

  // Light shipments on a package lane take the package rate, whatever was chosen above.
  if (total <= kPackageWeightLimit && packageRates.at(0, 0) >= 1) {
    ratedAs = 'P';
    result.RatedAs = ratedAsText(ratedAs);
    result.RatedCharge = packageRates.at(2, packageStep(total, packageRates));
  }

  if (!applyFuel(result)) {
    stopForInput(result);
    return;
  }
  result.InputError = 0;

  if (ratedAs == 'A') writeArticleLines(articles, rows, candidates[1]);
  else if (ratedAs == 'D') writeArticleLines(articles, rows, candidates[best]);
}

/*
 * Takes a lane from its tariff rates to a charge with minimums applied. The inner function fetches
 * the rates, takes the profile, turns away damaged files and refused articles, then applies the
 * lane's terms, computes the charges and applies the minimums. RateLane runs it between two checks
 * of the installed data set and drops its result when either reports a change. Every early end
 * comes back as a stop in the LaneRating, so a caller reads the stop before any figure. The weight
 * search at the end repeats the whole rating on copies of the articles.
 */
#include "engine/lane_rating.h"

#include "engine/built_in_discounts.h"
#include "engine/charges_after_rating.h"
#include "engine/direct_points.h"
#include "engine/installed_set.h"
#include "engine/lane_rates.h"
#include "engine/settings_getters.h"
#include "engine/startup_tables.h"
#include "engine/tariff_files.h"
#include "engine/tariff_spec.h"
#include "platform/numbers.h"
#include "platform/text1252.h"

namespace {

// A rating that stops before its figures.
LaneRating stopped(LaneRatingStop stop, const QString& damagedFile = QString()) {
  LaneRating rating;
  rating.stop = stop;
  rating.damagedFile = damagedFile;
  return rating;
}

LaneRating rateLaneOfLoadedSet(const QByteArray& originCode, const QByteArray& destCode, ArticleTable& articles,
                               const LaneRatingChoices& choices);

}  // namespace

int32_t AmcTableAmount(const QByteArray& originCode, const QByteArray& destCode, bool direct) {
  const StartupTables& t = startupTables();
  if (direct) return t.AmcDirectAmount;
  const double o3 = platform::numericValue(originCode.left(3));
  const double d3 = platform::numericValue(destCode.left(3));
  // Never more rows than there are amounts; the four bound columns are indexed by the same r and
  // must be at least as long.
  const int rows = qMin<int>(t.AmcRowCount, int(t.AmcAmount.size()));
  for (int r = 0; r < rows; ++r) {
    // Origin "30301" is compared as 303, so a row of 300 to 303 holds it and one of 304 to 310
    // does not. Where rows overlap, their order decides.
    if (t.AmcOriginLow[r] <= o3 && o3 <= t.AmcOriginHigh[r] && t.AmcDestLow[r] <= d3 && d3 <= t.AmcDestHigh[r]) {
      return t.AmcAmount[r];
    }
  }
  return t.AmcDefaultAmount;
}

bool IsCanadianLane(const QByteArray& originCode, const QByteArray& destCode) {
  // Only the value counts, so "00000" makes a lane Canadian too.
  return platform::numericValue(originCode) == 0 || platform::numericValue(destCode) == 0;
}

LaneTerms ApplyLaneTerms(const QByteArray& originCode, const QByteArray& destCode, RateTable& rates,
                         const ProfileRecord& profile) {
  LaneTerms terms;
  terms.singleLine = DirectPointDiscountsApply(originCode, destCode);
  terms.discountsInRates = BuildDiscountsIntoRates(rates, profile, terms.singleLine);
  return terms;
}

bool ApplyAmcTableToDefaultProfile(ProfileRecord& profile, const QByteArray& originCode, const QByteArray& destCode,
                                   bool direct) {
  // Blanks around the name are ignored but case is not.
  if (!GetUseAmcTable() || platform::trimText(profile.Name) != QByteArrayLiteral("-Default-")) return false;
  const int32_t amount = AmcTableAmount(originCode, destCode, direct);
  profile.SingleLineAMC = amount;
  profile.JointLineAMC = amount;
  return true;
}

LaneRating RateLane(const QByteArray& originCode, const QByteArray& destCode, ArticleTable& articles,
                    const LaneRatingChoices& choices) {
  // Checked before any file is read and again after the last: an installation whose files were
  // put in place in between has ended, or still has its record, by then.
  QString changedSet = changedSetProblem();
  if (changedSet.isEmpty()) {
    LaneRating rating = rateLaneOfLoadedSet(originCode, destCode, articles, choices);
    changedSet = changedSetProblem();
    if (changedSet.isEmpty()) return rating;
  }
  // A fresh rating, so no charge of the dropped one gets out. The caller's articles may already
  // carry its rates and charges.
  LaneRating rating = stopped(LaneRatingStop::SetChanged);
  rating.changedSet = changedSet;
  return rating;
}

namespace {

LaneRating rateLaneOfLoadedSet(const QByteArray& originCode, const QByteArray& destCode, ArticleTable& articles,
                               const LaneRatingChoices& choices) {
  TariffSpec spec;
  GetTariffSpec(spec);
  int32_t rateBase = 0;
  RateTable rates;
  PackageRateTable packageRates;
  QByteArray code;
  QByteArray damagedTariffFile;
  if (choices.laneCache) {
    GetLaneRates(originCode, destCode, rateBase, rates, packageRates, code);
    // The cache answers for the last pair asked for, so this has to follow GetLaneRates directly.
    if (code != TariffResultCode::Found) damagedTariffFile = laneDamagedTariffFile();
  } else {
    code = QueryLaneRates(spec, originCode, destCode, rateBase, rates, packageRates, damagedTariffFile);
  }
  if (code != TariffResultCode::Found) {
    return stopped(LaneRatingStop::NoRates, platform::fromWindows1252(damagedTariffFile));
  }

  // Called without a test for empty, unlike the optional callbacks below: a caller must supply it.
  ProfileRecord profile = choices.profile();
  // A data file cut short would price the shipment from what is left of it.
  QString damagedFile = damagedRatingTableFile();
  // The first damaged file found is the one reported, and the later sources are then not asked.
  if (damagedFile.isEmpty() && choices.damagedProfileStore) damagedFile = choices.damagedProfileStore(profile.Name, originCode, destCode);
  if (damagedFile.isEmpty() && choices.callerDamagedFile) damagedFile = choices.callerDamagedFile();
  if (!damagedFile.isEmpty()) return stopped(LaneRatingStop::DamagedFile, damagedFile);
  if (choices.articlesAccepted && !choices.articlesAccepted(articles)) {
    return stopped(LaneRatingStop::ArticlesNotRated);
  }

  LaneRating rating;
  // The rates are this rating's own copy: the lane cache keeps the undiscounted ones.
  const LaneTerms terms = ApplyLaneTerms(originCode, destCode, rates, profile);
  const bool singleLine = terms.singleLine;
  rating.discountsInRates = terms.discountsInRates;
  if (choices.amcTable == AmcTableStep::DirectWhenSingleLine) {
    // Needs singleLine from the terms above and must precede ComputeRates, which reads the
    // profile. Only this rating's copy changes.
    ApplyAmcTableToDefaultProfile(profile, originCode, destCode, singleLine);
  }
  const bool canadianLane = choices.canadianLanes && IsCanadianLane(originCode, destCode);
  static const QByteArray kSingleLine = QByteArrayLiteral("S");
  static const QByteArray kJointLine = QByteArrayLiteral("J");
  RatedCharges& charges = rating.charges;
  ComputeRates(articles, rates, rateBase, packageRates, singleLine ? kSingleLine : kJointLine, spec, charges, profile,
               canadianLane);

  const bool package = charges.RatedAs == QLatin1String("P");
  // A package may pass with a rated charge of 0; other shipments may not. Tested ahead of the
  // minimums, which could put a charge on a shipment that was not rated.
  if ((!package && charges.RatedCharge == 0) || charges.TotalWeight == 0 || charges.InputError != 0) {
    return stopped(LaneRatingStop::ArticlesNotRated);
  }
  // A damaged value would give a wrong price.
  rating.damagedValue =
      damagedRatingValue(profile, singleLine, choices.discountSource, charges.BilledWeight, destCode);
  if (!rating.damagedValue.isEmpty()) {
    // Unlike the other stops, this one keeps the computed charges, without minimums.
    rating.stop = LaneRatingStop::DamagedValue;
    return rating;
  }
  ApplyPackageMinimum(charges, originCode, destCode);
  ApplyLaneMinimum(charges, originCode, destCode);
  return rating;
}

}  // namespace

int64_t LargestFreightFigure(const RatedCharges& c, const ArticleTable& articles) {
  int64_t largest = 0;
  for (int64_t figure : {int64_t(c.ChargeSubtotal), int64_t(c.ChargeTotal), int64_t(c.DeficitCharge),
                         int64_t(c.DiscountAmount), int64_t(c.RatedCharge), int64_t(c.FuelSurcharge),
                         int64_t(c.ChargeWithFuel)})
    largest = qMax(largest, figure);
  for (int row = 1; row < ArticleTable::kRows; ++row) {
    // The cell is text; any fraction is dropped.
    largest = qMax(largest, int64_t(platform::numericValue(articles.at(row, ArticleTable::Charge))));
  }
  return largest;
}

int64_t LargestFittingWeight(const QByteArray& originCode, const QByteArray& destCode, const ArticleTable& articles,
                             int row, int64_t upperPounds, const LaneRatingChoices& choices,
                             const RatedFiguresFit& fit) {
  const auto fits = [&](int64_t pounds) {
    ArticleTable trial = articles;
    trial.at(row, ArticleTable::Weight) = QString::number(pounds);
    for (int r = 1; r < ArticleTable::kRows; ++r) {
      // Figures left from an earlier rating would otherwise reach the fit test.
      trial.at(r, ArticleTable::Rate).clear();
      trial.at(r, ArticleTable::Charge).clear();
    }
    const LaneRating rating = RateLane(originCode, destCode, trial, choices);
    // A stop of any kind counts as not fitting, so a lane that cannot be rated ends at 0.
    return rating.stop == LaneRatingStop::Rated && fit(rating.charges, trial);
  };
  // fits(low) holds (no weight at 0), fits(high) does not: halved until they meet.
  int64_t low = 0;
  int64_t high = upperPounds;
  // With upperPounds 10 and a limit of 6, the trials are 5 (fits), 7 (does not) and 6 (fits),
  // leaving low 6 and high 7. upperPounds itself is never tried, and 1 or less gives 0 without a
  // rating.
  while (high - low > 1) {
    const int64_t middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

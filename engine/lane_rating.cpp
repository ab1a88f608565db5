#include "engine/lane_rating.h"

#include "engine/built_in_discounts.h"
#include "engine/charges_after_rating.h"
#include "engine/direct_points.h"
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

}  // namespace

int32_t AmcTableAmount(const QByteArray& originCode, const QByteArray& destCode, bool direct) {
  const StartupTables& t = startupTables();
  if (direct) return t.AmcDirectAmount;
  const double o3 = platform::numericValue(originCode.left(3));
  const double d3 = platform::numericValue(destCode.left(3));
  const int rows = qMin<int>(t.AmcRowCount, int(t.AmcAmount.size()));
  for (int r = 0; r < rows; ++r) {
    if (t.AmcOriginLow[r] <= o3 && o3 <= t.AmcOriginHigh[r] && t.AmcDestLow[r] <= d3 && d3 <= t.AmcDestHigh[r]) {
      return t.AmcAmount[r];
    }
  }
  return t.AmcDefaultAmount;
}

bool IsCanadianLane(const QByteArray& originCode, const QByteArray& destCode) {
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
  if (!GetUseAmcTable() || platform::trimText(profile.Name) != QByteArrayLiteral("-Default-")) return false;
  const int32_t amount = AmcTableAmount(originCode, destCode, direct);
  profile.SingleLineAMC = amount;
  profile.JointLineAMC = amount;
  return true;
}

LaneRating RateLane(const QByteArray& originCode, const QByteArray& destCode, ArticleTable& articles,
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
    if (code != TariffResultCode::Found) damagedTariffFile = laneDamagedTariffFile();
  } else {
    code = QueryLaneRates(spec, originCode, destCode, rateBase, rates, packageRates, damagedTariffFile);
  }
  if (code != TariffResultCode::Found) {
    return stopped(LaneRatingStop::NoRates, platform::fromWindows1252(damagedTariffFile));
  }

  ProfileRecord profile = choices.profile();
  // A data file cut short would price the shipment from what is left of it.
  QString damagedFile = damagedRatingTableFile();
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
    ApplyAmcTableToDefaultProfile(profile, originCode, destCode, singleLine);
  }
  const bool canadianLane = choices.canadianLanes && IsCanadianLane(originCode, destCode);
  static const QByteArray kSingleLine = QByteArrayLiteral("S");
  static const QByteArray kJointLine = QByteArrayLiteral("J");
  RatedCharges& charges = rating.charges;
  ComputeRates(articles, rates, rateBase, packageRates, singleLine ? kSingleLine : kJointLine, spec, charges, profile,
               canadianLane);

  const bool package = charges.RatedAs == QLatin1String("P");
  if ((!package && charges.RatedCharge == 0) || charges.TotalWeight == 0 || charges.InputError != 0) {
    return stopped(LaneRatingStop::ArticlesNotRated);
  }
  // A damaged value would give a wrong price.
  rating.damagedValue =
      damagedRatingValue(profile, singleLine, choices.discountSource, charges.BilledWeight, destCode);
  if (!rating.damagedValue.isEmpty()) {
    rating.stop = LaneRatingStop::DamagedValue;
    return rating;
  }
  ApplyPackageMinimum(charges, originCode, destCode);
  ApplyLaneMinimum(charges, originCode, destCode);
  return rating;
}

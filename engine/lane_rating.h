#pragma once
// One lane rated as both programs rate it: the lane's rates, the customer's profile, single or
// joint line by the direct points, the discounts built into the rates, the AMC table for the
// default profile, the rate computation and the package and lane minimums. What differs between
// the rating window and the bill of lading comes in as choices and callbacks; what the user is
// told when a rating stops is the caller's, by the stop it answers.
#include "engine/profile_record.h"
#include "engine/rate_computation.h"
#include "engine/rating_data_checks.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// The absolute minimum charge of the AMC table for a pair of point codes, in cents: the direct
// amount when direct is true; otherwise the amount of the first row whose origin and destination
// prefixes hold the numeric values of the first three characters of the codes, bounds included;
// the default amount when no row does.
int32_t AmcTableAmount(const QByteArray& originCode, const QByteArray& destCode, bool direct);

// A pair with a point whose numeric value is 0 (a Canadian postal code) is a Canadian lane.
bool IsCanadianLane(const QByteArray& originCode, const QByteArray& destCode);

// The terms of a lane as its rating takes them, on the rating's own copy of the lane's rates: single
// line when the direct points give it single-line discounts, and the profile's discounts built into
// the rates when it builds them in.
struct LaneTerms {
  bool singleLine = false;
  bool discountsInRates = false;
};
LaneTerms ApplyLaneTerms(const QByteArray& originCode, const QByteArray& destCode, RateTable& rates,
                         const ProfileRecord& profile);

// The default profile takes the AMC table amount as both minimums: when [Rating] "Use Varnel AMC
// Table" is not "NO" and the profile is "-Default-", its single- and joint-line absolute minimums
// become AmcTableAmount of the pair. False, the profile untouched, otherwise.
bool ApplyAmcTableToDefaultProfile(ProfileRecord& profile, const QByteArray& originCode, const QByteArray& destCode,
                                   bool direct);

// How a rating sets the default profile's absolute minimum charge from the AMC table.
enum class AmcTableStep {
  // Not at all: the profile in use already carries it (the rating window sets it with the lane).
  None,
  // When [Rating] "Use Varnel AMC Table" is not "NO" and the profile is "-Default-": both of its
  // absolute minimums become the table's amount, the direct one when the lane takes single-line
  // discounts.
  DirectWhenSingleLine,
};

struct LaneRatingChoices {
  // The rates from the one-pair cache of GetLaneRates, or queried from the tariff files anew.
  bool laneCache = false;
  // A Canadian lane (IsCanadianLane) is rated as one; when false every lane is rated as a US one.
  bool canadianLanes = false;
  AmcTableStep amcTable = AmcTableStep::None;
  // The customer's profile for the lane, with its lane discounts; asked once the lane has rates.
  std::function<ProfileRecord()> profile;
  // Where the profile's discounts were read, for the message on a damaged one; asked only then.
  std::function<DiscountSource()> discountSource;
  // The profile store of the lane (Profiles.dat, the profile's lane file, the control file of the
  // pair) when it is damaged or cannot answer for the pair, or an empty text; asked when the
  // engine's own files are whole. None when empty.
  std::function<QString(const QByteArray& profileName, const QByteArray& originCode, const QByteArray& destCode)>
      damagedProfileStore;
  // A data file of the caller's own that the rating needs whole, or an empty text; asked when the
  // rating's own files are whole. None when empty.
  std::function<QString()> callerDamagedFile;
  // Whether the articles can be rated at all; asked before the rate computation. Always when empty.
  std::function<bool(const ArticleTable&)> articlesAccepted;
};

// Where a rating of a lane ended, in the order the steps meet them.
enum class LaneRatingStop {
  Rated,             // charges holds the rated shipment, minimums applied
  NoRates,           // the tariff has no rates for the pair; damagedFile names a tariff file found
                     // missing or cut short, when one was
  DamagedFile,       // damagedFile, a data file of the rating, is cut short
  ArticlesNotRated,  // the articles were refused, or the computation rated no weight or no charge
  DamagedValue,      // damagedValue names a value that would give a wrong price
  SetChanged,        // another copy installed, or is installing, data files since this program
                     // loaded its own: changedSet asks for a restart
};

// What both programs tell the user of a pair without rates and of articles that cannot be rated.
inline const QString kRatesNotFoundText = QStringLiteral("Rates not found for this pair of ZIP Codes");
inline const QString kSupplyWeightAndClassText =
    QStringLiteral("You must supply the weight and class of each article");

struct LaneRating {
  LaneRatingStop stop = LaneRatingStop::Rated;
  QString damagedFile;
  QString damagedValue;
  QString changedSet;
  bool discountsInRates = false;  // the profile's discounts were worked into the rates
  RatedCharges charges;
};

// Rates the articles (rows 1 to 10 of the table, class and weight; the computation writes each
// rated row's rate and charge) between the two point codes. Nothing is shown to the user. The
// installed set of data files is held against the set loaded at start before and after the
// rating (installed_set.h).
LaneRating RateLane(const QByteArray& originCode, const QByteArray& destCode, ArticleTable& articles,
                    const LaneRatingChoices& choices);

// The largest figure of a rated shipment that grows with its weight, in cents: each article's
// charge, the charge subtotal and total, the deficit charge, the discount, the rated charge, the
// fuel surcharge and the charge with it.
int64_t LargestFreightFigure(const RatedCharges& charges, const ArticleTable& articles);

// Whether a rating's figures fit where the program prints and shows them.
using RatedFiguresFit = std::function<bool(const RatedCharges& charges, const ArticleTable& articles)>;

// The heaviest whole weight of article row `row` (1 to 10), the other rows as they stand, that the
// lane rates with figures that fit; 0 when no weight does. The articles at upperPounds are known
// not to fit. The figures grow with the weight within a weight group and the last group has no
// end, so the bound found is the one a heavy shipment meets.
int64_t LargestFittingWeight(const QByteArray& originCode, const QByteArray& destCode, const ArticleTable& articles,
                             int row, int64_t upperPounds, const LaneRatingChoices& choices,
                             const RatedFiguresFit& fit);

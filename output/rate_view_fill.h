#pragma once
// What the rate views of the lane typed on the rating window show: its rates by freight class and
// weight group with the minimum charges (frmRateView), and its package rates by weight bracket
// (frmPkgRateView). The rates are those a rating of the lane charges: a profile that builds its
// discounts into the rates has them worked in, by the rating run's own step. The functions here
// work out the texts; the windows draw them as given (output/frm_rate_view.h).
#include "engine/lane_rating.h"
#include "engine/package_tariff.h"
#include "engine/tariff_files.h"
#include "engine/tariff_spec.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

// The two points of the lane on the window the rate views serve.
enum class RateViewPoint { Origin, Dest };

// The window the rate views belong to and open beside, and the lane typed on it: the rating
// window's, linked by the rating program at start-up. Without a link the views have no owner and
// no lane.
struct RateViewLink {
  std::function<QWidget*()> owner;
  // The text typed in a point's box.
  std::function<QString(RateViewPoint point)> pointText;
  // A point's box selected whole and focused, for typing the point again.
  std::function<void(RateViewPoint point)> selectPoint;
};
void setRateViewLink(RateViewLink link);
// The linked owner window, or nullptr.
QWidget* rateViewOwner();

// The rate grid below its headings: the freight classes down, the weight groups across.
constexpr int kRateViewClassRows = 18;
constexpr int kRateViewWeightColumns = 9;
// The package weight brackets.
constexpr int kPackageRateBrackets = PackageRateTable::kSteps;

// The lane typed in the two point boxes with its rates as the tariff gives them.
struct RateViewLane {
  QString origin;
  QString dest;
  bool canadian = false;
  int32_t rateBase = 0;
  RateTable rates;
  PackageRateTable packageRates;
};
// Looks up the lane of the two point boxes. A lane without rates, or an empty box, is told "Rates
// not found for this pair of ZIP Codes" and puts the focus on the origin box: false.
bool lookUpRateViewLane(RateViewLane& lane);

// The three minimum-charge lines of the rate view: from the tariff's graded minimums, the
// eight-bracket table of the next-day tariffs, or the one minimum charge of the lane.
struct MinimumChargeLines {
  QString mc1;
  QString mc2;
  QString mc3;
  friend bool operator==(const MinimumChargeLines&, const MinimumChargeLines&) = default;
};
MinimumChargeLines minimumChargeLines(const TariffSpec& spec, int32_t rateBase, const RateTable& rates,
                                      bool canadianLane);

// The text of a grid cell: a blank before a positive rate (" 4350"), empty for a missing rate.
QString rateCellText(int32_t cell);

// What the rate view shows of a lane.
struct RateViewDisplay {
  QString title;
  // cells[r - 1][c - 1] is grid row r (row 1 the last class of the list) and weight column c.
  std::array<std::array<QString, kRateViewWeightColumns>, kRateViewClassRows> cells;
  // "Rates per CWT are discounted" is shown.
  bool discountedShown = false;
  MinimumChargeLines minimums;
  // The lane has a package zone: the Package button is enabled.
  bool packageEnabled = false;
  friend bool operator==(const RateViewDisplay&, const RateViewDisplay&) = default;
};
// The rate view of the lane whose rates carry the profile's terms already (ApplyLaneTerms), with
// the tariff's spec for its minimum-charge lines.
RateViewDisplay rateViewDisplay(const RateViewLane& lane, const TariffSpec& spec, const LaneTerms& terms);
// The rate view of the lane as a rating of it charges: the current tariff's spec and the current
// profile's terms, worked into a copy of the rates (the lane cache keeps them undiscounted).
RateViewDisplay ratedRateViewDisplay(const RateViewLane& lane);

// What the package rate view shows of a lane.
struct PackageRateViewDisplay {
  // The lane has a package zone. Without one the window is shown as it stands and the rate
  // view's Package button is disabled.
  bool hasZone = false;
  QString title;
  std::array<QString, kPackageRateBrackets> weights;
  // Dollars with two decimals.
  std::array<QString, kPackageRateBrackets> rates;
  friend bool operator==(const PackageRateViewDisplay&, const PackageRateViewDisplay&) = default;
};
PackageRateViewDisplay packageRateViewDisplay(const RateViewLane& lane);

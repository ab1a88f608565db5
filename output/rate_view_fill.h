#pragma once
// The rate views of the lane typed on the rating window: its rates by freight class and weight
// group with the minimum charges (frmRateView), and its package rates by weight bracket
// (frmPkgRateView). The rates are those a rating of the lane charges: a profile that builds its
// discounts into the rates has them worked in, by the rating run's own step.
#include "engine/tariff_files.h"
#include "engine/tariff_spec.h"

#include <QString>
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

// Fills and shows the rate view of the lane (not modal). A lane without rates, or an empty ZIP
// box, shows "Rates not found for this pair of ZIP Codes" and puts the focus on the origin box.
void FillRateView();
// Fills and shows the package rate view of the lane (not modal).
void FillPackageRateView();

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

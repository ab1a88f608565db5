#include "output/rate_view_fill.h"

#include "engine/freight_classes.h"
#include "engine/lane_rates.h"
#include "engine/lane_rating.h"
#include "output/frm_pkg_rate_view.h"
#include "output/frm_rate_view.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/text1252.h"
#include "profiles/profile_handler.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

struct Lane {
  QString origin;
  QString dest;
  bool canadian = false;
  int32_t rateBase = 0;
  RateTable rates;
  PackageRateTable packageRates;
};

void unlinkRateView();

RateViewLink& link() {
  static platform::ProgramState<RateViewLink> linked(unlinkRateView);
  return linked.value();
}
void unlinkRateView() { link() = RateViewLink(); }

// The lane of the two ZIP boxes; false (told, focus on the origin) when it has no rates.
bool lookUpLane(Lane& lane) {
  if (link().pointText) {
    lane.origin = link().pointText(RateViewPoint::Origin).trimmed();
    lane.dest = link().pointText(RateViewPoint::Dest).trimmed();
  }
  QByteArray result = "1";
  if (!lane.origin.isEmpty() && !lane.dest.isEmpty()) {
    lane.canadian = IsCanadianLane(platform::toWindows1252(lane.origin), platform::toWindows1252(lane.dest));
    GetLaneRates(platform::toWindows1252(lane.origin), platform::toWindows1252(lane.dest), lane.rateBase, lane.rates,
                 lane.packageRates, result);
  }
  if (result == TariffResultCode::Found) return true;
  platform::MsgBox(kRatesNotFoundText, platform::MsgButtons::OK, platform::MsgIcon::None, "Error");
  if (link().selectPoint) link().selectPoint(RateViewPoint::Origin);
  return false;
}

QString whole(int32_t value) { return QString::number(value); }
QString pad6(int32_t value) { return whole(value).rightJustified(6, QLatin1Char(' ')); }

void showWindow(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

void setRateViewLink(RateViewLink linked) { link() = std::move(linked); }

QWidget* rateViewOwner() { return link().owner ? link().owner() : nullptr; }

QString rateCellText(int32_t cell) {
  if (cell == kNoRate) return QString();
  return cell > 0 ? QLatin1Char(' ') + whole(cell) : whole(cell);
}

MinimumChargeLines minimumChargeLines(const TariffSpec& spec, int32_t rateBase, const RateTable& rates,
                                      bool canadianLane) {
  const QByteArray id = spec.TariffId.trimmed();
  auto m = [&rates](int row, int column) { return rates.at(row, column); };
  MinimumChargeLines lines;

  if (spec.WeightMinimumFlag == "Y" && rateBase < 5000 && !canadianLane) {
    // Tariffs effective from 1995 grade their minimums at 150 and 300 pounds, older ones at 300 and 400.
    const bool from1995 = spec.EffectiveDate > 19941231;
    lines.mc1 = pad6(m(1, 22)) + (from1995 ? "  - less than 150 lbs." : "  - less than 300 lbs.");
    if (id == "DWZ500") {
      lines.mc2 = pad6(m(1, 23)) + " - 150 lbs. and over";
    } else {
      lines.mc2 = pad6(m(1, 23)) + (from1995 ? " - 150 lbs. to 299 lbs." : " - 300 lbs. to 399 lbs.");
      lines.mc3 = pad6(m(1, 24)) + (from1995 ? " - 300 lbs. and over" : " - 400 lbs. and over");
    }
    return lines;
  }
  if (id == "BRISKA" && m(1, 23) > 0) {
    const bool at101 = m(1, 25) != 0;
    lines.mc1 = pad6(m(1, 22)) + (at101 ? "  - less than 101 lbs." : "  - less than 150 lbs.");
    lines.mc2 = pad6(m(1, 23)) + (at101 ? " - 101 lbs. to 250 lbs." : " - 150 lbs. to 299 lbs.");
    lines.mc3 = pad6(m(1, 24)) + (at101 ? " - 251 lbs. and over" : " - 300 lbs. and over");
    return lines;
  }
  const bool eightBrackets = ((id == "HJQ777" || id == "HJQCOM") && m(2, 22) > 0) ||
                             (m(2, 25) > 0 && rateBase >= 8000 && rateBase <= 8999);
  if (eightBrackets && !canadianLane) {
    lines.mc1 = "<=100# " + whole(m(1, 22)) + "  <=150# " + whole(m(1, 23));
    lines.mc2 = "<=200# " + whole(m(1, 24)) + "  <=250# " + whole(m(1, 25)) + "  <=300# " + whole(m(2, 22));
    lines.mc3 = "<=400# " + whole(m(2, 23)) + "  <=500# " + whole(m(2, 24)) + "  >500# " + whole(m(2, 25));
    return lines;
  }
  lines.mc1 = whole(m(1, 22));
  return lines;
}

void FillRateView() {
  Lane lane;
  if (!lookUpLane(lane)) return;
  frmRateView& view = frmRateView::instance();
  view.cmdPackage->setEnabled(lane.packageRates.at(0, 0) > 0);
  TariffSpec spec;
  GetTariffSpec(spec);
  view.setWindowTitle("Rate View - From " + lane.origin + " To " + lane.dest);

  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  // The rating's own terms on this copy of the lane's rates; the cache keeps them undiscounted.
  const LaneTerms terms =
      ApplyLaneTerms(platform::toWindows1252(lane.origin), platform::toWindows1252(lane.dest), lane.rates, profile);
  view.lblRatesAreDiscounted->setVisible(terms.discountsInRates);

  for (int r = 1; r <= frmRateView::kClassRows; ++r) {
    for (int c = 1; c <= frmRateView::kWeightColumns; ++c) {
      view.grdRateViewGrid->item(r, c)->setText(rateCellText(lane.rates.at(c + 1, 19 - r)));
    }
  }
  const MinimumChargeLines lines = minimumChargeLines(spec, lane.rateBase, lane.rates, lane.canadian);
  view.lblRateViewMC1->setText(lines.mc1);
  view.lblRateViewMC2->setText(lines.mc2);
  view.lblRateViewMC3->setText(lines.mc3);
  showWindow(view);
}

void FillPackageRateView() {
  Lane lane;
  if (!lookUpLane(lane)) return;
  frmRateView* rateView = frmRateView::loaded();
  frmPkgRateView& view = frmPkgRateView::instance();
  const int32_t zone = lane.packageRates.at(0, 0);
  if (zone < 1) {
    if (rateView) rateView->cmdPackage->setEnabled(false);
    showWindow(view);
    return;
  }
  view.setWindowTitle("Package Rates Zone " + whole(zone) + " - From " + lane.origin + " To " + lane.dest);
  for (int i = 0; i < frmPkgRateView::kBrackets; ++i) {
    view.lblWeight[i]->setText(whole(lane.packageRates.at(1, i + 1)));
    view.lblRate[i]->setText(platform::formatMask(lane.packageRates.at(2, i + 1) / 100.0, u"###0.00"));
  }
  if (rateView) rateView->cmdPackage->setEnabled(true);
  showWindow(view);
}

/*
 * Turns the lane typed on the linked window into the texts of the two rate views.
 * lookUpRateViewLane comes first: it reads the points through the link and fills a RateViewLane
 * with the tariff's rates. From that lane, ratedRateViewDisplay works the profile's terms into a
 * copy and builds the class and weight grid, while packageRateViewDisplay uses the package rates
 * directly. The link is the one state kept between calls; the display functions return plain
 * values.
 */
#include "output/rate_view_fill.h"

#include "engine/freight_classes.h"
#include "engine/lane_rates.h"
#include "engine/lane_rating.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/text1252.h"
#include "profiles/profile_handler.h"

namespace {

// Declared ahead because link() names it and its own body calls link().
void unlinkRateView();

RateViewLink& link() {
  static platform::ProgramState<RateViewLink> linked(unlinkRateView);
  return linked.value();
}
void unlinkRateView() { link() = RateViewLink(); }

QString whole(int32_t value) { return QString::number(value); }
QString pad6(int32_t value) { return whole(value).rightJustified(6, QLatin1Char(' ')); }

}  // namespace

void setRateViewLink(RateViewLink linked) { link() = std::move(linked); }

// Calling an empty std::function throws, so each link member is tested before use.
QWidget* rateViewOwner() { return link().owner ? link().owner() : nullptr; }

// Without a linked pointText, the points already in lane are looked up. On failure lane keeps the
// points that were read.
bool lookUpRateViewLane(RateViewLane& lane) {
  if (link().pointText) {
    lane.origin = link().pointText(RateViewPoint::Origin).trimmed();
    lane.dest = link().pointText(RateViewPoint::Dest).trimmed();
  }
  // This value stays when either point is empty, so the lookup is skipped and the "not found"
  // message follows.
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

// Zero and negative values other than kNoRate are printed without the leading blank.
QString rateCellText(int32_t cell) {
  if (cell == kNoRate) return QString();
  return cell > 0 ? QLatin1Char(' ') + whole(cell) : whole(cell);
}

// The cases are tried in order and the first match returns; lines it does not set stay empty. A
// Canadian lane is kept out of the graded and the eight-bracket case, but not out of "BRISKA".
MinimumChargeLines minimumChargeLines(const TariffSpec& spec, int32_t rateBase, const RateTable& rates,
                                      bool canadianLane) {
  const QByteArray id = spec.TariffId.trimmed();
  auto m = [&rates](int row, int column) { return rates.at(row, column); };
  MinimumChargeLines lines;

  if (spec.WeightMinimumFlag == "Y" && rateBase < 5000 && !canadianLane) {
    // Tariffs effective from 1995 grade their minimums at 150 and 300 pounds, older ones at 300 and 400.
    const bool from1995 = spec.EffectiveDate > 19941231;
    lines.mc1 = pad6(m(1, 22)) + (from1995 ? "  - less than 150 lbs." : "  - less than 300 lbs.");
    // Two brackets instead of three: column 23 covers everything from 150 pounds, and mc3 stays
    // empty.
    if (id == "DWZ500") {
      lines.mc2 = pad6(m(1, 23)) + " - 150 lbs. and over";
    } else {
      lines.mc2 = pad6(m(1, 23)) + (from1995 ? " - 150 lbs. to 299 lbs." : " - 300 lbs. to 399 lbs.");
      lines.mc3 = pad6(m(1, 24)) + (from1995 ? " - 300 lbs. and over" : " - 400 lbs. and over");
    }
    return lines;
  }
  if (id == "BRISKA" && m(1, 23) > 0) {
    // A charge in column 25 selects the limits of 101 and 251 pounds; the charge itself is not
    // shown.
    const bool at101 = m(1, 25) != 0;
    lines.mc1 = pad6(m(1, 22)) + (at101 ? "  - less than 101 lbs." : "  - less than 150 lbs.");
    lines.mc2 = pad6(m(1, 23)) + (at101 ? " - 101 lbs. to 250 lbs." : " - 150 lbs. to 299 lbs.");
    lines.mc3 = pad6(m(1, 24)) + (at101 ? " - 251 lbs. and over" : " - 300 lbs. and over");
    return lines;
  }
  // The two named tariffs qualify by a charge at row 2, column 22; otherwise a rate base from 8000
  // to 8999 with a charge at row 2, column 25 does. The eight charges run through columns 22 to 25
  // of row 1, then of row 2.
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

RateViewDisplay rateViewDisplay(const RateViewLane& lane, const TariffSpec& spec, const LaneTerms& terms) {
  RateViewDisplay display;
  display.title = "Rate View - From " + lane.origin + " To " + lane.dest;
  // Row r shows rate column 19 - r, the classes from the last of the list up to the first;
  // column c shows weight group c (rate row c + 1).
  for (int r = 1; r <= kRateViewClassRows; ++r) {
    for (int c = 1; c <= kRateViewWeightColumns; ++c) {
      // The first cell reads rates.at(2, 18) and the last one rates.at(10, 1), which stays clear
      // of the minimum charges in columns 22 to 25.
      display.cells[r - 1][c - 1] = rateCellText(lane.rates.at(c + 1, 19 - r));
    }
  }
  display.discountedShown = terms.discountsInRates;
  display.minimums = minimumChargeLines(spec, lane.rateBase, lane.rates, lane.canadian);
  // Entry (0, 0) is the package zone, tested here as in packageRateViewDisplay, so an enabled
  // button finds a zone.
  display.packageEnabled = lane.packageRates.at(0, 0) > 0;
  return display;
}

RateViewDisplay ratedRateViewDisplay(const RateViewLane& lane) {
  TariffSpec spec;
  GetTariffSpec(spec);
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  // ApplyLaneTerms changes the rates it is given, so it works on this copy, and has to run before
  // the grid is built from it.
  RateViewLane rated = lane;
  const LaneTerms terms =
      ApplyLaneTerms(platform::toWindows1252(lane.origin), platform::toWindows1252(lane.dest), rated.rates, profile);
  return rateViewDisplay(rated, spec, terms);
}

PackageRateViewDisplay packageRateViewDisplay(const RateViewLane& lane) {
  PackageRateViewDisplay display;
  const int32_t zone = lane.packageRates.at(0, 0);
  // No zone gives the default display: hasZone false, with title and brackets empty.
  if (zone < 1) return display;
  display.hasZone = true;
  display.title = "Package Rates Zone " + whole(zone) + " - From " + lane.origin + " To " + lane.dest;
  for (int i = 0; i < kPackageRateBrackets; ++i) {
    display.weights[i] = whole(lane.packageRates.at(1, i + 1));
    // Row 1 holds the bracket weights and row 2 the rates in hundredths, both from column 1.
    // Dividing by 100.0 keeps the decimals: 1234 shows as 12.34.
    display.rates[i] = platform::formatMask(lane.packageRates.at(2, i + 1) / 100.0, u"###0.00");
  }
  return display;
}

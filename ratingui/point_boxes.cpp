#include "ratingui/point_boxes.h"

#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/lane_rating.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "geo/frm_zip_vu.h"
#include "geo/state_city_search.h"
#include "platform/interaction.h"
#include "platform/kept_files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "profiles/lane_lookup.h"
#include "profiles/profile_handler.h"
#include "ratingui/lane_labels.h"
#include "ratingui/lane_set_up.h"
#include "ratingui/point_checks.h"
#include "ratingui/point_labels.h"
#include "ratingui/profile_application.h"
#include "ratingui/profile_selection.h"
#include "ratingui/rating_results.h"
#include "ratingui/rating_window.h"
#include "ratingui/refusal_texts.h"
#include "ratingui/result_clearing.h"


namespace {


// The pair whose lane was last set up.
LaneSetUp& moduleState() { return lastLaneSetUp(); }

void refuse(RatingWindow& window, const QString& text, PointEnd box, int length) {
  platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
  window.selectPointText(box, length);
}

QString notServedText() {
  return QString(10, QLatin1Char(' ')) +
         platform::readSetting("Rating", "Zip Not Found Message", "ZIP Code Not Served") + QString(8, QLatin1Char(' '));
}

// Takes the point box's code: trimmed and upper-cased in the box; code receives the checked form
// (a Canadian code compacted). 0 accepted, 1 refused, 2 empty.
int checkPointBox(RatingWindow& window, PointEnd box, QString& code) {
  code = window.pointText(box).trimmed().toUpper();
  window.setPointText(box, code);
  const QString kind = pointKindOf(code);
  const bool valid = IsValidZipFormat(code, kind);
  if (code.isEmpty()) return 2;
  // A refused code is selected whole for typing over; a Canadian code typed with its blank is one
  // character longer than the compacted code that was checked.
  if (!valid) {
    refuse(window, invalidZipCodeMessage(), box, window.pointText(box).size());
    return 1;
  }
  if (!IsZipServed(window, code)) {
    refuse(window, withDamagedTariffFileLine(notServedText(), damagedTariffFile()), box, window.pointText(box).size());
    return 1;
  }
  return 0;
}

bool inAltLogoRange(double v) {
  return (v >= 10 && v <= 246) || (v >= 270 && v <= 299) || (v >= 370 && v <= 385) || (v >= 430 && v <= 499) ||
         (v >= 530 && v <= 549) || (v >= 600 && v <= 658);
}

// The lane of the pair on the window: service time, alternative logo, the profile of the pair,
// the lane discount, the AMC table and the lane's rates. False when the lane has no rates.
bool setUpLane(RatingWindow& window, const QString& origin, const QString& dest) {
  moduleState().laneOrigin = origin;
  moduleState().laneDest = dest;
  ShowServiceTime(window, origin, dest);

  const QString altLogo = platform::readSettingTrimmed("Rating", "HJQ Alt Logo2", "NONE");
  if (altLogo != QLatin1String("NONE") && !shownLane().serviceTime.nextDayLane &&
      LookupDirectPointCode(origin.toLatin1()) != 0 && inAltLogoRange(platform::numericValue(QStringView(dest).left(3)))) {
    window.showLogo(altLogo);
  }

  SelectProfileByZipPair(window, origin, dest);
  ApplyLaneDiscount(window, origin, dest);
  ResetLanePictures(window, QStringLiteral("NOT CLEARED"));

  if (GetUseAmcTable()) {
    // The window takes the table's direct amount when both points are direct, whatever pairs take
    // single-line discounts.
    const QByteArray originCode = origin.toLatin1();
    const QByteArray destCode = dest.toLatin1();
    const bool bothDirect = LookupDirectPointCode(destCode) > 0 && LookupDirectPointCode(originCode) > 0;
    ProfileRecord profile;
    ProfileHandler(kProfileGetCurrent, profile);
    if (ApplyAmcTableToDefaultProfile(profile, originCode, destCode, bothDirect)) {
      window.setDiscountText(DiscountBox::AMC, platform::formatMask(profile.SingleLineAMC / 100.0, u"#00.00"));
      ProfileHandler(kProfileSetCurrent, profile);
      ClearRatingResults(window, QStringLiteral("CLEAR"));
    }
  }

  int32_t rateBase = 0;
  RateTable rates;
  PackageRateTable packageRates;
  QByteArray resultCode;
  GetLaneRates(origin.toLatin1(), dest.toLatin1(), rateBase, rates, packageRates, resultCode);
  if (resultCode != TariffResultCode::Found) {
    refuse(window, withDamagedTariffFileLine(kRatesNotFoundText,
                                     laneDamagedTariffFile()),
           PointEnd::Origin,
           window.pointText(PointEnd::Origin).trimmed().size());
    return false;
  }
  return true;
}

}  // namespace

QString normalizedPointCode(const QString& typed) {
  QString code = typed.trimmed().toUpper();
  if (code.size() == 7 && pointKindOf(code) == QLatin1String("4")) code = code.left(3) + code.mid(4, 3);
  return code;
}

bool ValidateOriginZip(RatingWindow& window) {
  // The point's query, labels and lane set-up look at each file and the settings once, also when
  // Enter runs the check outside the box's focus event.
  const platform::KeptFileCheck check;
  QString code;
  if (checkPointBox(window, PointEnd::Origin, code) != 0) return false;
  putShipmentField(ShipmentSlot::OriginZip, code);
  ShowPointLabels(window, PointEnd::Origin, code);

  // A new origin under an accepted destination is a new lane: its discounts, minimum and rates
  // must be those of the new pair before the next Compute. Leaving the same origin again changes
  // nothing (and so keeps a shown result).
  const QString dest = normalizedPointCode(window.pointText(PointEnd::Dest));
  if (!dest.isEmpty() && dest == shipmentFieldText(ShipmentSlot::DestZip) && (code != moduleState().laneOrigin || dest != moduleState().laneDest)) {
    return setUpLane(window, code, dest);
  }
  return true;
}

bool ValidateDestZip(RatingWindow& window) {
  // As for the origin; in the scope of the origin's check when the destination was typed right after
  // it (the lane typed is one look at the files), and the next lane looks again.
  const platform::KeptFileCheck check(platform::KeptFileCheck::ContinueHeld);
  struct Release {
    ~Release() { platform::releaseKeptFileCheck(); }
  } release;
  QString dest;
  switch (checkPointBox(window, PointEnd::Dest, dest)) {
  case 1:
    return false;
  case 2:
    return true;
  default:
    break;
  }
  putShipmentField(ShipmentSlot::DestZip, dest);
  ShowPointLabels(window, PointEnd::Dest, dest);

  const QString origin = normalizedPointCode(window.pointText(PointEnd::Origin));
  if (origin.isEmpty()) return true;
  return setUpLane(window, origin, dest);
}

void SetOriginZipText(RatingWindow& window, const QString& code) { window.setPointText(PointEnd::Origin, code); }

void InsertDestZipFromSearch(RatingWindow& window, QByteArray code) {
  if (!ResolveZipRangePick(code)) return;
  window.setPointText(PointEnd::Dest, QString::fromLatin1(code));
  ValidateDestZip(window);
  DisableZipVuInsert2();
}

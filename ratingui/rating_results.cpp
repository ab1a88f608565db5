/*
 * Collects the rated shipment from the shipment record, the settings and the current profile, lets
 * ratingDisplayOf work out the panel, and hands the result to the window. No amounts are
 * calculated here.
 */
#include "ratingui/rating_results.h"

#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "profiles/profile_handler.h"
#include "ratingui/rating_display.h"
#include "ratingui/rating_window.h"

namespace {

double fieldValue(int16_t slot) { return shipmentFieldValue(slot); }

// The rated shipment as the shipment record, the settings and the current profile hold it.
RatedShipment ratedShipment() {
  RatedShipment s;
  for (int row = 0; row < kRatingArticleRows; ++row) {
    // Slots count articles from 1 and the arrays from 0, so row 0 reads article 1 and row 6
    // article 7.
    s.articleRates[row] = fieldValue(ShipmentSlot::articleRate(row + 1));
    s.articleCharges[row] = fieldValue(ShipmentSlot::articleCharge(row + 1));
  }
  s.totalWeight = shipmentFieldText(ShipmentSlot::TotalWeight);
  s.chargeSubtotal = fieldValue(ShipmentSlot::ChargeSubtotal);
  s.ratedAs = shipmentFieldText(ShipmentSlot::RatedAs);
  s.deficitWeight = shipmentFieldText(ShipmentSlot::DeficitWeight);
  s.deficitClass = shipmentFieldText(ShipmentSlot::DeficitClass);
  s.deficitRate = fieldValue(ShipmentSlot::DeficitRate);
  s.deficitCharge = fieldValue(ShipmentSlot::DeficitCharge);
  s.billedWeight = shipmentFieldText(ShipmentSlot::BilledWeight);
  s.ratedAsCharge = fieldValue(ShipmentSlot::RatedAsCharge);
  // The percent decides whether the discount line is written: at exactly 0 the amount is not
  // shown. The fuel percent and surcharge below work alike.
  s.discountPercent = fieldValue(ShipmentSlot::DiscountPercent);
  s.discountAmount = fieldValue(ShipmentSlot::DiscountAmount);
  s.ratedCharge = fieldValue(ShipmentSlot::RatedCharge);
  s.charge = fieldValue(ShipmentSlot::Charge);
  s.fuelPercent = fieldValue(ShipmentSlot::FuelPercent);
  s.fuelSurcharge = fieldValue(ShipmentSlot::FuelSurcharge);
  s.chargeWithFuel = fieldValue(ShipmentSlot::ChargeWithFuel);
  s.accessorialTotal = fieldValue(ShipmentSlot::AccessorialTotal);
  // Stays in cents here; the display divides it by 100, so 1250 is shown as 12.50.
  s.deliverySurcharge = fieldValue(ShipmentSlot::DeliverySurcharge);
  // Above 0 it adds the Canadian figures; at 0 the note line carries the discount note instead of
  // the rate.
  s.conversion = GetConversionValue();
  s.specialServices = GetAccessorialLabel() == QLatin1String("Special Services");
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  s.discountsInRates = profile.DiscountsApply == "R";
  return s;
}

}  // namespace

int16_t ShowRatingResults(RatingWindow& window, const QString& text) {
  (void)text;
  const RatingDisplay display = ratingDisplayOf(ratedShipment());
  window.showRating(display);
  // Only switches the accessorials off, for a lone Canadian total; otherwise their state is left
  // as it was.
  if (display.accessorialsOff) window.setAccessorialsEnabled(false);

  ClearRatingResults(window, QStringLiteral("NOT CLEARED"));
  // The rating run selects the origin just before.
  window.keepOriginSelectedForNextShipment();
  return -1;
}

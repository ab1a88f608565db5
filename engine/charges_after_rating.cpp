/*
 * Adjusts a rated shipment's charges in place and writes figures derived from them to shipment
 * slots. The two minimum steps look up the start-up tables by ZIP and, on raising RatedCharge,
 * rework the fuel fields at once so that charge, surcharge and total agree. The package step must
 * run before the lane step, which can change RatedAs from "P" to "B". The currency fields come
 * after both, since they read the final charge.
 */
#include "engine/charges_after_rating.h"

#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "platform/numbers.h"

#include <charconv>

namespace {

constexpr double kOfferShare = 0.15;
constexpr double kOfferFloor = 25.00;

// The charge was raised: the surcharge follows it.
void raiseCharge(RatedCharges& charges, int32_t minimum) {
  charges.RatedCharge = minimum;
  RecomputeFuelSurcharge(charges);
}

// Compares the bytes as text, both ends included, so numeric order holds only for ZIPs and bounds
// of equal length: "9" sorts above "10000".
bool within(const QByteArray& value, const QByteArray& low, const QByteArray& high) {
  return low <= value && value <= high;
}

// The exchange rate as the shortest text of the single-precision value (".75", "1.3").
QString rateText(float rate) {
  // Formatting the float itself gives "1.3"; widened to double first, it would come out as
  // 1.2999999523162842.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed);
  const QByteArray text(buffer, int(result.ptr - buffer));
  return platform::shortNumberText(platform::numericValue(text));
}

}  // namespace

void RecomputeFuelSurcharge(RatedCharges& charges) {
  const FuelSurcharge fuel = fuelSurchargeFor(charges.BilledWeight, charges.RatedCharge);
  // A raised charge is never refused: without a usable percent there is no surcharge, and an
  // amount beyond the 32-bit range stays at its bound.
  if (!fuel.percent || *fuel.percent == 0) {
    charges.FuelSurcharge = 0;
    charges.FuelPercent = 0;
    charges.ChargeWithFuel = charges.RatedCharge;
    return;
  }
  charges.FuelSurcharge = platform::clampToInt32(fuel.amount);
  // Adds the amount before it is clamped, and in 64 bits, so that two large figures do not wrap.
  charges.ChargeWithFuel = platform::clampToInt32(int64_t(charges.RatedCharge) + fuel.amount);
  charges.FuelPercent = *fuel.percent;
}

void ApplyPackageMinimum(RatedCharges& charges, const QByteArray& originZip, const QByteArray& destZip) {
  if (charges.RatedAs != QLatin1String("P")) return;
  const StartupTables& tables = startupTables();
  for (int k = 0; k < tables.PackageMinCount && k < tables.PackageMinZips.size(); ++k) {
    const QByteArray& zip = tables.PackageMinZips[k];
    if (zip != destZip && zip != originZip) continue;
    if (charges.RatedCharge < tables.PackageMinCharge) raiseCharge(charges, tables.PackageMinCharge);
    return;
  }
}

void ApplyLaneMinimum(RatedCharges& charges, const QByteArray& originZip, const QByteArray& destZip) {
  const StartupTables& t = startupTables();
  const int count = qMin<int>(t.LaneMinCount, int(t.LaneMinCharge.size()));
  for (int k = 0; k < count; ++k) {
    const bool forward = within(originZip, t.LaneMinOriginLow[k], t.LaneMinOriginHigh[k]) &&
                         within(destZip, t.LaneMinDestLow[k], t.LaneMinDestHigh[k]);
    const bool backward = within(originZip, t.LaneMinDestLow[k], t.LaneMinDestHigh[k]) &&
                          within(destZip, t.LaneMinOriginLow[k], t.LaneMinOriginHigh[k]);
    if (!forward && !backward) continue;
    if (charges.RatedCharge < t.LaneMinCharge[k]) {
      // Only a raised charge is relabelled; a matching row whose minimum is already met leaves
      // RatedAs alone.
      charges.RatedAs = QStringLiteral("B");
      raiseCharge(charges, t.LaneMinCharge[k]);
    }
    return;
  }
}

void WriteCurrencyFields(const RatedCharges& charges) {
  const float rate = GetConversionValue();
  // Written as a negation so that NaN also counts as no conversion.
  if (!(rate > 0)) {
    // No conversion: the slots must not keep another shipment's figures.
    putShipmentField(ShipmentSlot::ConvertedTotal, QStringLiteral("0"));
    putShipmentField(ShipmentSlot::ConversionValue, QStringLiteral("0"));
    return;
  }
  const int64_t amount = charges.FuelSurcharge != 0 ? charges.ChargeWithFuel : charges.RatedCharge;
  // A rate of 1.3 on 10000 cents gives 13000: the rounding absorbs the float's slight shortfall
  // (12999.9995).
  const double converted = platform::roundHalfUp(double(rate) * double(amount), 0);
  putShipmentAmount(ShipmentSlot::ConvertedTotal, int64_t(converted));
  putShipmentField(ShipmentSlot::ConversionValue, rateText(rate));
}

QString nextDayOfferText(int32_t charge) {
  const double offer = double(charge) / 100 * kOfferShare;
  // The rounded offer is compared: 16666 cents gives 24.999, which rounds to 25.00 and is
  // formatted below, while 16000 gives 24.00 and becomes "$25.00".
  if (platform::roundHalfUp(offer, 2) < kOfferFloor) return QStringLiteral("$25.00");
  return platform::formatCurrency(offer);
}

bool DeliverySurchargeText(const QByteArray& destZip, QByteArray& amountText) {
  const StartupTables& t = startupTables();
  const int count = qMin<int>(t.DeliverySurchargeCount, int(t.DeliverySurchargeZips.size()));
  // The second bound covers an amounts list shorter than the ZIP list: a ZIP without an amount
  // counts as having no surcharge.
  for (int k = 0; k < count && k < t.DeliverySurchargeAmounts.size(); ++k) {
    if (t.DeliverySurchargeZips[k] == destZip) {
      amountText = t.DeliverySurchargeAmounts[k];
      return true;
    }
  }
  return false;
}

void WriteDeliverySurcharge(const QByteArray& destZip) {
  QByteArray amount;
  if (DeliverySurchargeText(destZip, amount)) putShipmentField(ShipmentSlot::DeliverySurcharge, QString::fromLatin1(amount));
}

#pragma once
// The charges the rating run adds to a rated shipment after the tariff has done its part: the
// package and lane minimums of the start-up tables (with the fuel surcharge worked out again on a
// raised charge), the amount in the other currency, the next-day offer, the declared value, COD
// and hazardous-materials charges, the delivery surcharge and the currency label.
#include "engine/rate_computation.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The hazardous-materials charge, cents.
inline constexpr int32_t kHazMatCharge = 1750;

// The fuel surcharge of the charge again: [Rating] "LTL Fuel Surcharge" below 20000 lb billed,
// "TL Fuel Surcharge" from 20000 lb; without a percent the charge with fuel is the charge.
void RecomputeFuelSurcharge(RatedCharges& charges);

// A package shipment ("P") to or from a ZIP of the package minimum list is raised to its minimum.
void ApplyPackageMinimum(RatedCharges& charges, const QByteArray& originZip, const QByteArray& destZip);
// The first lane minimum row matching the pair either way round raises the charge to its minimum
// (rated as "B"); later rows are not looked at.
void ApplyLaneMinimum(RatedCharges& charges, const QByteArray& originZip, const QByteArray& destZip);

// Slots 67 and 68: the charge (with fuel when there is a fuel surcharge) in the other currency,
// rounded to whole cents, and the exchange rate; "0" and "0" when no rate above 0 is set.
void WriteCurrencyFields(const RatedCharges& charges);

// The offer text of a next-day lane: 15 % of the charge in the currency format, at least "$25.00".
QString nextDayOfferText(int32_t charge);
// On a lane whose service time reads "NEXT DAY LANE": the next-day picture and the offer line.
void ShowNextDayOffer(const RatedCharges& charges);

// Declared value, COD and hazardous materials of the rating window, with their labels; writes
// slot 62 and answers the total in cents.
int32_t ApplySpecialServiceCharges(const RatedCharges& charges, const ArticleTable& articles);

// Slot 69: the delivery surcharge of the destination as its table gives it; not written when the
// destination has none.
void WriteDeliverySurcharge(const QByteArray& destZip);

// When [Rating] "Show US/Canadian Dollars Label" is "YES": the currency line of the window.
void ShowDollarsLabel(const QByteArray& originZip, const QByteArray& destZip);

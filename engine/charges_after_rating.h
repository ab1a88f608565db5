#pragma once
// The charges the rating run adds to a rated shipment after the tariff has done its part: the
// package and lane minimums of the start-up tables (with the fuel surcharge worked out again on a
// raised charge), the amount in the other currency, the next-day offer text and the delivery
// surcharge. What the rating window shows of them is the window's own code.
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
// The delivery surcharge of a destination as the delivery surcharge table gives it (the first row
// of that ZIP); false, and the text left alone, when the destination has none.
bool DeliverySurchargeText(const QByteArray& destZip, QByteArray& amountText);

// Slot 69: the delivery surcharge of the destination as its table gives it; not written when the
// destination has none.
void WriteDeliverySurcharge(const QByteArray& destZip);

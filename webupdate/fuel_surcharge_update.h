#pragma once
// The fuel surcharge percentages from the update server's fuel surcharge service, and the check
// of a typed or received percentage.
#include <QString>

// True when a fuel update can be asked for: an update server and a [Rating] "Fuel Surcharge
// Update Code" other than "NONE".
bool FuelUpdateConfigured();
// The message naming the setting that keeps a fuel update from being asked for; empty when none.
QString missingFuelUpdateSetting();

// A percentage as text: digits and at most one point, no sign, blank or comma, and at most 99
// (99 itself is valid). An empty text is valid.
bool IsValidSurchargeText(const QString& text);

// How a percentage shows in a box: "" for a value of 0 (or no leading number), else the value
// with the mask "##.####" ("12.5", "5.", ".25").
QString fuelPercentBoxText(const QString& text);

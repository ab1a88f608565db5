#pragma once
// The tariff-family rules of base-rate lanes, by the first three characters of the tariff
// identifier and the lane's rate base number: a raise of the first minimum charge, the ZIP
// adjustments of the two points, and two destination surcharges.
#include "engine/base_rates.h"

#include <QByteArray>
#include <cstdint>

// The surcharge factor (ten-thousandths) of destinations 320 to 349 by the tariff's date
// number YYMMDD.
int32_t dateSurchargeFactor(double dateNumber);

// Applies the family rules to the table. "0", or the code of a lane adjustment that failed
// ("06" missing file, "05" record missing or overflow), at which the rules stop.
QByteArray ApplyTariffFamilyRules(const BaseRateLane& lane, int32_t rateBase, RateTable& rateTable);

#pragma once
// The step of a rating that works a customer's discounts into the lane rates, shared by every
// place that rates or shows the rates of a lane for a customer whose discounts are built in.
#include "engine/profile_record.h"
#include "engine/tariff_files.h"

// When the profile's DiscountsApply is "R": every rate and minimum charge of rows 1 to 10,
// columns 1 to 25 is lowered by the percent of its row, taken from the profile's single-line set
// when singleLine is true and from its joint-line set otherwise, and rounded to the nearest whole
// cent (a half to the even one). A cell without a rate keeps its marker. Row 0, column 0 and
// slot 0 of the line set are not used. Answers whether the profile builds its discounts in; the
// caller keeps the undiscounted rates by passing a copy.
bool BuildDiscountsIntoRates(RateTable& rates, const ProfileRecord& profile, bool singleLine);

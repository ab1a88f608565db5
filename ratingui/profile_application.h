#pragma once
// The rating window's profile list and the application of a profile to the window: its default
// point, its discounts and its default freight class.
#include "engine/rating_data_checks.h"

#include <QString>

class RatingWindow;

// Refills cboRatingProfile with "-Default-" first and the other profile names sorted, without
// choosing a profile on its way.
void FillRatingProfileCombo(RatingWindow& window);

// The list's pick: nothing when name is the profile in use; otherwise the result and (unless an
// alternative logo is configured) the point labels are blanked and the profile applied with its
// default point. Answers true.
bool SelectRatingProfile(RatingWindow& window, const QString& name);

// The Reload button: the result and point labels blanked, the stored profile applied again
// without its default point. Answers true.
bool ReloadRatingForm(RatingWindow& window, const QString& name);

// Loads the named profile as the one in use, puts its default point into its box (when
// applyDefaultZip is true and the profile has one; otherwise applyDefaultZip becomes false), shows
// its discounts and disables Reload. Answers false.
bool ApplyProfileToRatingForm(RatingWindow& window, const QString& name, bool& applyDefaultZip);

// An empty class box of article row index entered: the profile's default class, when it has one.
bool ApplyProfileDefaultClass(RatingWindow& window, int index);

// Applies a profile that the point pair chose while a destination was being checked: made the
// one in use and its discounts shown, but its default point is not put in and the labels of the
// points just checked stay.
void ApplyPairProfile(RatingWindow& window, const QString& name);

// For the rating window: the matching lane of the profile in use replaces its discounts (shown in
// the discount boxes, result cleared); without a match the profile's stored discounts come back;
// without a lane file nothing changes.
void ApplyLaneDiscount(RatingWindow& window, const QString& origin, const QString& dest);

// Where the discounts of the profile in use were read: the lane file of the lane applied last, or
// Profiles.dat when the profile has been applied since.
DiscountSource currentDiscountSource();

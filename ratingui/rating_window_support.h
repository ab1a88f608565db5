#pragma once
// The rating window's profile list and profile choice. Minimal for now: the list is filled from
// the profile store and a chosen profile becomes the one in use; applying the profile's default
// points and discounts to the window comes with the window's input handling.
#include <QString>

// Refills cboRatingProfile with "-Default-" first and the other profile names sorted.
void FillRatingProfileCombo();

// Makes the named profile the one in use and clears a shown result.
void SelectRatingProfile(const QString& profileName);
// The same, for the window's Reload button.
void ReloadRatingForm(const QString& profileName);

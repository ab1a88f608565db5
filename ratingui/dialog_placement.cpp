/*
 * Places dialogs relative to the widget that window.dialogOwner() returns, with each fixed offset
 * going through PlaceAtRatingFormOffset, and sets the rating window's title and Reload button.
 */
#include "ratingui/dialog_placement.h"

#include "engine/main_module.h"
#include "engine/tariff_spec.h"
#include "platform/gui/twips.h"
#include "platform/gui/window_placement.h"
#include "ratingui/rating_window.h"

#include <QPushButton>

namespace {
constexpr int kNarrowAboutBoxTwips = 6300;
}

void PlaceAtRatingFormOffset(RatingWindow& window, QWidget& dialog, int leftTwips, int topTwips) {
  platform::placeAtOffset(dialog, window.dialogOwner(), leftTwips, topTwips);
}

void CentreOverRatingForm(RatingWindow& window, QWidget& dialog) { platform::centreOver(dialog, window.dialogOwner()); }

void PlaceAboutBoxForm(RatingWindow& window, QWidget& aboutBox) {
  // The match is exact, so the box needs its final width before this call: 6300 twips gives left
  // 1185, but 6315 gives 510.
  const bool narrow = platform::pixelsToTwips(aboutBox.width()) == kNarrowAboutBoxTwips;
  PlaceAtRatingFormOffset(window, aboutBox, narrow ? 1185 : 510, 1980);
}

void PlaceAboutCompanyForm(RatingWindow& window, QWidget& aboutCompany) { PlaceAtRatingFormOffset(window, aboutCompany, 2280, 1110); }

void PlaceHelpDeskForm(RatingWindow& window, QWidget& helpDesk) { PlaceAtRatingFormOffset(window, helpDesk, 990, 2040); }

void SetRatingFormCaption(RatingWindow& window) {
  // The title is composed once per call, so a later change of the spec needs another call to show.
  TariffSpec spec;
  GetTariffSpec(spec);
  window.setTitle(ComposeWindowTitle(spec));
}

void EnableRatingReloadButton(RatingWindow& window) { window.setReloadEnabled(true); }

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

void PlaceAtRatingFormOffset(QWidget& dialog, int leftTwips, int topTwips) {
  platform::placeAtOffset(dialog, ratingWindow().dialogOwner(), leftTwips, topTwips);
}

void CentreOverRatingForm(QWidget& dialog) { platform::centreOver(dialog, ratingWindow().dialogOwner()); }

void PlaceAboutBoxForm(QWidget& aboutBox) {
  const bool narrow = platform::pixelsToTwips(aboutBox.width()) == kNarrowAboutBoxTwips;
  PlaceAtRatingFormOffset(aboutBox, narrow ? 1185 : 510, 1980);
}

void PlaceAboutCompanyForm(QWidget& aboutCompany) { PlaceAtRatingFormOffset(aboutCompany, 2280, 1110); }

void PlaceHelpDeskForm(QWidget& helpDesk) { PlaceAtRatingFormOffset(helpDesk, 990, 2040); }

void SetRatingFormCaption() {
  TariffSpec spec;
  GetTariffSpec(spec);
  ratingWindow().setTitle(ComposeWindowTitle(spec));
}

void EnableRatingReloadButton() { ratingWindow().setReloadEnabled(true); }

#include "ratingui/dialog_placement.h"

#include "engine/main_module.h"
#include "engine/tariff_spec.h"
#include "platform/gui/launch.h"
#include "ratingui/frm_rating_form.h"

#include <QPushButton>

namespace {
constexpr int kNarrowAboutBoxTwips = 6300;
}

void PlaceAtRatingFormOffset(QWidget& dialog, int leftTwips, int topTwips) {
  const frmRatingForm& form = RatingForm();
  dialog.move(form.x() + platform::twipsToPixels(leftTwips), form.y() + platform::twipsToPixels(topTwips));
}

void CentreOverRatingForm(QWidget& dialog) {
  const frmRatingForm& form = RatingForm();
  // Halves are floored, so a dialog larger than the window still lands half its excess up and left.
  auto half = [](int excess) { return excess >= 0 ? excess / 2 : -((-excess + 1) / 2); };
  dialog.move(half(form.width() - dialog.width()) + form.x(), half(form.height() - dialog.height()) + form.y());
}

void PlaceAboutBoxForm(QWidget& aboutBox) {
  const bool narrow = platform::pixelsToTwips(aboutBox.width()) == kNarrowAboutBoxTwips;
  PlaceAtRatingFormOffset(aboutBox, narrow ? 1185 : 510, 1980);
}

void PlaceAboutCompanyForm(QWidget& aboutCompany) { PlaceAtRatingFormOffset(aboutCompany, 2280, 1110); }

void PlaceHelpDeskForm(QWidget& helpDesk) { PlaceAtRatingFormOffset(helpDesk, 990, 2040); }

void SetRatingFormCaption() {
  TariffSpec spec;
  GetTariffSpec(spec);
  RatingForm().setWindowTitle(ComposeWindowTitle(spec));
}

void EnableRatingReloadButton() { RatingForm().cmdReload->setEnabled(true); }

/*
 * Lets the user put the typed-in discounts out of use and pick one of three display forms, with
 * both choices kept in the "Rating" settings section. ShowDiscountOptions runs the order the
 * dialog needs: the constructor builds and wires the controls, Form_Load fills them from the
 * settings, then the modal loop runs. Neither the settings nor the rating window change before OK,
 * so Cancel has nothing to undo. OK applies the skip choice each time, but redraws the discounts
 * just when the display choice differs from the stored one.
 */
#include "ratingui/frm_discount_options.h"

#include "engine/settings_getters.h"
#include "platform/interaction.h"
#include "platform/settings.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/discount_display.h"
#include "ratingui/rating_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* const kSection = "Rating";
}

frmDiscountOptions::frmDiscountOptions(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmDiscountOptions");
  setWindowTitle("Discounts");
  chkSkipDiscounts = new QCheckBox("&Skip Discounts", this);
  Frame1 = new QGroupBox("Display Discounts As:", this);
  // The three options share Frame1 as parent, which makes them one exclusive group.
  optDiscountsMC_LTL_TL = new QRadioButton("&MC, LTL and TL", Frame1);
  optDiscountsLTL_TL = new QRadioButton("&LTL and TL", Frame1);
  optDiscountsFlat = new QRadioButton("&Flat discount", Frame1);
  cmdDiscountsOK = new QPushButton("&OK", this);
  cmdDiscountsCancel = new QPushButton("&Cancel", this);
  cmdDiscountsOK->setDefault(true);

  auto* options = new QVBoxLayout(Frame1);
  options->addWidget(optDiscountsMC_LTL_TL);
  options->addWidget(optDiscountsLTL_TL);
  options->addWidget(optDiscountsFlat);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdDiscountsOK);
  buttons->addWidget(cmdDiscountsCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chkSkipDiscounts);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);

  connect(cmdDiscountsOK, &QPushButton::clicked, this, &frmDiscountOptions::cmdDiscountsOK_Click);
  connect(cmdDiscountsCancel, &QPushButton::clicked, this, &frmDiscountOptions::cmdDiscountsCancel_Click);
  adjustSize();
}

void frmDiscountOptions::Form_Load() {
  PlaceAtRatingFormOffset(window_, *this, 2355, 1455);
  chkSkipDiscounts->setChecked(platform::readSetting(kSection, "Skip Discounts", "NO") == QLatin1String("YES"));
  // Only the captions change here: the stored values "2" and "3" keep their buttons. The new texts
  // replace the whole caption, access key included.
  if (GetShowDiscounts() == QLatin1String("NOTL")) {
    optDiscountsLTL_TL->setText("LTL");
    optDiscountsMC_LTL_TL->setText("MC and LTL");
  }
  // An unknown stored value selects none of the three; auto-exclusivity would keep one set.
  const QString display = platform::readSetting(kSection, "Discount Display", "3");
  for (QRadioButton* option : {optDiscountsMC_LTL_TL, optDiscountsLTL_TL, optDiscountsFlat}) {
    option->setAutoExclusive(false);
    option->setChecked(false);
  }
  if (display == QLatin1String("1")) optDiscountsFlat->setChecked(true);
  if (display == QLatin1String("2")) optDiscountsLTL_TL->setChecked(true);
  if (display == QLatin1String("3")) optDiscountsMC_LTL_TL->setChecked(true);
  // Exclusivity comes back after the stored choice is set, so that a later click on one option
  // clears the other two.
  for (QRadioButton* option : {optDiscountsMC_LTL_TL, optDiscountsLTL_TL, optDiscountsFlat}) {
    option->setAutoExclusive(true);
  }
}

void frmDiscountOptions::cmdDiscountsOK_Click() {
  const bool skip = chkSkipDiscounts->isChecked();
  RatingWindow& form = window_;
  form.enableDiscountBoxes(!skip);
  // Stored before the locks are fetched below: discountLocksOfSettings() is handed no argument, so
  // the new choice is not passed to it from here.
  platform::writeSetting(kSection, "Skip Discounts", skip ? "YES" : "NO");
  // Locked and out of the tab order as at start-up, or open to typing and tabbing again.
  form.lockDiscounts(discountLocksOfSettings());

  const QString stored = platform::readSetting(kSection, "Discount Display", "3");
  // With no option selected this falls through to "3". A stored "7", for example, loads with all
  // three clear; OK then finds "3" different from "7", stores "3" and redraws.
  const QString chosen = optDiscountsFlat->isChecked() ? "1" : optDiscountsLTL_TL->isChecked() ? "2" : "3";
  if (chosen != stored) {
    platform::writeSetting(kSection, "Discount Display", chosen);
    DiscountOptionsOK(form);
    // The redraw makes the boxes of the new layout usable; skipped discounts stay out of reach.
    if (skip) {
      form.enableDiscountBoxes(false);
    }
  }
  done(QDialog::Accepted);
}

void frmDiscountOptions::cmdDiscountsCancel_Click() { done(QDialog::Rejected); }

int ShowDiscountOptions(RatingWindow& window) {
  frmDiscountOptions options(window);
  options.Form_Load();
  return platform::showModal(options);
}

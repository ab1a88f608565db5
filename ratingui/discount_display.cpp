#include "ratingui/discount_display.h"

#include "engine/settings_getters.h"
#include "platform/gui/twips.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "profiles/discount_summary.h"
#include "profiles/profile_handler.h"
#include "ratingui/rating_window.h"

#include <QLabel>
#include <QLineEdit>

namespace {

struct ModuleState {
  QString changeMark;
};

void resetDiscountDisplay();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetDiscountDisplay);
  return s.value();
}

void place(QWidget* widget, int twipsLeft) { widget->move(platform::twipsToPixels(twipsLeft), widget->y()); }
void showBox(QWidget* widget, bool shown) { widget->setVisible(shown); }
void hideAndDisable(QWidget* widget) {
  widget->setVisible(false);
  widget->setEnabled(false);
}
QString unlessZero(const QString& text) { return text == QLatin1String("0.00") ? QString() : text; }

}  // namespace

void ShowDiscountFields(RatingWindow& window, const ProfileRecord& record) {
  QString mc, ltl, tl, amc, marker;
  FormatProfileDiscounts(record, mc, ltl, tl, amc, marker);
  const QString show = GetShowDiscounts();
  const QString mode = platform::readSetting("Rating", "Discount Display", "3");
  const bool noTl = show == QLatin1String("NOTL");
  const QString zero = QStringLiteral("0.00");

  DiscountBoxControls& form = window.discountBoxes();
  if (mode == QLatin1String("1")) {
    form.lblRatingMCDiscount->setText(QStringLiteral("Flat %"));
    place(form.lblRatingMCDiscount, 540);
    place(form.txtRatingMCDiscount, 1080);
    form.lblRatingLTLDiscount->setVisible(false);
    hideAndDisable(form.txtRatingLTLDiscount);
    form.lblRatingTLDiscount->setVisible(false);
    hideAndDisable(form.txtRatingTLDiscount);
    QString text;
    if (mc == zero && ltl == zero && tl == zero) text.clear();
    else if (mc == ltl && ltl == tl) text = mc;
    else if (noTl) text = ltl;
    else text = QStringLiteral("VAR");
    form.txtRatingMCDiscount->setText(text);
  } else if (mode == QLatin1String("2")) {
    form.lblRatingMCDiscount->setText(QStringLiteral("LTL %"));
    place(form.lblRatingMCDiscount, 540);
    place(form.txtRatingMCDiscount, 1080);
    form.lblRatingLTLDiscount->setText(QStringLiteral("TL %"));
    place(form.lblRatingLTLDiscount, 2175);
    showBox(form.lblRatingLTLDiscount, !noTl);
    form.txtRatingLTLDiscount->setEnabled(true);
    place(form.txtRatingLTLDiscount, 2695);
    showBox(form.txtRatingLTLDiscount, !noTl);
    form.lblRatingTLDiscount->setVisible(false);
    hideAndDisable(form.txtRatingTLDiscount);
    QString text;
    if (mc == zero && ltl == zero) text.clear();
    else if (mc == ltl) text = mc;
    else if (noTl) text = ltl;
    else text = QStringLiteral("VAR");
    form.txtRatingMCDiscount->setText(text);
    form.txtRatingLTLDiscount->setText(tl == zero || noTl ? QString() : tl);
  } else if (mode == QLatin1String("3")) {
    form.lblRatingMCDiscount->setText(QStringLiteral("MC %"));
    place(form.lblRatingMCDiscount, 150);
    place(form.txtRatingMCDiscount, 700);
    form.lblRatingLTLDiscount->setText(QStringLiteral("LTL %"));
    place(form.lblRatingLTLDiscount, 1430);
    form.lblRatingLTLDiscount->setVisible(true);
    form.txtRatingLTLDiscount->setVisible(true);
    form.txtRatingLTLDiscount->setEnabled(true);
    place(form.txtRatingLTLDiscount, 1950);
    form.lblRatingTLDiscount->setText(QStringLiteral("TL %"));
    showBox(form.lblRatingTLDiscount, !noTl);
    form.txtRatingTLDiscount->setEnabled(true);
    showBox(form.txtRatingTLDiscount, !noTl);
    form.txtRatingMCDiscount->setText(unlessZero(mc));
    form.txtRatingLTLDiscount->setText(unlessZero(ltl));
    form.txtRatingTLDiscount->setText(noTl ? QString() : unlessZero(tl));
  }
  form.txtRatingAMC->setText(unlessZero(amc));
}

void DiscountOptionsOK(RatingWindow& window) {
  ProfileRecord record;
  ProfileHandler(kProfileGetCurrent, record);
  ShowDiscountFields(window, record);
}

bool AdvancedDiscountsChanged(const QString& action) {
  if (action == QLatin1String("Y") || action == QLatin1String("N")) moduleState().changeMark = action;
  return moduleState().changeMark != QLatin1String("N");
}

namespace {
void resetDiscountDisplay() { moduleState().changeMark.clear(); }
}  // namespace

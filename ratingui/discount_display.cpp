/*
 * Turns a profile's discount texts and two settings into a description of the discount frame, and
 * works out separately which boxes accept typing. A record goes through FormatProfileDiscounts
 * into four texts, then through discountDisplay into optional values per control, and only
 * ShowDiscountFields hands the result to the window. The one piece of state held here is the
 * change mark of the advanced discounts.
 */
#include "ratingui/discount_display.h"

#include "engine/settings_getters.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "profiles/discount_summary.h"
#include "profiles/profile_handler.h"
#include "ratingui/rating_window.h"

namespace {

struct ModuleState {
  // Starts empty, so AdvancedDiscountsChanged answers true until an "N" is stored.
  QString changeMark;
};

void resetDiscountDisplay();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetDiscountDisplay);
  return s.value();
}

// Compares text, not a number: "0.00" becomes empty, while "0" would be shown as it is.
QString unlessZero(const QString& text) { return text == QLatin1String("0.00") ? QString() : text; }

// Leaves visible and enabled unset. Since some modes hide the LTL and TL captions, the modes that
// use them must set visible themselves.
DiscountControlDisplay caption(const QString& text, std::optional<int> leftTwips = std::nullopt) {
  DiscountControlDisplay shown;
  shown.text = text;
  shown.leftTwips = leftTwips;
  return shown;
}
DiscountControlDisplay hidden() {
  DiscountControlDisplay shown;
  shown.visible = false;
  return shown;
}
DiscountControlDisplay hiddenAndDisabled() {
  DiscountControlDisplay shown = hidden();
  shown.enabled = false;
  return shown;
}

}  // namespace

DiscountDisplay discountDisplay(const DiscountTexts& discounts, const QString& mode, const QString& show) {
  const QString& mc = discounts.mc;
  const QString& ltl = discounts.ltl;
  const QString& tl = discounts.tl;
  const bool noTl = show == QLatin1String("NOTL");
  const QString zero = QStringLiteral("0.00");
  DiscountDisplay d;

  if (mode == QLatin1String("1")) {
    // One flat box: its text when all three agree, else the LTL text without TL, else "VAR".
    d.mcCaption = caption(QStringLiteral("Flat %"), 540);
    d.mcBox.leftTwips = 1080;
    d.ltlCaption = hidden();
    d.ltlBox = hiddenAndDisabled();
    d.tlCaption = hidden();
    d.tlBox = hiddenAndDisabled();
    // The zero test comes before the equality test, which would otherwise print "0.00". With
    // 10.00, 10.00 and 12.50 the box reads "VAR", or 10.00 when TL is hidden.
    if (mc == zero && ltl == zero && tl == zero) d.mcBox.text = QString();
    else if (mc == ltl && ltl == tl) d.mcBox.text = mc;
    else if (noTl) d.mcBox.text = ltl;
    else d.mcBox.text = QStringLiteral("VAR");
  } else if (mode == QLatin1String("2")) {
    // The first box stands for MC and LTL together, the second shows TL.
    d.mcCaption = caption(QStringLiteral("LTL %"), 540);
    d.mcBox.leftTwips = 1080;
    // The LTL caption and box carry the TL discount in this mode, so their visibility follows the
    // TL setting.
    d.ltlCaption = caption(QStringLiteral("TL %"), 2175);
    d.ltlCaption.visible = !noTl;
    d.ltlBox.enabled = true;
    d.ltlBox.leftTwips = 2695;
    d.ltlBox.visible = !noTl;
    d.tlCaption = hidden();
    d.tlBox = hiddenAndDisabled();
    // MC 5.00 and LTL 8.00 give "VAR", or 8.00 when TL is hidden.
    if (mc == zero && ltl == zero) d.mcBox.text = QString();
    else if (mc == ltl) d.mcBox.text = mc;
    else if (noTl) d.mcBox.text = ltl;
    else d.mcBox.text = QStringLiteral("VAR");
    d.ltlBox.text = tl == zero || noTl ? QString() : tl;
  } else if (mode == QLatin1String("3")) {
    d.mcCaption = caption(QStringLiteral("MC %"), 150);
    d.mcBox.leftTwips = 700;
    d.ltlCaption = caption(QStringLiteral("LTL %"), 1430);
    d.ltlCaption.visible = true;
    d.ltlBox.visible = true;
    d.ltlBox.enabled = true;
    d.ltlBox.leftTwips = 1950;
    d.tlCaption = caption(QStringLiteral("TL %"));
    d.tlCaption.visible = !noTl;
    d.tlBox.enabled = true;
    d.tlBox.visible = !noTl;
    d.mcBox.text = unlessZero(mc);
    d.ltlBox.text = unlessZero(ltl);
    d.tlBox.text = noTl ? QString() : unlessZero(tl);
  }
  d.amcBox.text = unlessZero(discounts.amc);
  return d;
}

DiscountDisplay discountDisplayOf(const ProfileRecord& record) {
  DiscountTexts texts;
  QString marker;
  FormatProfileDiscounts(record, texts.mc, texts.ltl, texts.tl, texts.amc, marker);
  return discountDisplay(texts, platform::readSetting("Rating", "Discount Display", "3"), GetShowDiscounts());
}

DiscountLocks discountLocks(bool skipDiscounts, const QString& show) {
  DiscountLocks locks;
  locks.inTabOrder = !skipDiscounts;
  if (skipDiscounts) {
    locks.readOnly.fill(true);
  } else if (show == QLatin1String("ALL")) {
    locks.readOnly.fill(false);
  } else if (show == QLatin1String("NOTL")) {
    // The order is MC, LTL, TL, AMC, so the third entry locks TL.
    locks.readOnly = {false, false, true, false};
    locks.hideTl = true;
  }
  return locks;
}

DiscountLocks discountLocksOfSettings() {
  const bool skip = platform::readSetting("Rating", "Skip Discounts", "NO") == QLatin1String("YES");
  // The show setting is not read when discounts are skipped, because discountLocks then ignores
  // it.
  return discountLocks(skip, skip ? QString() : GetShowDiscounts());
}

void ShowDiscountFields(RatingWindow& window, const ProfileRecord& record) {
  window.showDiscounts(discountDisplayOf(record));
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

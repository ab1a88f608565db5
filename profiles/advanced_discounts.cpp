/*
 * Moves the current profile's discounts between its record, which holds whole hundredths, and the
 * texts of the grid. Filling gets the profile from ProfileHandler and formats its cells; storing
 * gets it again, overwrites the discounts and hands it back, so its other fields stay as they
 * were. The opener kept by AdvancedDiscountCaller decides what follows a store: "RATING" calls the
 * registered display, anything else yields summary texts. It therefore has to be set before the
 * grid is filled or stored.
 */
#include "profiles/advanced_discounts.h"

#include "engine/settings_getters.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "profiles/discount_summary.h"
#include "profiles/profile_handler.h"

namespace {

struct ModuleState {
  QString advancedDiscountMode;
  int16_t lastDiscountBoxCode = 0;
};

void resetAdvancedDiscounts();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetAdvancedDiscounts);
  return s.value();
}

std::function<void(const ProfileRecord&)>& ratingDiscountDisplay() {
  static platform::ProgramState<std::function<void(const ProfileRecord&)>> show(resetAdvancedDiscounts);
  return show.value();
}

// The character test leaves no room for a sign, so only the upper limit needs checking: with 99,
// "99.00" passes and "99.01" does not.
bool isValidAmount(const QString& text, double limit) {
  if (text == QLatin1String("VAR")) return true;
  int points = 0;
  for (QChar c : text) {
    if (c == QLatin1Char('.')) ++points;
    else if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  if (points > 1) return false;
  return platform::numericValue(text) <= limit;
}

bool directPointsPresent() { return GetDirectPointsFileName() != QLatin1String("NONE"); }

// Hundredths become units for the mask: 1550 shows as "15.50".
QString cellText(int32_t value, QStringView mask) {
  return value == 0 ? QString() : platform::formatMask(value / 100.0, mask);
}

// A cell's stored value: the text without its points read as a whole number (every filled cell
// carries two decimals); empty, "VAR" or anything not starting with a digit gives 0.
int32_t cellValue(QString text) {
  // The two decimals set the scale: "15.50" becomes "1550" and gives 1550, whereas a bare "15"
  // would give 15, which shows as 0.15.
  text.remove(QLatin1Char('.'));
  if (text.isEmpty() || !text[0].isDigit()) return 0;
  return platform::toInt32(platform::numericValue(text)).value_or(0);
}

// A summary box shows nothing for no discount.
QString summaryText(const QString& text) { return text == QLatin1String("0.00") ? QString() : text; }

}  // namespace

QString AdvancedDiscountCaller(const QString& request, const QString& value) {
  if (request == QLatin1String("PUT")) moduleState().advancedDiscountMode = value;
  return moduleState().advancedDiscountMode;
}

int16_t LastDiscountBox(int16_t code) {
  // As 0 only asks, a stored code cannot be cleared through here; resetAdvancedDiscounts brings it
  // back to 0.
  if (code != 0) moduleState().lastDiscountBoxCode = code;
  return moduleState().lastDiscountBoxCode;
}

bool IsValidDiscountPercent(const QString& text) { return isValidAmount(text, 99); }
bool IsValidAmcAmount(const QString& text) { return isValidAmount(text, 99999); }

QString AmcBoxText(const QString& entry) {
  const double v = platform::numericValue(entry);
  if (v == 0) return QString();
  // A point means dollars at any size: the boxes themselves show "15000.00" for $15,000, which
  // must not turn into $150 when the box is left.
  if (v < 100 || entry.contains(QLatin1Char('.'))) return platform::formatMask(v, u"#00.00");
  // "8500" is taken as cents and shows "85.00", the same as the entry "85" does above.
  return platform::formatMask(v / 100, u"#00.00");
}

AdvancedDiscountTexts FillAdvancedDiscountTexts() {
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  AdvancedDiscountTexts texts;
  texts.locked = profile.Flag == "N";
  texts.jointLineShown = directPointsPresent();
  for (int i = 0; i < 10; ++i) {
    texts.SingleLine[i] = cellText(profile.SingleLine[i + 1], u"00.00");
    if (texts.jointLineShown) texts.JointLine[i] = cellText(profile.JointLine[i + 1], u"00.00");
  }
  texts.SingleLineAMC = cellText(profile.SingleLineAMC, u"#00.00");
  if (texts.jointLineShown) texts.JointLineAMC = cellText(profile.JointLineAMC, u"#00.00");
  texts.amcLocked = moduleState().advancedDiscountMode == QLatin1String("PROFILE") &&
                    QString::fromLatin1(profile.Name).trimmed() == QLatin1String("-Default-");
  return texts;
}

AdvancedDiscountStore StoreAdvancedDiscountTexts(const AdvancedDiscountTexts& texts) {
  AdvancedDiscountStore store;
  ProfileRecord profile;
  ProfileHandler(kProfileGetCurrent, profile);
  if (profile.Flag == "N") {
    // Only the store is skipped for a locked profile: the display or the summary below still gets
    // it, with its discounts as they stand.
    store.closeWindow = true;
  } else {
    const bool direct = directPointsPresent();
    for (int i = 0; i < 10; ++i) {
      profile.SingleLine[i + 1] = cellValue(texts.SingleLine[i]);
      profile.JointLine[i + 1] = direct ? cellValue(texts.JointLine[i]) : profile.SingleLine[i + 1];
    }
    profile.SingleLineAMC = cellValue(texts.SingleLineAMC);
    profile.JointLineAMC = direct ? cellValue(texts.JointLineAMC) : profile.SingleLineAMC;
    ProfileHandler(kProfileSetCurrent, profile);
  }

  if (moduleState().advancedDiscountMode == QLatin1String("RATING")) {
    if (ratingDiscountDisplay()) ratingDiscountDisplay()(profile);
    // The display has been given the profile itself, so the summary texts stay empty and
    // summaryShown stays false.
    return store;
  }
  // FormatProfileDiscounts needs somewhere to put its marker; the "VAR" texts already tell the
  // same, so it is not passed on.
  QString marker;
  FormatProfileDiscounts(profile, store.MC, store.LTL, store.TL, store.AMC, marker);
  store.MC = summaryText(store.MC);
  store.LTL = summaryText(store.LTL);
  store.TL = summaryText(store.TL);
  store.AMC = summaryText(store.AMC);
  store.summaryShown = true;
  return store;
}

void registerRatingDiscountDisplay(std::function<void(const ProfileRecord&)> show) {
  ratingDiscountDisplay() = std::move(show);
}

namespace {
// Both states name this as their reset function. It sets both back whichever one asks, and a
// second run changes nothing more.
void resetAdvancedDiscounts() {
  moduleState() = ModuleState();
  ratingDiscountDisplay() = nullptr;
}
}  // namespace

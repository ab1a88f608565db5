#pragma once
// The discounts of a profile as the rating window shows them: condensed into MC, LTL, TL and AMC
// texts ("VAR" where the slots they stand for differ), laid out in one of three display modes.
// The layout is worked out without the window (discountDisplay); the window draws it as given.
#include "profiles/discount_summary.h"

#include <QString>

#include <array>
#include <optional>

class RatingWindow;

struct ProfileRecord;

// What a display sets on one caption or box of the discount frame; what it leaves unset stays as
// the window has it. Positions are lefts in twips.
struct DiscountControlDisplay {
  std::optional<QString> text;
  std::optional<int> leftTwips;
  std::optional<bool> visible;
  std::optional<bool> enabled;
  friend bool operator==(const DiscountControlDisplay&, const DiscountControlDisplay&) = default;
};

// The discount frame as a profile's discounts show in it: the captions of the MC, LTL and TL boxes
// and the four boxes.
struct DiscountDisplay {
  DiscountControlDisplay mcCaption;
  DiscountControlDisplay ltlCaption;
  DiscountControlDisplay tlCaption;
  DiscountControlDisplay mcBox;
  DiscountControlDisplay ltlBox;
  DiscountControlDisplay tlBox;
  DiscountControlDisplay amcBox;
  friend bool operator==(const DiscountDisplay&, const DiscountDisplay&) = default;
};

// The four summary texts of a profile's discounts (FormatProfileDiscounts).
struct DiscountTexts {
  QString mc;
  QString ltl;
  QString tl;
  QString amc;
};

// The frame for the summary texts by [Rating] "Discount Display" mode ("1" flat, "2" LTL and TL,
// "3" MC, LTL and TL; any other value only fills AMC) and "Show Discounts" ("NOTL" hides TL).
DiscountDisplay discountDisplay(const DiscountTexts& discounts, const QString& mode, const QString& show);

// The frame for the record under the stored display settings.
DiscountDisplay discountDisplayOf(const ProfileRecord& record);

// Which of the discount boxes can be typed in, by [Rating] "Skip Discounts" and "Show Discounts".
struct DiscountLocks {
  // Skipped discounts are reached by a click only, never by Tab.
  bool inTabOrder = true;
  // The MC, LTL, TL and AMC boxes read-only or open to typing; unset leaves a box as it is.
  std::array<std::optional<bool>, 4> readOnly;
  // The TL box, its caption and the Advanced button hidden.
  bool hideTl = false;
  friend bool operator==(const DiscountLocks&, const DiscountLocks&) = default;
};

// Skipped discounts lock every box; otherwise "ALL" opens them all, "NOTL" locks and hides TL, and
// any other value leaves them as they are.
DiscountLocks discountLocks(bool skipDiscounts, const QString& show);

// The locks under the stored settings.
DiscountLocks discountLocksOfSettings();

// Shows the record's discounts on the rating window's discount boxes.
void ShowDiscountFields(RatingWindow& window, const ProfileRecord& record);

// After the discount display options changed: the profile in use shown again.
void DiscountOptionsOK(RatingWindow& window);

// The change mark of the advanced discount window: "Y" or "N" stores it; any other action only
// asks. False only while the stored mark is "N".
bool AdvancedDiscountsChanged(const QString& action);

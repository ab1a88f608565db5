#pragma once
// The discounts of a profile as the rating window shows them: condensed into MC, LTL, TL and AMC
// texts ("VAR" where the slots they stand for differ), laid out in one of three display modes.
#include "profiles/discount_summary.h"

#include <QString>

class RatingWindow;

struct ProfileRecord;

// Lays out and fills the rating window's discount boxes from the record by [Rating] "Discount
// Display" ("1" flat, "2" LTL and TL, "3" MC, LTL and TL) and "Show Discounts" ("NOTL" hides TL).
void ShowDiscountFields(RatingWindow& window, const ProfileRecord& record);

// After the discount display options changed: the profile in use shown again.
void DiscountOptionsOK(RatingWindow& window);

// The change mark of the advanced discount window: "Y" or "N" stores it; any other action only
// asks. False only while the stored mark is "N".
bool AdvancedDiscountsChanged(const QString& action);

#pragma once
// Values a rating reads from data files and settings that it must not use: a price is never
// negative and a discount never raises it. Each check answers the message that names the file or
// setting and the value ("PELLWOCHG.DAT: delivery surcharge -99999 for 30305 is not valid"), or
// an empty text when the value is sound; the rating shows the message in place of its figures.
#include "engine/profile_record.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// The first of the engine's own data files besides the tariff's that a rating reads and whose
// length shows it cut short or not whole, as the user finds it in the program folder: a start-up
// table with a row cut inside its columns, a direct points file short of the US ZIPs. Empty when
// both are whole. (The profile stores are checked where they are kept, profiles/.)
QString damagedRatingTableFile();

// The fuel percent the shipment is charged by: the text of [Rating] "LTL Fuel Surcharge" below
// 20000 lb billed, "TL Fuel Surcharge" from 20000 lb, that is not a number or is below 0. An empty
// or missing setting means no surcharge.
QString fuelPercentProblem(int64_t billedWeight);

// The destination's delivery surcharge in PELLWOCHG.DAT (its first row) when it is below 0.
QString deliverySurchargeProblem(const QByteArray& destZip);

// Where the discounts of the profile in use were read, for the message: the file and what in it
// ("of profile Harbor Supply Co", "for 10001 to 30303").
struct DiscountSource {
  QString file;
  QString what;
  bool wholePercent = false;  // lane files keep whole percents, the profile file hundredths
};

// The first discount the rating takes off (slots 1 to 10 of the single-line set when singleLine,
// else of the joint-line set; only when the profile's discounts apply, "R" or "C") that is below
// 0 or above 100 %.
QString discountProblem(const ProfileRecord& profile, bool singleLine, const DiscountSource& source);

// The first damaged value a rating would use, in the order the user is told of them: the
// discounts, the fuel percent for the billed weight, the destination's delivery surcharge. source
// names where the discounts were read; it is asked only when a discount is damaged.
QString damagedRatingValue(const ProfileRecord& profile, bool singleLine, const std::function<DiscountSource()>& source,
                           int64_t billedWeight, const QByteArray& destZip);

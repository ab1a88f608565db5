#pragma once
// The texts a typed value is refused with, centred by blanks as the boxes show them: the same on
// the rating window, in the advanced discounts and in the profile editor. Each refusal is followed
// by a line saying what the box takes, so that the user can type it right the next time.
#include <QString>

inline const QString kInvalidDiscountText = QStringLiteral("          Invalid Discount          ");
inline const QString kInvalidAmcText = QStringLiteral("          Invalid AMC               ");
inline const QString kInvalidZipCodeText = QStringLiteral("          Invalid ZIP Code          ");

// What a discount box takes: a percent from 0 to 99, or VAR.
QString discountTakesLine();
// The classes of the class list, in its order.
QString classesTakenLine();
// The point forms [Rating] "Valid Zip Code Types" allows.
QString zipFormsTakenLine();

// The refusal, a blank line, and what the box takes.
QString refusalWithWhatIsTaken(const QString& refusal, const QString& takes);

// "Invalid Discount" with what a discount box takes.
QString invalidDiscountMessage();
// "Invalid ZIP Code" with the forms allowed.
QString invalidZipCodeMessage();

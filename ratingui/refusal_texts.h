#pragma once
// The texts a typed value is refused with, centred by blanks as the boxes show them: the same on
// the rating window, in the advanced discounts and in the profile editor.
#include <QString>

inline const QString kInvalidDiscountText = QStringLiteral("          Invalid Discount          ");
inline const QString kInvalidAmcText = QStringLiteral("          Invalid AMC               ");
inline const QString kInvalidZipCodeText = QStringLiteral("          Invalid ZIP Code          ");

#pragma once
// Stores one typed value into the current profile by field name: the discount boxes MC, LTL and TL
// (spread over the discount slots by the discount display mode and the tariff's LTL weight
// groups), AMC, and the profile editor's texts and options. Memory only; Save writes the file.
#include <QString>

// displayMode, when given, stands in for [Rating] "Discount Display" (the profile editor always
// spreads MC, LTL and TL as mode "3" does).
bool SetProfileField(const QString& fieldName, const QString& value, const QString& displayMode = QString());

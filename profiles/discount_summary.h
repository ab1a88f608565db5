#pragma once
// The discounts of a profile condensed into the MC, LTL, TL and AMC texts that the rating window
// and the profile editor show ("VAR" where the slots they stand for differ).
#include <QString>

struct ProfileRecord;

// The four summary texts of a profile; marker is "X" when any of them came out as "VAR".
void FormatProfileDiscounts(const ProfileRecord& record, QString& mcText, QString& ltlText, QString& tlText,
                            QString& amcText, QString& marker);

#pragma once
// The small routines of the rating program's main module that reach the rating window: the rate
// base display of the ZIP check and the texts of the point boxes.
#include <QString>
#include <cstdint>

class RatingWindow;

// Whether the ZIP check shows the rate base of the pair: the rating window's load enables it when
// [Main Menu] "RB Display" is "YES"; off at start.
bool RbDisplayEnabled();
void EnableRbDisplay();
// Shows "RB Number " and the rate base in the rating window's status line.
void ShowRBNumber(RatingWindow& window, int32_t rateBase);
// The texts of the rating window's origin and destination boxes, as typed.
QString GetRatingOriginZipText(const RatingWindow& window);
QString GetRatingDestZipText(const RatingWindow& window);

#pragma once
// The profile chosen by the point pair: the profile control file of [Rating] "Profile Control
// File" lists origin and destination ranges and the position of a profile in the rating window's
// profile list.
#include <QString>

class RatingWindow;

// Selects the profile of the first line whose ranges hold the pair, or "-Default-" when no line
// does. Without a control file ("NONE", or a file that is not there) the profile stays as chosen.
// A profile selected here is applied without its default point, so that the points just checked
// stay on the window.
void SelectProfileByZipPair(RatingWindow& window, const QString& origin, const QString& dest);

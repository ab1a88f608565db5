#pragma once
// The rating window's point boxes: the origin and destination checks and, when a destination is
// accepted with an origin present, the set-up of the lane (labels, service time, alternative
// logo, the profile of the pair, the lane discount, the AMC table and the lane's rates).
#include <QByteArray>
#include <QString>

#include "ratingui/lane_set_up.h"

class RatingWindow;

// The origin box: trimmed and upper-cased in the box, checked for its kind and for service, and
// stored in slot 1 (a Canadian code without its blank) with its labels. With an accepted
// destination on the window the lane is set up again when the pair is new. False when the box is empty
// or the code was refused (the user has been told), or when the new lane has no rates.
bool ValidateOriginZip(RatingWindow& window);

// The destination box: checked like the origin and stored in slot 5; then, with an origin
// present, the lane is set up. True for an empty box; false when the code was refused or the
// lane has no rates (reported on the origin box).
bool ValidateDestZip(RatingWindow& window);

// Puts the code into the origin box.
void SetOriginZipText(RatingWindow& window, const QString& code);

// A code picked in the search window as the destination: a range is first narrowed to one code
// (the user may cancel, and nothing is pasted); then the code goes into the destination box, is
// checked, and the search window's destination paste button is disabled.
void InsertDestZipFromSearch(RatingWindow& window, QByteArray code);

// A typed point code in the form the lane lookups use: trimmed, upper-cased, and a 7-character
// Canadian code without its middle character.
QString normalizedPointCode(const QString& typed);


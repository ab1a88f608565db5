#pragma once
// Helpers of the rating window's input boxes: the typed flag of its discount boxes and the
// blanking of a point's labels while its box is typed in. The select-on-focus and centring
// helpers both programs share are in common/.
#include "common/text_fields.h"
#include "ratingui/lane_display.h"

#include <QString>

class RatingWindow;

// The typed flag of the MC, LTL, TL and AMC boxes: "CLEAR" lowers it, "KEYPRESS" raises it, any
// other request (exact, case included) leaves it. Answers the flag after the request.
bool KeyPressFlag(const QString& request);

// While a point box is typed in: its direct-point, terminal and city labels blanked once, and the
// lane pictures back to rest once.
void ZipKeyPressClearLabels(RatingWindow& window, PointEnd end);

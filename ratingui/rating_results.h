#pragma once
// The rating window's result display: the charge breakdown drawn from the current shipment record,
// and the clear-once routine that empties it when the window's input changes.
#include <QString>
#include <cstdint>

class RatingWindow;

// Rebuilds the charge breakdown of the rating window from the current shipment record, the
// conversion value, the current profile and the accessorial label, re-arms the clearing of the
// result and gives the origin box the focus with its text selected. The text is not read; answers
// -1 (true).
int16_t ShowRatingResults(RatingWindow& window, const QString& text = QString());

// "CLEAR", once until re-armed: empties the result labels, hides the rules, the save status, the
// note line and the next-day picture, empties the notice line, disables Save (button and menu),
// Print and Accessorials with the grey toolbar pictures, discards the accessorial dialog, and
// stores "0.00" in slot 62 and "0" in slot 69. "NOT CLEARED" re-arms it (the rating run, the
// breakdown display, the service time display and the window's unload do). Any other request,
// "clear" included, does nothing. Answers 0.
int16_t ClearRatingResults(RatingWindow& window, const QString& request);

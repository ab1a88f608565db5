#pragma once
// The rating window's result display: the charge breakdown drawn from the current shipment record,
// and the clear-once routine that empties it when the window's input changes.
#include <QString>
#include <cstdint>

// Rebuilds the charge breakdown from the current shipment record. The text is not read.
int16_t ShowRatingResults(const QString& text);

// With "CLEAR", once until re-armed: empties the result labels, hides the result marks, disables
// Save, Print and Accessorials, and stores "0.00" in slot 62 and "0" in slot 69. "NOT CLEARED"
// re-arms it (the rating run does so after every rating). Answers 0. (Defined with the window's
// other clear-once routines, ratingui/result_clearing.cpp.)
int16_t ClearRatingResults(const QString& request);

// For tests: the clear-once flag back to its start state.
void resetRatingResultsForTests();

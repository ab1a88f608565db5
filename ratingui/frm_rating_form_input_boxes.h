#pragma once
// The keyboard and focus behaviour of the rating window's input boxes (the handlers themselves
// are members of frmRatingForm): key filters, the Enter chain, select-on-focus, the checks on
// leaving a box, and the edits that clear a shown result.
class frmRatingForm;
class QLineEdit;
class QString;
#include <cstdint>

// Routes the events of the window's input boxes to their handlers (done once, when the window's
// controls are made).
void installRatingInputBoxes(frmRatingForm& form);

// The weight check of an article row: a text that is not empty and not a plain number is refused
// with "Invalid Weight", and a weight that would make the shipment heavier than the quote prints
// whole (the other rows' pounds given) with the largest weight the box takes; the box is selected,
// with the focus back in it. False when refused.
bool CheckWeightBox(QLineEdit* box, const QString& text, int64_t otherRowsPounds);

// The check of a box of dollars (declared value, COD amount): a text that is not empty and not a
// plain amount is refused with a message naming the box (name) and the text, selected, with the
// focus back in its box. False when refused.
bool CheckAmountBox(QLineEdit* box, const QString& name);

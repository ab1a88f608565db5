#pragma once
// The copies boxes of the two print dialogs: what they accept and what their spin buttons do.
// Numbers are read by their leading number and rounded with halves to even (2.5 -> 2, 3.5 -> 4).
#include <QString>
#include <optional>

// The copies of a bill of lading: 1 to 999; anything else is refused with kBillCopiesMessage.
std::optional<int> billCopies(const QString& text);
extern const char* const kBillCopiesMessage;  // "Enter a number of copies from 1 to 999."
// The bill's spin button: one up or down (step +1 or -1), kept within 1 to 999.
QString spinBillCopies(const QString& text, int step);

// The copies of each mailing label: 0 to 999 (0 prints nothing); anything else is refused with
// kLabelCopiesMessage.
std::optional<int> labelCopies(const QString& text);
extern const char* const kLabelCopiesMessage;  // "Enter a number of copies from 0 to 999."
// The labels' spin button steps by one while the count stays within 1 to 99, and leaves the text
// alone otherwise.
QString spinLabelCopies(const QString& text, int step);

#pragma once
// Small helpers the input boxes share: select-on-focus, the typed flag of the rating window's
// discount boxes, the blanking of a point's labels while its box is typed in, and centring a text
// in a fixed-width field for printed output.
#include <QString>
#include <cstdint>

// Selects the whole text of the box that has the keyboard focus (any window, any box with text).
void SelectAllText();

// The typed flag of the MC, LTL, TL and AMC boxes: "CLEAR" lowers it, "KEYPRESS" raises it, any
// other request (exact, case included) leaves it. Answers the flag after the request.
bool KeyPressFlag(const QString& request);

// While a point box is typed in: its direct-point, terminal and city labels blanked once ("O"
// origin, "D" destination), and, for any side, the lane pictures back to rest once.
void ZipKeyPressClearLabels(const QString& side);

// Centres text in width characters: half the free room (rounded down) before it, blanks after
// it up to width. A text of width or more characters is left as it is.
void CenterText(QString& text, int16_t& width);

// For tests: the typed flag down, as at program start.
void resetFieldHelpersForTests();

#pragma once
// Text helpers of the input boxes of both programs: select-on-focus, and centring a text in a
// fixed-width field for printed output.
#include <QString>
#include <cstdint>

// Selects the whole text of the box that has the keyboard focus (any window, any box with text).
void SelectAllText();

// Centres text in width characters: half the free room (rounded down) before it, blanks after
// it up to width. A text of width or more characters is left as it is.
void CenterText(QString& text, int16_t& width);

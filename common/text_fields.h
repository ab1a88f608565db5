#pragma once
// Text helpers of the input boxes of both programs: select-on-focus, and centring a text in a
// fixed-width field for printed output.
#include <QString>
#include <cstdint>

// Selects the whole text of the box that has the keyboard focus (any window, any box with text).
// Called from a got-focus handler whose focus came with a click, it selects the text again when
// the button is released: the click itself puts the caret where it lands. A drag keeps what it
// selected, and a later click into the box that has the focus places the caret.
void SelectAllText();

// A typed weight: empty, or a plain decimal number (digits and at most one ".", blanks around it).
// Anything else ("1,500", "5e2", "ab5c") would be misread, so it is refused, never guessed.
bool IsWeightText(const QString& text);
// "Invalid Weight", as every weight box says it.
void TellInvalidWeight();

// A typed amount of dollars (a COD amount, a declared value): empty, or a plain amount with at most
// two decimals. "1,500" would print and rate as $1, so it is refused, never guessed.
bool IsAmountText(const QString& text);
// "Invalid <box>: <text>", the box named as the window labels it, and how to type an amount.
void TellInvalidAmount(const QString& boxName, const QString& text);

// The money fields of the bill of lading are twelve characters: "$999,999.99" is the largest amount
// they print whole ("$1,000,000.00" would lose its last digit).
inline constexpr int64_t kLargestPrintedCents = 99999999;
// The largest C.O.D. amount, in cents: with its fee of 3 % it is still collected as an amount the
// bill prints whole ($970,873.78).
int64_t LargestCodCents();
// A typed amount (IsAmountText) of at most largestCents; an empty box holds none.
bool IsAmountWithin(const QString& text, int64_t largestCents);
// "<box> can be at most $970,873.78, the largest amount the bill of lading prints whole."
void TellAmountTooLarge(const QString& boxName, int64_t largestCents);

// The largest weight a weight box takes, in pounds: what the program's printed weight fields hold
// whole. The quote prints a weight, and the shipment's total weight, in six columns; the bill of
// lading its total weight in seven (the rating's last weight group ends there too).
inline constexpr int64_t kLargestQuoteWeight = 999999;
inline constexpr int64_t kLargestBillWeight = 9999999;
// A typed weight (IsWeightText) of at most largestPounds, in whole pounds as the rating adds it; an
// empty box holds none.
bool IsWeightWithin(const QString& text, int64_t largestPounds);
// The whole pounds of a typed weight, 0 for an empty box or one that is not a plain number.
int64_t TypedPounds(const QString& text);
// "Weight can be at most 999,999 lb, the largest weight <where> prints whole."
void TellWeightTooLarge(int64_t largestPounds, const QString& where);
// "Weight can be at most 1,723,000 lb on this lane, the largest weight whose charges <where> prints
// whole (at most $999,999.99)."
void TellWeightChargesTooLarge(int64_t largestPounds, const QString& where);

// Centres text in width characters: half the free room (rounded down) before it, blanks after
// it up to width. A text of width or more characters is left as it is.
void CenterText(QString& text, int16_t& width);

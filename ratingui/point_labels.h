#pragma once
// The labels beside the rating window's point boxes and below them: servicing terminal, city and
// state, and the service time of the lane with its next-day lane mark. Each copies what it shows
// into the current shipment record. The blank-once helpers of these labels are in
// ratingui/result_clearing.h.
#include <QString>

class RatingWindow;

// end "O" the origin, anything else the destination; only while service terminals are shown.
// Slot 4 or 8 receives the label's text.
void ShowTermLabel(RatingWindow& window, const QString& end, const QString& code);

// The point's city and state (only while [Rating] "Show City Name" is "YES"); slot 2 or 6. A
// failed city lookup blanks the label once and leaves a single blank in the slot. The last code
// of each end and its city are kept, so the same code is looked up once.
void ShowOriginCityState(RatingWindow& window, const QString& code);
void ShowDestCityState(RatingWindow& window, const QString& code);

// "Service Time:  N days", "Service Time:  N/A", nothing, or, with [Rating] "HJQ Alt Logo" set
// and both terminals listed in SSTERMS.TXT for a one-day lane, "NEXT DAY LANE" in bold red with
// the alternative logo. Slot 9 receives the days in digits, or a single blank.
void ShowServiceTime(RatingWindow& window, const QString& origin, const QString& dest);

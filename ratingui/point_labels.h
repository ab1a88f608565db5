#pragma once
// The labels beside the rating window's point boxes and below them: direct point, servicing
// terminal, city and state, and the service time of the lane with its next-day lane mark. The
// lookups here find what to show, ratingui/lane_display.h turns it into texts, and
// ratingui/lane_labels.h keeps and draws it. Each copies what it shows into the current shipment
// record.
#include "ratingui/lane_display.h"

#include <QString>

class RatingWindow;

// The point's labels for its code: the direct point (ratingui/direct_point_labels.h); the
// terminal (only while service terminals are shown; slot 4 or 8 receives the label's text); the
// city and state (only while [Rating] "Show City Name" is "YES"; slot 2 or 6). A failed city
// lookup blanks the label once and leaves a single blank in the slot. The last code of each end
// and its city are kept, so the same code is looked up once.
void ShowPointLabels(RatingWindow& window, PointEnd end, const QString& code);

// "Service Time:  N days", "Service Time:  N/A", nothing, or, with [Rating] "HJQ Alt Logo" set
// and both terminals shown listed in SSTERMS.TXT for a one-day lane, "NEXT DAY LANE" in bold red
// with the alternative logo. Slot 9 receives the days in digits, or a single blank.
void ShowServiceTime(RatingWindow& window, const QString& origin, const QString& dest);

#pragma once
// The lane's labels on the rating window as the program keeps them: the LaneDisplay last drawn
// (what each label shows, whether the lane is a next-day lane) and the blank-once flag of each
// point label. Every change is kept here and drawn through the window, so what the lane is never
// has to be read back from a label.
//
// Blank once: each point label has a program-wide flag; "CLEAR" empties the label only while its
// flag is down and then raises it, any other request (callers pass "NOT CLEAR") lowers it, which
// whatever has just shown something does. So the edit handlers may ask on every key press and the
// label is emptied at most once between two displays. The shipment slots are left alone.
#include "ratingui/lane_display.h"

#include <QString>

class RatingWindow;

// The lane as its labels show it.
const LaneDisplay& shownLane();

// One label of a point shows the text (its blank-once flag left as it is).
void ShowPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const QString& text);

// One label of a point changed as worked out (ratingui/lane_display.h), and the point's shipment
// slot of that label written.
void ApplyPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const PointLabelShown& shown);

// The service time label shows the display given; ClearServiceTime empties it, and the lane is no
// longer taken for a next-day lane.
void ShowLaneServiceTime(RatingWindow& window, const ServiceTimeDisplay& time);
void ClearServiceTime(RatingWindow& window);

// One label of a point, and the point's three labels, blanked once or re-armed by request.
void ClearPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const QString& request);
void ClearPointLabels(RatingWindow& window, PointEnd end, const QString& request);

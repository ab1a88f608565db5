#pragma once
// Blank-once display state of the rating window. Each element that shows something about a point,
// the lane or the result has a program-wide flag: "CLEAR" empties the element only while its flag
// is down and then raises it; re-arming lowers the flag, which whatever has just shown something
// does. So the many edit handlers may ask on every key press and the element is emptied at most
// once between two displays. ClearRatingResults itself is declared in ratingui/rating_results.h.
#include <QString>

class RatingWindow;

// The labels beside the points are blanked once in the same way by ClearPointLabel and
// ClearPointLabels (ratingui/lane_labels.h).

// The lane's pictures and notices back in their resting state, once: "CLEAR" empties the service
// time and the notice line, hides the next-day picture and shows the logo of [Rating]
// "Picture File" (hidden when "NONE"); "NOT CLEARED" re-arms; any other request does nothing.
void ResetLanePictures(RatingWindow& window, const QString& request);

// Both points' direct-point, terminal and city labels and the lane's pictures, each emptied once.
void ClearPointLabels(RatingWindow& window);

#pragma once
// The direct-point labels beside the rating window's ZIP boxes, and the link that lets the
// service guide windows reach the direct points of the engine.
#include "ratingui/lane_display.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class RatingWindow;

// Shows the label of the code beside the point's box and puts its first letter, upper-cased, into
// shipment slot 3 or 7; when direct points are not shown the label is emptied and the slot gets a
// single blank. The label's blank-once flag (ratingui/lane_labels.h) is re-armed only when direct
// points are shown. Answers 0.
int16_t ShowDirectPointLabel(RatingWindow& window, PointEnd end, const QByteArray& code);

// Links the direct points into the service guide's direct-point hook; the rating program's
// start-up calls it.
void linkDirectPoints();

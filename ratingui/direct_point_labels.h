#pragma once
// The direct-point labels beside the rating window's ZIP boxes, and the link that lets the
// service guide windows reach the direct points of the engine.
#include <QByteArray>
#include <QString>
#include <cstdint>

class RatingWindow;

// Shows the label of the code beside the origin ("O") or destination (anything else) box and puts
// its first letter, upper-cased, into shipment slot 3 or 7; when direct points are not shown the
// label is emptied and the slot gets a single blank. Answers 0.
int16_t ShowDirectPointLabel(RatingWindow& window, const QString& which, const QByteArray& code);

// "CLEAR" empties the side's label once; any other word re-arms. Answer 0.
int16_t ClearOriginDPLabel(RatingWindow& window, const QString& request);
int16_t ClearDestDPLabel(RatingWindow& window, const QString& request);

// Links the direct points into the service guide's direct-point hook; the rating program's
// start-up calls it.
void linkDirectPoints();

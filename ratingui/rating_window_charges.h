#pragma once
// The charges after rating that live on the rating window: the next-day offer, the declared
// value, COD and hazardous-materials boxes with their labels, and the currency line.
#include "engine/rate_computation.h"

#include <QByteArray>
#include <cstdint>

class RatingWindow;

// On a lane whose service time reads "NEXT DAY LANE": the next-day picture and the offer line.
void ShowNextDayOffer(RatingWindow& window, const RatedCharges& charges);

// Declared value, COD and hazardous materials of the rating window, with their labels; writes
// slot 62 and answers the total in cents.
int32_t ApplySpecialServiceCharges(RatingWindow& window, const RatedCharges& charges, const ArticleTable& articles);

// When [Rating] "Show US/Canadian Dollars Label" is "YES": the currency line of the window.
void ShowDollarsLabel(RatingWindow& window, const QByteArray& originZip, const QByteArray& destZip);

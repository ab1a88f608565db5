#include "ratingui/rating_results.h"

// The breakdown is drawn by the window's display code, which is not part of this build yet.
int16_t ShowRatingResults(const QString& text) {
  (void)text;
  return 0;
}

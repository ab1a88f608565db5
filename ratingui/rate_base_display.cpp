/*
 * Holds the on/off switch of the rate base display and passes texts to and from the rating window.
 */
#include "ratingui/rate_base_display.h"

#include "platform/program_state.h"
#include "ratingui/rating_window.h"

namespace {

// Declared ahead because rbDisplay() hands it to its static state, while its own body calls
// rbDisplay().
void resetRateBaseDisplay();

// Set only by the window's load, which has made the single-copy check first.
bool& rbDisplay() {
  static platform::ProgramState<bool> enabled(resetRateBaseDisplay);
  return enabled.value();
}

void resetRateBaseDisplay() { rbDisplay() = false; }

}  // namespace

void ShowRBNumber(RatingWindow& window, int32_t rateBase) { window.setStatusText("RB Number " + QString::number(rateBase)); }

QString GetRatingOriginZipText(const RatingWindow& window) { return window.pointText(PointEnd::Origin); }
QString GetRatingDestZipText(const RatingWindow& window) { return window.pointText(PointEnd::Dest); }

bool RbDisplayEnabled() { return rbDisplay(); }
void EnableRbDisplay() { rbDisplay() = true; }

#include "ratingui/rate_base_display.h"

#include "platform/program_state.h"
#include "ratingui/rating_window.h"

namespace {

void resetRateBaseDisplay();

// Set only by the window's load, which has made the single-copy check first.
bool& rbDisplay() {
  static platform::ProgramState<bool> enabled(resetRateBaseDisplay);
  return enabled.value();
}

void resetRateBaseDisplay() { rbDisplay() = false; }

}  // namespace

void ShowRBNumber(int32_t rateBase) { ratingWindow().setStatusText("RB Number " + QString::number(rateBase)); }

QString GetRatingOriginZipText() { return ratingWindow().pointText(PointEnd::Origin); }
QString GetRatingDestZipText() { return ratingWindow().pointText(PointEnd::Dest); }

bool RbDisplayEnabled() { return rbDisplay(); }
void EnableRbDisplay() { rbDisplay() = true; }

#include "ratingui/result_clearing.h"

#include "platform/kept_files.h"
#include "platform/program_state.h"

#include "engine/direct_points.h"
#include "engine/shipment_fields.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/rating_results.h"
#include "ratingui/rating_window.h"
#include "engine/settings_getters.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// True means the element is already clear; all start False so the first "CLEAR" acts.
struct ModuleState {
  bool resultsCleared = false;
  bool originTermCleared = false;
  bool destTermCleared = false;
  bool originCityCleared = false;
  bool destCityCleared = false;
  bool lanePicturesCleared = false;
};

void resetResultClearing();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetResultClearing);
  return s.value();
}

const QString kClear = QStringLiteral("CLEAR");

void blankOnce(const QString& request, bool& cleared, QLabel* label) {
  if (request != kClear) {
    cleared = false;
    return;
  }
  if (cleared) return;
  label->clear();
  cleared = true;
}

void clearResultArea(RatingWindow& window) {
  const platform::KeptFileCheck check;  // the pictures' files looked at once for the whole clearing
  window.clearResult();
  // Save, Print and the accessorial charges act on a shown result only.
  window.disableResultCommands();
  window.clearStatusLine();
  window.hideNextDayPicture();
  putShipmentField(ShipmentSlot::AccessorialTotal, QStringLiteral("0.00"));
  // The services ticked for the shown result go with it.
  window.closeAccessorialCharges();
  putShipmentField(ShipmentSlot::DeliverySurcharge, QStringLiteral("0"));
}

}  // namespace

int16_t ClearRatingResults(RatingWindow& window, const QString& request) {
  if (request == kClear) {
    if (!moduleState().resultsCleared) {
      clearResultArea(window);
      moduleState().resultsCleared = true;
    }
  } else if (request == QLatin1String("NOT CLEARED")) {
    moduleState().resultsCleared = false;
  }
  return 0;
}

void ClearOriginTermLabel(RatingWindow& window, const QString& request) {
  blankOnce(request, moduleState().originTermCleared, window.laneLabels().lblRatingOriginTerm);
}
void ClearDestTermLabel(RatingWindow& window, const QString& request) {
  blankOnce(request, moduleState().destTermCleared, window.laneLabels().lblRatingDestTerm);
}
void ClearOriginCityStateLabel(RatingWindow& window, const QString& request) {
  blankOnce(request, moduleState().originCityCleared, window.laneLabels().lblRatingOriginCityState);
}
void ClearDestCityStateLabel(RatingWindow& window, const QString& request) {
  blankOnce(request, moduleState().destCityCleared, window.laneLabels().lblRatingDestCityState);
}

void ResetLanePictures(RatingWindow& window, const QString& request) {
  if (request == QLatin1String("NOT CLEARED")) {
    moduleState().lanePicturesCleared = false;
    return;
  }
  if (request != kClear || moduleState().lanePicturesCleared) return;
  const platform::KeptFileCheck check;  // the logo's setting and file looked at once
  window.laneLabels().lblRatingServiceTime->clear();
  window.hideNextDayPicture();
  window.clearStatusLine();
  const QString logo = GetPictureFileName().trimmed();
  if (logo != QLatin1String("NONE")) window.showLogo(logo);
  else window.hideLogo();
  moduleState().lanePicturesCleared = true;
}

namespace {
void resetResultClearing() { moduleState() = ModuleState(); }
}  // namespace

void ClearPointLabels(RatingWindow& window) {
  ClearOriginDPLabel(window, kClear);
  ClearOriginTermLabel(window, kClear);
  ClearOriginCityStateLabel(window, kClear);
  ClearDestDPLabel(window, kClear);
  ClearDestTermLabel(window, kClear);
  ClearDestCityStateLabel(window, kClear);
  ResetLanePictures(window, kClear);
}

#include "ratingui/result_clearing.h"

#include "platform/kept_files.h"
#include "platform/program_state.h"

#include "engine/direct_points.h"
#include "engine/shipment_fields.h"
#include "ratingui/lane_labels.h"
#include "ratingui/rating_results.h"
#include "ratingui/rating_window.h"
#include "engine/settings_getters.h"

namespace {

// True means the element is already clear; all start False so the first "CLEAR" acts.
struct ModuleState {
  bool resultsCleared = false;
  bool lanePicturesCleared = false;
};

void resetResultClearing();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetResultClearing);
  return s.value();
}

const QString kClear = QStringLiteral("CLEAR");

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

void ResetLanePictures(RatingWindow& window, const QString& request) {
  if (request == QLatin1String("NOT CLEARED")) {
    moduleState().lanePicturesCleared = false;
    return;
  }
  if (request != kClear || moduleState().lanePicturesCleared) return;
  const platform::KeptFileCheck check;  // the logo's setting and file looked at once
  ClearServiceTime(window);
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
  ClearPointLabels(window, PointEnd::Origin, kClear);
  ClearPointLabels(window, PointEnd::Dest, kClear);
  ResetLanePictures(window, kClear);
}

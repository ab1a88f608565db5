/*
 * Stores the lane display and the blank-once flags, and passes each change to the rating window.
 * ApplyPointLabel takes a worked-out result, shows or blanks the label, then writes the shipment
 * slot. Showing and blanking both go through ShowPointLabel, which updates the stored copy before
 * drawing from it.
 */
#include "ratingui/lane_labels.h"

#include "engine/shipment_fields.h"
#include "platform/program_state.h"
#include "ratingui/rating_window.h"

namespace {

struct ModuleState {
  LaneDisplay shown;
  // True means the label is already blank; all start false so that the first "CLEAR" acts.
  bool cleared[2][3] = {};
};

// Declared early because moduleState hands it to ProgramState, while its body needs moduleState.
void resetLaneLabels();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetLaneLabels);
  return s.value();
}

// The enum values serve as array indexes, so their order and number must match cleared[2][3].
bool& clearedFlag(PointEnd end, PointLabel label) { return moduleState().cleared[int(end)][int(label)]; }

int16_t shipmentSlot(PointEnd end, PointLabel label) {
  const bool origin = end == PointEnd::Origin;
  switch (label) {
  case PointLabel::Direct:
    return origin ? ShipmentSlot::OriginDirect : ShipmentSlot::DestDirect;
  case PointLabel::Terminal:
    return origin ? ShipmentSlot::OriginTerminal : ShipmentSlot::DestTerminal;
  case PointLabel::City:
    break;
  }
  return origin ? ShipmentSlot::OriginCity : ShipmentSlot::DestCity;
}

}  // namespace

const LaneDisplay& shownLane() { return moduleState().shown; }

void ShowPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const QString& text) {
  PointLabels& point = moduleState().shown.point(end);
  point.text(label) = text;
  window.showPointLabels(end, point);
}

void ApplyPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const PointLabelShown& shown) {
  switch (shown.change) {
  case PointLabelShown::Change::Keep:
    break;
  case PointLabelShown::Change::Show:
    ShowPointLabel(window, end, label, shown.text);
    // Lowers the flag after showing, so that the next "CLEAR" empties this new text.
    if (shown.rearms) ClearPointLabel(window, end, label, QStringLiteral("NOT CLEAR"));
    break;
  case PointLabelShown::Change::BlankOnce:
    ClearPointLabel(window, end, label, QStringLiteral("CLEAR"));
    break;
  }
  // Written whatever the change was; a slot without a value leaves the shipment record alone.
  if (shown.slot) putShipmentField(shipmentSlot(end, label), *shown.slot);
}

void ShowLaneServiceTime(RatingWindow& window, const ServiceTimeDisplay& time) {
  moduleState().shown.serviceTime = time;
  window.showServiceTime(time);
}

void ClearServiceTime(RatingWindow& window) { ShowLaneServiceTime(window, serviceTimeCleared()); }

void ClearPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const QString& request) {
  bool& cleared = clearedFlag(end, label);
  if (request != QLatin1String("CLEAR")) {
    cleared = false;
    return;
  }
  if (cleared) return;
  ShowPointLabel(window, end, label, QString());
  // Raised after the blanking, so repeated "CLEAR" requests return early without redrawing.
  cleared = true;
}

void ClearPointLabels(RatingWindow& window, PointEnd end, const QString& request) {
  for (PointLabel label : {PointLabel::Direct, PointLabel::Terminal, PointLabel::City})
    ClearPointLabel(window, end, label, request);
}

namespace {
// Resets the stored copy and flags only; the window is not redrawn here.
void resetLaneLabels() { moduleState() = ModuleState(); }
}  // namespace

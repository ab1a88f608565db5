#include "ratingui/lane_labels.h"

#include "platform/program_state.h"
#include "ratingui/rating_window.h"

namespace {

struct ModuleState {
  LaneDisplay shown;
  // True means the label is already blank; all start false so that the first "CLEAR" acts.
  bool cleared[2][3] = {};
};

void resetLaneLabels();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetLaneLabels);
  return s.value();
}

bool& clearedFlag(PointEnd end, PointLabel label) { return moduleState().cleared[int(end)][int(label)]; }

}  // namespace

const LaneDisplay& shownLane() { return moduleState().shown; }

void ShowPointLabel(RatingWindow& window, PointEnd end, PointLabel label, const QString& text) {
  PointLabels& point = moduleState().shown.point(end);
  point.text(label) = text;
  window.showPointLabels(end, point);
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
  cleared = true;
}

void ClearPointLabels(RatingWindow& window, PointEnd end, const QString& request) {
  for (PointLabel label : {PointLabel::Direct, PointLabel::Terminal, PointLabel::City})
    ClearPointLabel(window, end, label, request);
}

namespace {
void resetLaneLabels() { moduleState() = ModuleState(); }
}  // namespace

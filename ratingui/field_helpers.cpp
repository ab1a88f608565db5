/*
 * Holds one typed flag that lasts between calls and changes by text request, and sends one "CLEAR"
 * request to both a point's labels and the lane pictures.
 */
#include "ratingui/field_helpers.h"

#include "platform/program_state.h"

#include "ratingui/lane_labels.h"
#include "ratingui/result_clearing.h"

namespace {
struct ModuleState {
  bool typedFlag = false;
};

// Declared ahead because moduleState hands it to the state object, while its body needs
// moduleState.
void resetFieldHelpers();

ModuleState& moduleState() {
  static platform::ProgramState<ModuleState> s(resetFieldHelpers);
  return s.value();
}
}  // namespace

bool KeyPressFlag(const QString& request) {
  if (request == QLatin1String("CLEAR")) moduleState().typedFlag = false;
  else if (request == QLatin1String("KEYPRESS")) moduleState().typedFlag = true;
  return moduleState().typedFlag;
}

void ZipKeyPressClearLabels(RatingWindow& window, PointEnd end) {
  const QString clear = QStringLiteral("CLEAR");
  ClearPointLabels(window, end, clear);
  ResetLanePictures(window, clear);
}

namespace {
void resetFieldHelpers() { moduleState().typedFlag = false; }
}  // namespace

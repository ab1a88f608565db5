#include "ratingui/field_helpers.h"

#include "platform/program_state.h"

#include "ratingui/direct_point_labels.h"
#include "ratingui/result_clearing.h"

namespace {
struct ModuleState {
  bool typedFlag = false;
};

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

void ZipKeyPressClearLabels(RatingWindow& window, const QString& side) {
  const QString clear = QStringLiteral("CLEAR");
  if (side == QLatin1String("O")) {
    ClearOriginDPLabel(window, clear);
    ClearOriginTermLabel(window, clear);
    ClearOriginCityStateLabel(window, clear);
  } else if (side == QLatin1String("D")) {
    ClearDestDPLabel(window, clear);
    ClearDestTermLabel(window, clear);
    ClearDestCityStateLabel(window, clear);
  }
  ResetLanePictures(window, clear);
}

namespace {
void resetFieldHelpers() { moduleState().typedFlag = false; }
}  // namespace

#include "ratingui/field_helpers.h"

#include "ratingui/direct_point_labels.h"
#include "ratingui/result_clearing.h"

namespace {
bool typedFlag = false;
}  // namespace

bool KeyPressFlag(const QString& request) {
  if (request == QLatin1String("CLEAR")) typedFlag = false;
  else if (request == QLatin1String("KEYPRESS")) typedFlag = true;
  return typedFlag;
}

void ZipKeyPressClearLabels(const QString& side) {
  const QString clear = QStringLiteral("CLEAR");
  if (side == QLatin1String("O")) {
    ClearOriginDPLabel(clear);
    ClearOriginTermLabel(clear);
    ClearOriginCityStateLabel(clear);
  } else if (side == QLatin1String("D")) {
    ClearDestDPLabel(clear);
    ClearDestTermLabel(clear);
    ClearDestCityStateLabel(clear);
  }
  ResetLanePictures(clear);
}

void resetFieldHelpersForTests() { typedFlag = false; }

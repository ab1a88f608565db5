#include "ratingui/direct_point_labels.h"

#include "engine/direct_points.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "geo/direct_point_link.h"
#include "ratingui/rating_window.h"
#include "platform/program_state.h"

#include <QLabel>

namespace {

struct ClearedFlags {
  bool origin = false;
  bool dest = false;
};

void resetDirectPointLabels();

ClearedFlags& cleared() {
  static platform::ProgramState<ClearedFlags> flags(resetDirectPointLabels);
  return flags.value();
}

// Empties a label once between two displays.
void clearOnce(const QString& request, bool& flag, QLabel* label) {
  if (request != QLatin1String("CLEAR")) {
    flag = false;
  } else if (!flag) {
    label->setText(QString());
    flag = true;
  }
}

}  // namespace

int16_t ShowDirectPointLabel(RatingWindow& window, const QString& which, const QByteArray& code) {
  const bool origin = which == QLatin1String("O");
  LaneLabelControls& form = window.laneLabels();
  QLabel* label = origin ? form.lblRatingOriginDirect : form.lblRatingDestDirect;
  const int16_t slot = origin ? ShipmentSlot::OriginDirect : ShipmentSlot::DestDirect;
  if (DirectPointsEnabled()) {
    if (origin) ClearOriginDPLabel(window, QStringLiteral("NOT CLEAR"));
    else ClearDestDPLabel(window, QStringLiteral("NOT CLEAR"));
    const QString text = DirectPointLabel(origin ? GetOriginDirectCode(code) : GetDestDirectCode(code));
    label->setText(text);
    putShipmentField(slot, text.left(1).toUpper());
  } else {
    label->setText(QString());
    putShipmentField(slot, QStringLiteral(" "));
  }
  return 0;
}

int16_t ClearOriginDPLabel(RatingWindow& window, const QString& request) {
  clearOnce(request, cleared().origin, window.laneLabels().lblRatingOriginDirect);
  return 0;
}

int16_t ClearDestDPLabel(RatingWindow& window, const QString& request) {
  clearOnce(request, cleared().dest, window.laneLabels().lblRatingDestDirect);
  return 0;
}

void linkDirectPoints() {
  DirectPointLink link;
  link.originCode = [](const QByteArray& code) { return GetOriginDirectCode(code); };
  link.destCode = [](const QByteArray& code) { return GetDestDirectCode(code); };
  link.enabled = [] { return DirectPointsEnabled(); };
  link.fileName = [] { return GetDirectPointsFileName(); };
  link.saveShow = [](int checkValue) { return SaveShowDirectPoints(int16_t(checkValue)); };
  setDirectPointLink(std::move(link));
}

namespace {
void resetDirectPointLabels() { cleared() = ClearedFlags(); }
}  // namespace

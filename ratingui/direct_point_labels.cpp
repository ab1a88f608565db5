#include "ratingui/direct_point_labels.h"

#include "engine/direct_points.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "geo/direct_point_link.h"
#include "ratingui/lane_labels.h"

int16_t ShowDirectPointLabel(RatingWindow& window, PointEnd end, const QByteArray& code) {
  const bool origin = end == PointEnd::Origin;
  const bool shown = DirectPointsEnabled();
  QString label;
  if (shown) {
    ClearPointLabel(window, end, PointLabel::Direct, QStringLiteral("NOT CLEAR"));
    label = DirectPointLabel(origin ? GetOriginDirectCode(code) : GetDestDirectCode(code));
  }
  const DirectPointShown direct = directPointShown(shown, label);
  ShowPointLabel(window, end, PointLabel::Direct, direct.text);
  putShipmentField(origin ? ShipmentSlot::OriginDirect : ShipmentSlot::DestDirect, direct.slot);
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

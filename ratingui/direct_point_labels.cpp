/*
 * Reads a point's direct code through the engine getter for that end and passes the resulting text
 * to the shared label code; also fills a link of five lambdas that forward to the engine's
 * direct-point functions.
 */
#include "ratingui/direct_point_labels.h"

#include "engine/direct_points.h"
#include "engine/settings_getters.h"
#include "geo/direct_point_link.h"
#include "ratingui/lane_labels.h"

int16_t ShowDirectPointLabel(RatingWindow& window, PointEnd end, const QByteArray& code) {
  const bool shown = DirectPointsEnabled();
  QString label;
  // With direct points off, neither getter is called and the label stays empty.
  if (shown) label = DirectPointLabel(end == PointEnd::Origin ? GetOriginDirectCode(code) : GetDestDirectCode(code));
  ApplyPointLabel(window, end, PointLabel::Direct, directPointShown(shown, label));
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

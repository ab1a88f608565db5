#include "geo/city_text.h"

QByteArray cityWidth(const QByteArray& text) {
  QByteArray out = text.left(kCityTextWidth);
  out.append(QByteArray(kCityTextWidth - out.size(), ' '));
  return out;
}

QByteArray padCityName(QByteArray& text) {
  if (text.size() < kCityTextWidth) text.append(QByteArray(kCityTextWidth - text.size(), ' '));
  if (text == QByteArray(kCityTextWidth, ' ')) text = cityWidth(kNoAssociatedCity);
  return text;
}

/*
 * Brings city texts to their fixed width and capitals, working on single bytes so that a text
 * never changes its length in upper case.
 */
#include "geo/city_text.h"

QByteArray cityWidth(const QByteArray& text) {
  QByteArray out = text.left(kCityTextWidth);
  out.append(QByteArray(kCityTextWidth - out.size(), ' '));
  return out;
}

// Longer text is left uncut here; an empty text first becomes blanks and is then replaced.
QByteArray padCityName(QByteArray& text) {
  if (text.size() < kCityTextWidth) text.append(QByteArray(kCityTextWidth - text.size(), ' '));
  if (text == QByteArray(kCityTextWidth, ' ')) text = cityWidth(kNoAssociatedCity);
  return text;
}

QByteArray upperCase1252(QByteArray text) {
  for (char& c : text) {
    const uchar b = uchar(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
      c = char(b - 0x20);
    } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // š œ ž
      c = char(b - 0x10);
    } else if (b == 0xFF) {  // ÿ
      c = char(0x9F);
    }
  }
  return text;
}

/*
 * Builds the shown text in one left-to-right pass: "A&&B &C" gives "A&B C", and a lone "&" at the
 * end vanishes.
 */
#include "platform/access_keys.h"

namespace platform {

QString accessKeyDisplayText(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        text += '&';
        ++i;
      }
      continue;
    }
    text += caption[i];
  }
  return text;
}

}  // namespace platform

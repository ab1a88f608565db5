/*
 * Sets a widget's geometry from twips, truncating each of the four values to whole pixels
 * separately.
 */
#include "platform/gui/twips.h"

#include <QWidget>

namespace platform {

void placeInTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

}  // namespace platform

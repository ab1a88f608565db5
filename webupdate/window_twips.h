#pragma once
// Control positions of the update windows, kept in twips as the windows were drawn.
#include "platform/gui/launch.h"

#include <QWidget>

inline void placeInTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(platform::twipsToPixels(left), platform::twipsToPixels(top), platform::twipsToPixels(width),
                      platform::twipsToPixels(height));
}

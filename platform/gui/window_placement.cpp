#include "platform/gui/window_placement.h"

#include "platform/gui/launch.h"

#include <QWidget>

namespace platform {

void placeAtOffset(QWidget& dialog, const QWidget& over, int leftTwips, int topTwips) {
  dialog.move(over.x() + twipsToPixels(leftTwips), over.y() + twipsToPixels(topTwips));
}

void centreOver(QWidget& dialog, const QWidget& over) {
  // Halves are floored, so a dialog larger than the window still lands half its excess up and left.
  auto half = [](int excess) { return excess >= 0 ? excess / 2 : -((-excess + 1) / 2); };
  dialog.move(half(over.width() - dialog.width()) + over.x(), half(over.height() - dialog.height()) + over.y());
}

}  // namespace platform

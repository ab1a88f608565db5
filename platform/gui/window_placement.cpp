/*
 * Moves windows on the screen, reckoning a main window's place in twips and turning it into pixels
 * only for the move. That place is read from a settings section and saved under the same two keys,
 * so loading and saving must name the same section. Dialogs take theirs from another window's
 * current position and keep nothing.
 */
#include "platform/gui/window_placement.h"

#include "platform/gui/twips.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

QSize screenTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
  return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

// An odd difference ends in a half: 15 - 10 gives 2.5 and so 2, 17 - 10 gives 3.5 and so 4.
int centredTwips(int screen, int window) { return int(roundHalfEven((screen - window) / 2.0)); }

void placeMainWindow(QWidget& window, const QString& section) {
  const QSize screen = screenTwips();
  const int width = pixelsToTwips(window.width());
  const int height = pixelsToTwips(window.height());
  int left = readSettingTwips(section, "Left", centredTwips(screen.width(), width));
  int top = readSettingTwips(section, "Top", centredTwips(screen.height(), height));
  // On a 15360-twip screen a 6000-twip window keeps a left from -5990 to 15350; -5991 or 15351
  // centres it.
  if (left + width < 10 || left + 10 > screen.width()) left = centredTwips(screen.width(), width);
  if (top + height < 10 || top + 10 > screen.height()) top = centredTwips(screen.height(), height);
  window.move(twipsToPixels(left), twipsToPixels(top));
}

void saveWindowPlace(const QWidget& window, const QString& section) {
  // x() and move() both count the window frame, so a saved place does not drift.
  writeSetting(section, "Left", QString::number(pixelsToTwips(window.x())));
  writeSetting(section, "Top", QString::number(pixelsToTwips(window.y())));
}

void placeAtOffset(QWidget& dialog, const QWidget& over, int leftTwips, int topTwips) {
  dialog.move(over.x() + twipsToPixels(leftTwips), over.y() + twipsToPixels(topTwips));
}

void centreOver(QWidget& dialog, const QWidget& over) {
  // Halves are floored, so a dialog larger than the window still lands half its excess up and left.
  auto half = [](int excess) { return excess >= 0 ? excess / 2 : -((-excess + 1) / 2); };
  // An excess of 5 gives 2, one of -5 gives -3.
  dialog.move(half(over.width() - dialog.width()) + over.x(), half(over.height() - dialog.height()) + over.y());
}

void activateWindow(QWidget* window) {
  if (!window) return;
  // A minimized window comes back as it was before (normal or maximized); raising an icon alone
  // would show the user nothing.
  if (window->isMinimized()) window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  // Shown first, since a hidden window cannot be activated.
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace platform

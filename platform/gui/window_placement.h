#pragma once
// Where windows open: a main window at the place kept in the settings file, a dialog at fixed
// offsets in twips from the window it belongs to or centred over it.
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

// The primary screen in twips (1024 x 768 pixels when there is none).
QSize screenTwips();
// The left (or top) in twips that centres a window's extent on the screen's; a half goes to the
// even number.
int centredTwips(int screen, int window);

// Moves a main window to the "Left" and "Top" (twips) kept in the section of the settings file,
// centred on the screen when they are not kept. On an axis where the kept place would leave the
// window off the screen (less than 10 twips of it showing) the window is centred.
void placeMainWindow(QWidget& window, const QString& section);
// Keeps the window's place in the section's "Left" and "Top", in twips.
void saveWindowPlace(const QWidget& window, const QString& section);

// Moves the dialog to the window's left + leftTwips and top + topTwips.
void placeAtOffset(QWidget& dialog, const QWidget& over, int leftTwips, int topTwips);
// Centres the dialog over the window (the fraction of a pixel dropped).
void centreOver(QWidget& dialog, const QWidget& over);

// Raises and activates a top-level window.
void activateWindow(QWidget* window);

}  // namespace platform

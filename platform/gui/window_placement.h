#pragma once
// Where a dialog opens over the window it belongs to: at fixed offsets in twips from that
// window's top-left corner, or centred over it.
class QWidget;

namespace platform {

// Moves the dialog to the window's left + leftTwips and top + topTwips.
void placeAtOffset(QWidget& dialog, const QWidget& over, int leftTwips, int topTwips);
// Centres the dialog over the window (the fraction of a pixel dropped).
void centreOver(QWidget& dialog, const QWidget& over);

}  // namespace platform

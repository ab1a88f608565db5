#pragma once
// Twips, the unit the programs keep window and control positions and sizes in: 15 to a pixel.
class QWidget;

namespace platform {

constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Gives a control the position and size of a design drawn in twips.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace platform

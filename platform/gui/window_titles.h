#pragma once
// Whole window titles: a window narrower than its title would show it cut in its title bar. Every
// window of the program is kept at least as wide as its title needs, whatever its own layout
// gives it, also when its title changes while it is shown.
#include <QString>

class QFont;
class QWidget;

namespace platform {

// The width a window needs to show its title whole: the title in the bold face of the window's
// font, beside the window's icon and its three buttons.
int titleFitWidth(const QString& title, const QFont& font);

// Widens the window to titleFitWidth of its title when it is narrower (a window of fixed size
// keeps its height).
void fitWidthToTitle(QWidget& window);

// Keeps every window of the program as wide as its title; call once the application exists.
void fitWindowsToTitles();

}  // namespace platform

#pragma once
// Whole window titles: a window narrower than its title would show it cut in its title bar. Every
// window of the program is kept at least as wide as its title needs, whatever its own layout
// gives it, also when its title changes while it is shown.
#include <QFont>
#include <QString>

class QWidget;

namespace platform {

// The face a title bar draws a window's title in, as far as the program can know it: the
// platform's title font where it tells one, otherwise the window's font in bold, a size larger.
QFont titleBarFont(const QFont& font);

// The width a window needs to show its title whole: the title in the title bar's face, beside
// the window's icon and its three buttons.
int titleFitWidth(const QString& title, const QFont& font);

// Widens the window to titleFitWidth of its title when it is narrower (a window of fixed size
// keeps its height).
void fitWidthToTitle(QWidget& window);

// Keeps every window of the program as wide as its title; call once the application exists.
void fitWindowsToTitles();

}  // namespace platform

#include "platform/gui/window_titles.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace platform {
namespace {

// The window's icon on the left and its minimize, maximize and close buttons on the right.
constexpr int kTitleBarRoom = 120;

// A window with a title bar: not a menu, a tool tip or a frameless splash picture.
bool hasTitleBar(const QWidget& widget) {
  if (!widget.isWindow() || widget.windowTitle().isEmpty()) return false;
  const Qt::WindowType type = widget.windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
  return !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// A message or input box of the interaction seam: placed by the desktop, not by the program.
bool isBox(const QWidget& window) {
  return qobject_cast<const QMessageBox*>(&window) || qobject_cast<const QInputDialog*>(&window);
}

// Moves a box widened past the screen's edge back onto it, its title bar too (the frame's
// size is guessed while the window manager has not yet framed the box).
void keepOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // A window's place is its frame's.
  QRect outer = window.frameGeometry();
  if (outer == window.geometry()) outer = outer.marginsAdded(QMargins(4, 30, 4, 4));
  const int left = qMax(room.left(), qMin(outer.left(), room.right() + 1 - outer.width()));
  const int top = qMax(room.top(), qMin(outer.top(), room.bottom() + 1 - outer.height()));
  if (left != outer.left() || top != outer.top())
    window.move(window.x() + left - outer.left(), window.y() + top - outer.top());
}

class TitleFit : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowTitleChange && type != QEvent::LayoutRequest) return false;
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!hasTitleBar(*window)) return false;
    if (type != QEvent::Show && !window->isVisible()) return false;
    // A message box sizes itself to its text again at each layout pass; other windows keep the
    // width they were given.
    if (type == QEvent::LayoutRequest && !isBox(*window)) return false;
    // The window's own handling first: a message box sizes itself as it is shown, and again, to
    // its text alone, at each layout pass after it.
    watched->event(event);
    fitWidthToTitle(*window);
    if (type == QEvent::Show && isBox(*window)) keepOnScreen(*window);
    return true;
  }
};

}  // namespace

QFont titleBarFont(const QFont& font) {
  // The platform's title font, where it names one apart from its general font.
  const QFont told = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  if (told != QFontDatabase::systemFont(QFontDatabase::GeneralFont)) return told;
  // Otherwise the window manager's own face is not known: title bars draw in a bold face of the
  // desktop's size, which is at least a size larger than the small face the windows are laid out
  // in, and often in a wider family than it.
  QFont bold = font;
  bold.setBold(true);
  if (bold.pointSizeF() > 0) bold.setPointSizeF(bold.pointSizeF() + 1);
  else bold.setPixelSize(bold.pixelSize() + 1);
  return bold;
}

int titleFitWidth(const QString& title, const QFont& font) {
  return QFontMetrics(titleBarFont(font)).horizontalAdvance(title) + kTitleBarRoom;
}

void fitWidthToTitle(QWidget& window) {
  const int needed = titleFitWidth(window.windowTitle(), window.font());
  if (window.width() >= needed) return;
  if (window.minimumWidth() == window.maximumWidth()) {
    window.setFixedWidth(needed);
    return;
  }
  if (window.maximumWidth() < needed) window.setMaximumWidth(needed);
  window.resize(needed, window.height());
}

void fitWindowsToTitles() {
  static TitleFit* filter = nullptr;
  if (filter) return;
  filter = new TitleFit;
  QApplication::instance()->installEventFilter(filter);
}

}  // namespace platform

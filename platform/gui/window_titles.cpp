#include "platform/gui/window_titles.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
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

class TitleFit : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowTitleChange) return false;
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!hasTitleBar(*window)) return false;
    if (type == QEvent::WindowTitleChange && !window->isVisible()) return false;
    // The window's own handling first: a message box sizes itself as it is shown.
    watched->event(event);
    fitWidthToTitle(*window);
    return true;
  }
};

}  // namespace

int titleFitWidth(const QString& title, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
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

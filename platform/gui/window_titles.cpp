#include "platform/gui/window_titles.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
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

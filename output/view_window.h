#pragma once
// The one program-wide copy of a window that is shown without being modal: created on first
// use, gone when unloaded or closed (it deletes itself on close).
#include <QPointer>
#include <QWidget>

template <typename Window>
class ViewWindow {
public:
  Window* loaded() const { return window_.data(); }

  // The window, made by create and loaded (Form_Load) when there is none.
  template <typename Create>
  Window& instance(Create create) {
    if (!window_) {
      window_ = create();
      window_->setAttribute(Qt::WA_DeleteOnClose);
      window_->Form_Load();
    }
    return *window_;
  }

  // Hidden at once and deleted later, so that the window's own Close button may unload it.
  void unload() {
    if (!window_) return;
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
  }

private:
  QPointer<Window> window_;
};

// Shows a view window and brings it to the front with the focus.
inline void bringUpViewWindow(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

#include "platform/gui/keyboard_rules.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace platform {
namespace {

// A push button that is neither default nor auto-default passes Enter on to its dialog, which
// presses the default button (Cancel would load, print or save); a tool button, and a push
// button outside a dialog, ignore it. Both are pressed here before they see the key.
bool pressFocusedButton(QObject* watched, const QKeyEvent& key) {
  if (!isPlainEnter(key)) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) return false;
  if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
  // A held key presses once.
  if (!key.isAutoRepeat()) button->click();
  return true;
}

// The box a frame's access key goes to: its chosen option, else its first box in Tab order that
// can take the focus now. A frame gives the focus to the box last used in it, which may have
// been disabled since (Clear disables the boxes of an empty party).
QWidget* frameEntry(QGroupBox& frame) {
  QWidget* first = nullptr;
  for (QWidget* w = frame.nextInFocusChain(); w && w != &frame; w = w->nextInFocusChain()) {
    if (!frame.isAncestorOf(w)) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(&frame)) continue;
    if (auto* option = qobject_cast<QRadioButton*>(w); option && option->isChecked()) return w;
    if (!first) first = w;
  }
  return first;
}

bool enterFrame(QObject* watched) {
  auto* frame = qobject_cast<QGroupBox*>(watched);
  if (!frame || frame->isCheckable() || !frame->isEnabled()) return false;
  QWidget* entry = frameEntry(*frame);
  if (!entry) return false;
  entry->setFocus(Qt::ShortcutFocusReason);
  return true;
}

class DesktopKeyboard : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::KeyPress) return pressFocusedButton(watched, *static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Shortcut) return enterFrame(watched);
    return false;
  }
};

}  // namespace

bool isPlainEnter(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void useDesktopKeyboardRules() {
  static DesktopKeyboard* filter = nullptr;
  if (filter) return;
  filter = new DesktopKeyboard;
  QApplication::instance()->installEventFilter(filter);
}

}  // namespace platform

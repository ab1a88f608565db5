/*
 * Places the dialogs, lays out their buttons and filters their text box events. BoxEvents looks up
 * the handlers of the box, turns a key press into a character code and lets the handler change it;
 * enterMovesOn is shaped to be called from such a handler, since it zeroes the code it consumes.
 */
#include "lading/bol_dialog_support.h"

#include "platform/gui/twips.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

void placeAtBolOffset(QWidget& dialog, const QWidget& bol, int leftTwips, int topTwips) {
  dialog.move(platform::twipsToPixels(platform::pixelsToTwips(bol.x()) + leftTwips),
              platform::twipsToPixels(platform::pixelsToTwips(bol.y()) + topTwips));
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* b : buttons) {
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would press it.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  return row;
}

int keyAsciiOf(const QKeyEvent& key) {
  // Tested first, so that Ctrl+Enter gives 0 and not 13.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
  if (key.key() == Qt::Key_Backspace) return 8;
  if (!key.text().isEmpty() && key.text().at(0).unicode() >= 32) return key.text().at(0).unicode();
  return 0;
}

void enterMovesOn(QWidget& window, int& keyAscii) {
  if (keyAscii != 13) return;
  // Zeroed before the search: Enter is swallowed even when no control can take the focus.
  keyAscii = 0;
  // The next control of the tab order that can take the focus, as Tab would choose it.
  QWidget* current = window.focusWidget();
  if (!current) return;
  // The focus chain is a ring, so coming back to the current control ends the search and leaves
  // the focus there.
  for (QWidget* next = current->nextInFocusChain(); next && next != current; next = next->nextInFocusChain()) {
    if (next->window() == &window && next->isEnabled() && next->isVisibleTo(&window) &&
        (next->focusPolicy() & Qt::TabFocus)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void BoxEvents::add(QLineEdit* box, std::function<void()> gotFocus, std::function<void(int&)> keyPress) {
  handlers_.insert(box, {std::move(gotFocus), std::move(keyPress)});
  box->installEventFilter(this);
  connect(box, &QObject::destroyed, this, [this, box] { handlers_.remove(box); });
}

bool BoxEvents::eventFilter(QObject* watched, QEvent* event) {
  const auto found = handlers_.constFind(watched);
  if (found == handlers_.cend()) return false;
  if (event->type() == QEvent::FocusIn) {
    // The box's own handling first, so that the selection made here stays.
    watched->event(event);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && found->gotFocus) found->gotFocus();
    return true;
  }
  if (event->type() == QEvent::KeyPress && found->keyPress) {
    int keyAscii = keyAsciiOf(*static_cast<QKeyEvent*>(event));
    if (keyAscii == 0) return false;
    found->keyPress(keyAscii);
    // Only 0 matters here: any other code lets the original key event through unchanged.
    return keyAscii == 0;
  }
  return false;
}

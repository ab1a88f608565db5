#include "common/input_events.h"

#include "platform/kept_files.h"
#include "platform/program_state.h"
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The two kinds of box: a line box, and the multi-line box of a description.
bool isReadOnly(const QWidget* box) {
  if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->isReadOnly();
  return static_cast<const QPlainTextEdit*>(box)->isReadOnly();
}

class InputEventLayer : public QObject {
public:
  QHash<QObject*, InputBoxEvents> boxes;
  QPointer<QWidget> entered;        // the box of the current visit
  QPointer<QWidget> stateBox;       // the box the two flags below belong to
  bool checkedClean = false;        // checked and accepted, unchanged since
  bool refusedUnchanged = false;    // refused by its check, unchanged since
  bool focusReturned = false;       // set by ReturnFocusTo during a check
  bool skipNextCheck = false;       // set by MoveFocusWithoutCheck
  int checking = 0;                 // inside a check (its message boxes move the focus too)

  bool runCheck(QWidget* box) {
    const InputBoxEvents& events = boxes[box];
    if (!events.lostFocus) return true;
    focusReturned = false;
    // A box's check looks at each file and the settings once; a check that finishes what a held
    // scope began (the destination of a lane) continues it.
    const platform::KeptFileCheck check(platform::KeptFileCheck::ContinueHeld);
    ++checking;
    const bool accepted = events.lostFocus() && !focusReturned;
    --checking;
    if (box == stateBox) {
      checkedClean = accepted;
      refusedUnchanged = !accepted;
    }
    return accepted;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto found = boxes.find(watched);
    if (found == boxes.end()) return false;
    // A box being destroyed still gets its focus-out, when it is no longer a box.
    QWidget* box = qobject_cast<QLineEdit*>(watched);
    if (!box) box = qobject_cast<QPlainTextEdit*>(watched);
    if (!box) return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The box's own handling first, so that the selection made here stays.
      static_cast<QObject*>(box)->event(event);
      // Coming back from a message box, another window or a popup to the box of the visit is no
      // new visit; the first focus of the shown window is one, and so is a box that the program
      // gave the focus while the window was inactive (after a command's message).
      if (reason == Qt::PopupFocusReason) return true;
      if (reason == Qt::ActiveWindowFocusReason && (entered == box || checking > 0)) return true;
      entered = box;
      if (stateBox != box) {
        stateBox = box;
        checkedClean = false;
        refusedUnchanged = false;
      }
      if (found->gotFocus) found->gotFocus();
      return true;
    }
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      static_cast<QObject*>(box)->event(event);
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return true;
      if (entered != box) return true;  // a box that had no visit of its own
      entered = nullptr;
      if (skipNextCheck) {
        skipNextCheck = false;
        return true;
      }
      runCheck(box);
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Delete) {
        if (found->keyDown && !isReadOnly(box)) found->keyDown(46);
        return false;
      }
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
      int keyAscii = 0;
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) keyAscii = 13;
      else if (key->key() == Qt::Key_Backspace) keyAscii = 8;
      else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape) return false;
      else if (!key->text().isEmpty() && key->text().at(0).unicode() >= 32) keyAscii = key->text().at(0).unicode();
      else return false;  // arrows, shift and the like: no character, no edit
      if (keyAscii != 13 && isReadOnly(box)) return false;
      if (!found->keyPress) return false;
      found->keyPress(keyAscii);
      return keyAscii == 0;
    }
    case QEvent::MouseMove:
      if (found->mouseMove) found->mouseMove();
      return false;
    default:
      return false;
    }
  }
};

void resetInputEvents();

InputEventLayer& layer() {
  static platform::ProgramState<InputEventLayer*> instance(resetInputEvents, new InputEventLayer);
  return *instance.value();
}

void textEdited(QWidget* box) {
  InputEventLayer& l = layer();
  if (box == l.stateBox) {
    l.checkedClean = false;
    l.refusedUnchanged = false;
  }
  auto found = l.boxes.find(box);
  if (found != l.boxes.end() && found->edited) found->edited();
}

// Routes the box's events through the layer once; a second install replaces its handlers.
// editedSignal: the box's signal of an edit.
template <typename Box, typename Signal>
void routeEvents(Box* box, InputBoxEvents events, Signal editedSignal) {
  InputEventLayer& l = layer();
  const bool routed = l.boxes.contains(box);
  const bool hasMouseMove = bool(events.mouseMove);
  l.boxes.insert(box, std::move(events));
  if (routed) return;
  box->installEventFilter(&l);
  if (hasMouseMove) box->setMouseTracking(true);
  QObject::connect(box, &QObject::destroyed, &l, [box] { layer().boxes.remove(box); });
  QObject::connect(box, editedSignal, &l, [box] { textEdited(box); });
}

}  // namespace

void installInputBoxEvents(QLineEdit* box, InputBoxEvents events) {
  routeEvents(box, std::move(events), &QLineEdit::textEdited);
}

void installInputBoxEvents(QPlainTextEdit* box, InputBoxEvents events) {
  // The box has no signal for the user's edits alone: a change by the program also counts, which
  // at worst runs the box's check once more.
  routeEvents(box, std::move(events), &QPlainTextEdit::textChanged);
}

bool CommitEditedBox() {
  InputEventLayer& l = layer();
  QWidget* box = l.entered;
  if (!box || !l.boxes.contains(box)) return true;
  if (box == l.stateBox) {
    if (l.refusedUnchanged) return false;
    if (l.checkedClean) return true;
  }
  return l.runCheck(box);
}

void ReturnFocusTo(QWidget* box) {
  layer().focusReturned = true;
  box->setFocus();
}

void MoveFocusWithoutCheck(QWidget* to) {
  InputEventLayer& l = layer();
  l.skipNextCheck = true;
  to->setFocus();
  // Without a focus change (window not active) nothing was skipped.
  l.skipNextCheck = false;
}

namespace {
void resetInputEvents() {
  InputEventLayer& l = layer();
  l.entered = nullptr;
  l.stateBox = nullptr;
  l.checkedClean = false;
  l.refusedUnchanged = false;
  l.focusReturned = false;
  l.skipNextCheck = false;
}
}  // namespace

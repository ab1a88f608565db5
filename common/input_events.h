#pragma once
// The window events of the input boxes of the rating program's windows on top of Qt's: a key
// press that may swallow its character, a key down for Delete, a got focus that selects, a lost
// focus that checks and may return the focus, and the edit of a box by the user. Focus moves
// caused by a message box, another window or a popup are no visits: they run no check. The old
// box's lost focus runs before the new box's got focus. Buttons and menu commands commit the box
// being edited (run its check) before they act, so that the last typed value is never lost.
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

struct InputBoxEvents {
  // keyAscii: 13 Enter, 8 Backspace or the typed character; set to 0 to swallow it.
  std::function<void(int& keyAscii)> keyPress;
  // keyCode: the key's code (46 for Delete).
  std::function<void(int keyCode)> keyDown;
  std::function<void()> gotFocus;
  // The box's check when it is left; false when it refused the value.
  std::function<bool()> lostFocus;
  // The text was changed by the user (typing, Delete, cut, paste), not by the program.
  std::function<void()> edited;
  std::function<void()> mouseMove;
};

// Routes the events of box to the handlers.
void installInputBoxEvents(QLineEdit* box, InputBoxEvents events);
void installInputBoxEvents(QPlainTextEdit* box, InputBoxEvents events);

// Runs the check of the box being edited, if it has one and its value was not checked since it
// was last changed. False when the check refused the value: the command should not act.
bool CommitEditedBox();

// A check that refused its box's value gives the focus back to the box.
void ReturnFocusTo(QWidget* box);

// Moves the focus from one box to another without running the check of the box left (the
// caller has just run it).
void MoveFocusWithoutCheck(QWidget* to);

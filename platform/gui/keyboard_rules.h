#pragma once
// The keyboard as in every desktop program, in every window of the program:
// - Enter presses the focused button: a push or tool button that has the focus takes Enter
//   itself, whatever button the window holds as its default. Enter in a box is left to the box's
//   window: its own key rule, else its default button.
// - A frame's access key goes to the frame's first box that takes the focus (its chosen option
//   among option buttons), also when the box last used in it has since been disabled.
class QKeyEvent;

namespace platform {

// Enter or Return typed without Shift, Ctrl or Alt (the keypad's Enter counts).
bool isPlainEnter(const QKeyEvent& key);

// Installs the rules above for every window; call once the application exists.
void useDesktopKeyboardRules();

}  // namespace platform

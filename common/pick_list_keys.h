#pragma once
// The keyboard in a pick list does what the mouse does: moving the current entry with the arrows,
// Home, End, Page Up and Down or a typed letter picks that entry as a click would (without moving
// the focus out of the list, so that the user can go on moving), and Enter in the list is the
// dialog's OK, as a double click is.
#include <functional>

class QAbstractItemView;

// picked runs after a key moved the list's current entry; enter, when given, runs on Enter (the
// key is then the list's: the dialog's default button does not see it).
void installPickListKeys(QAbstractItemView* list, std::function<void()> picked, std::function<void()> enter = {});

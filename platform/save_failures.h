#pragma once
// Telling the user that a file could not be saved, once per user action.
//
// The message is "Cannot save <FILE>: <reason>" (FILE the file's name without its folder, reason
// the system's text), titled "Error", with an OK button only, through the interaction seam. One
// action is all the program does from a click, a key or a window closing until it next waits for
// the user: only its first failed save is told, so that an exit that fails to save three settings,
// or a profile save that fails for the profile and its lanes, shows one message.
#include <QString>

namespace platform {

void tellSaveFailure(const QString& file, const QString& reason);
// The text of that message, for a caller that hands it on to be told later.
QString saveFailureText(const QString& file, const QString& reason);

// Ends the current action: the next failure is told again. The program's event loop ends an action
// on its own each time it waits; tests and code that runs several actions in a row call this.
void endUserAction();

// Holds one action open across the event loops it runs of its own (a download waiting for its
// replies): until the outermost scope closes, failures after the first are not told.
class UserActionScope {
public:
  UserActionScope();
  ~UserActionScope();
  UserActionScope(const UserActionScope&) = delete;
  UserActionScope& operator=(const UserActionScope&) = delete;
};

}  // namespace platform

#pragma once
// Runs an action once for every call of a file operation it makes, with that one call failing,
// for each of the errors a user meets: a full disk, a failing disk and a pulled medium.
#include "platform/file_ops.h"

#include <functional>
#include <initializer_list>
#include <vector>

struct FileFault {
  platform::FileOp op;
  int error;           // ENOSPC, EIO or ENOMEDIUM
  const char* reason;  // the system's text the user is shown
  int nth;             // the failing call of op, from 1
};

// For each operation in ops and each error: a clean run of prepare() and action() counts the
// calls of the operation; then for each n up to that count prepare() runs, action() runs with the
// nth call failing, and check() looks at the outcome. A fresh user action starts before each run.
// Fails the test when the action makes no call of an operation at all (the sweep would check
// nothing).
void sweepFileFaults(std::initializer_list<platform::FileOp> ops, const std::function<void()>& prepare,
                     const std::function<void()>& action, const std::function<void(const FileFault&)>& check);

// The names of every file of the folder, hidden ones included (but for the saves' lock files and
// the done journals of records written in place): what a failed write must not leave.
QStringList allFilesIn(const QString& folder);

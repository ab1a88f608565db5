#pragma once
// Starting a companion program from a command line kept in the settings file.
#include <QString>

namespace platform {

// Starts the program of a command line ("program arg1 arg2", quotes group words) without waiting
// for it. The program is found like a data file (program folder, any letter case, Windows path
// forms); a name ending in ".exe" that names no file is tried without that ending, so settings
// written for Windows keep working. False when nothing could be started; error then says why.
bool startCommandLine(const QString& commandLine, QString* error = nullptr);

}  // namespace platform

#pragma once
// Text files shown whole in a window (the bill of lading conditions, the help desk notes). A file
// of any size must not freeze the program while it is read and laid out, so at most
// kShownTextLimit bytes of it are read; the user is told when there is more.
#include <QByteArray>
#include <QString>

namespace platform {

inline constexpr qint64 kShownTextLimit = 1024 * 1024;

// The file's bytes, or its first kShownTextLimit bytes cut after their last line break, with the
// message "<FILE> is larger than 1 MB: only its first 1 MB is shown." under the title given.
// False, with the system's reason in error, when the file cannot be read.
bool readShownText(const QString& file, const QString& title, QByteArray& text, QString* error = nullptr);

}  // namespace platform

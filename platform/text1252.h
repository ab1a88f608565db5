#pragma once
// Windows-1252 text: record and file texts stay 8-bit bytes and are converted only for display.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

QString fromWindows1252(QByteArrayView bytes);
// Characters with no Windows-1252 byte become "?".
QByteArray toWindows1252(QStringView text);

// A fixed-width record text: cut to width, or padded with blanks to it.
QByteArray padText(QByteArrayView text, int width, char pad = ' ');
// Blanks (and NULs) removed at both ends.
QByteArray trimText(QByteArrayView text);

}  // namespace platform

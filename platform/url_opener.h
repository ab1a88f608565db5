#pragma once
// Opening an address through a replaceable function: the programs hand addresses to the desktop;
// tests install their own opener to see what would have been opened.
#include <QString>
#include <functional>

namespace platform {

using UrlOpener = std::function<bool(const QString& url)>;

// Opens the address with the installed opener, or with the desktop's when none is installed;
// false when nothing could open it (nor without a desktop opener).
bool openAddress(const QString& url);
// Installs an opener; an empty function restores the desktop's handler.
void setUrlOpener(UrlOpener opener);
// The desktop's handler, which lives with the drawing part of platform/ and is installed by each
// program's start-up (platform/gui/desktop_handlers.h).
void setDesktopUrlOpener(UrlOpener opener);

}  // namespace platform

#pragma once
// Opening an address through a replaceable function: the programs hand addresses to the desktop;
// tests install their own opener to see what would have been opened.
#include <QString>
#include <functional>

namespace platform {

using UrlOpener = std::function<bool(const QString& url)>;

// Opens the address with the installed opener, or with openUrl when none is installed.
bool openAddress(const QString& url);
// Installs an opener; an empty function restores the desktop's handler.
void setUrlOpener(UrlOpener opener);

}  // namespace platform

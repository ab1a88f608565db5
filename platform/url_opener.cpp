#include "platform/url_opener.h"

namespace platform {
namespace {
UrlOpener& installedOpener() {
  static UrlOpener opener;
  return opener;
}
UrlOpener& desktopOpener() {
  static UrlOpener opener;
  return opener;
}
}  // namespace

bool openAddress(const QString& url) {
  if (installedOpener()) return installedOpener()(url);
  return desktopOpener() && desktopOpener()(url);
}

void setUrlOpener(UrlOpener opener) { installedOpener() = std::move(opener); }
void setDesktopUrlOpener(UrlOpener opener) { desktopOpener() = std::move(opener); }

}  // namespace platform

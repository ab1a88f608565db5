#include "platform/url_opener.h"

#include "platform/launch.h"

namespace platform {
namespace {
UrlOpener& installedOpener() {
  static UrlOpener opener;
  return opener;
}
}  // namespace

bool openAddress(const QString& url) {
  if (installedOpener()) return installedOpener()(url);
  return openUrl(url);
}

void setUrlOpener(UrlOpener opener) { installedOpener() = std::move(opener); }

}  // namespace platform

#include "platform/url_opener.h"

#include "platform/launch.h"
#include "platform/program_state.h"

namespace platform {
namespace {
void restoreDesktopOpener();
UrlOpener& installedOpener() {
  static UrlOpener opener = (registerStateReset(restoreDesktopOpener), UrlOpener());
  return opener;
}
void restoreDesktopOpener() { installedOpener() = nullptr; }
}  // namespace

bool openAddress(const QString& url) {
  if (installedOpener()) return installedOpener()(url);
  return openUrl(url);
}

void setUrlOpener(UrlOpener opener) { installedOpener() = std::move(opener); }

}  // namespace platform

/*
 * An address goes to the installed opener if there is one, and its answer is final; otherwise the
 * desktop's is tried. restoreDesktopOpener empties only the installed one.
 */
#include "platform/url_opener.h"

#include "platform/program_state.h"

namespace platform {
namespace {
// Declared ahead because installedOpener passes it on, while its body calls installedOpener.
void restoreDesktopOpener();
UrlOpener& installedOpener() {
  static ProgramState<UrlOpener> opener(restoreDesktopOpener);
  return opener.value();
}
void restoreDesktopOpener() { installedOpener() = nullptr; }
// Installed by the embedder with the boxes, not program state.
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

#include "webupdate/update_windows_link.h"

#include "platform/program_state.h"

namespace {

void unlinkUpdateWindows();

UpdateWindowsLink& link() {
  static UpdateWindowsLink linked = (platform::registerStateReset(unlinkUpdateWindows), UpdateWindowsLink());
  return linked;
}
void unlinkUpdateWindows() { link() = UpdateWindowsLink(); }

}  // namespace

void setUpdateWindowsLink(UpdateWindowsLink linked) { link() = std::move(linked); }

QWidget* updateWindowsOwner() { return link().owner ? link().owner() : nullptr; }

void clearStaleRatingResult() {
  if (link().clearResult) link().clearResult();
}

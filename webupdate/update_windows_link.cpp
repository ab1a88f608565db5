#include "webupdate/update_windows_link.h"

namespace {

UpdateWindowsLink& link() {
  static UpdateWindowsLink linked;
  return linked;
}

}  // namespace

void setUpdateWindowsLink(UpdateWindowsLink linked) { link() = std::move(linked); }

QWidget* updateWindowsOwner() { return link().owner ? link().owner() : nullptr; }

void clearStaleRatingResult() {
  if (link().clearResult) link().clearResult();
}

#include "webupdate/update_windows_link.h"

#include "platform/program_state.h"

namespace {

void unlinkUpdateWindows();

UpdateWindowsLink& link() {
  static platform::ProgramState<UpdateWindowsLink> linked(unlinkUpdateWindows);
  return linked.value();
}
void unlinkUpdateWindows() { link() = UpdateWindowsLink(); }

}  // namespace

void setUpdateWindowsLink(UpdateWindowsLink linked) { link() = std::move(linked); }

QWidget* updateWindowsOwner() { return link().owner ? link().owner() : nullptr; }

void clearStaleRatingResult() {
  if (link().clearResult) link().clearResult();
}

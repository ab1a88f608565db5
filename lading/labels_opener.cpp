#include "lading/labels_opener.h"

#include "platform/program_state.h"

namespace {

void unregisterOpener();

std::function<void()>& opener() {
  static platform::ProgramState<std::function<void()>> open(unregisterOpener);
  return open.value();
}

void unregisterOpener() { opener() = nullptr; }

}  // namespace

void registerMailLabelsOpener(std::function<void()> open) { opener() = std::move(open); }

void openMailLabels() {
  if (opener()) opener()();
}

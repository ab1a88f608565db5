/*
 * Holds one program-wide callback for the labels window: registering replaces the earlier one, and
 * opening passes it the owner or does nothing when none is set.
 */
#include "lading/labels_opener.h"

#include "platform/program_state.h"

namespace {

void unregisterOpener();

std::function<void(QWidget&)>& opener() {
  static platform::ProgramState<std::function<void(QWidget&)>> open(unregisterOpener);
  return open.value();
}

void unregisterOpener() { opener() = nullptr; }

}  // namespace

void registerMailLabelsOpener(std::function<void(QWidget& owner)> open) { opener() = std::move(open); }

void openMailLabels(QWidget& owner) {
  if (opener()) opener()(owner);
}

#include "lading/labels_opener.h"

namespace {

std::function<void()>& opener() {
  static std::function<void()> open;
  return open;
}

}  // namespace

void registerMailLabelsOpener(std::function<void()> open) { opener() = std::move(open); }

void openMailLabels() {
  if (opener()) opener()();
}

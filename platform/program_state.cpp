#include "platform/program_state.h"

#include <vector>

namespace platform {
namespace {

std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}

}  // namespace

void registerStateReset(void (*reset)()) {
  for (void (*known)() : resets())
    if (known == reset) return;
  resets().push_back(reset);
}

void resetProgramState() {
  // A reset may register another module whose state it touches; those run too.
  for (std::size_t i = 0; i < resets().size(); ++i) resets()[i]();
}

}  // namespace platform

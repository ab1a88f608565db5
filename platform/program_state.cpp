#include "platform/program_state.h"

#include <vector>

namespace platform {
namespace {

// A module's reset function, or the reset of one value and the value it resets.
struct Reset {
  void (*plain)() = nullptr;
  void (*ofValue)(void*) = nullptr;
  void* value = nullptr;
  bool operator==(const Reset&) const = default;
  void run() const { plain ? plain() : ofValue(value); }
};

std::vector<Reset>& resets() {
  static std::vector<Reset> list;
  return list;
}

void add(const Reset& reset) {
  for (const Reset& known : resets())
    if (known == reset) return;
  resets().push_back(reset);
}

}  // namespace

void registerStateReset(void (*reset)()) { add({reset, nullptr, nullptr}); }

void registerStateReset(void (*reset)(void*), void* owner) { add({nullptr, reset, owner}); }

void resetProgramState() {
  // A reset may register another module whose state it touches; those run too.
  for (std::size_t i = 0; i < resets().size(); ++i) resets()[i].run();
}

}  // namespace platform

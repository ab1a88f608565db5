#pragma once
// Program-wide module state has one owner: the module that keeps it. Each module registers, the
// first time its state is used, the one function that sets that state back to its start, so that
// tests reset all program state with one call. A module keeps its state in a function-local
// ProgramState, which registers the reset when it is first used:
//   static platform::ProgramState<State> s(resetThisModule);
//   return s.value();
// Without a reset function the value alone is the module's state, put back to its start value. The
// reset is private to the module unless the program itself needs it (a data update drops
// what was read from the files it replaces).
//
// The state of a module is everything a run leaves behind that a new run would not have: values
// and caches, windows made once and kept, links and sinks start-up registers, and what tests put
// in place of the program's own (a fixed clock, a printer, time-outs): a reset puts those back to
// the program's default. A reset writes nothing to disk and shows nothing.
//
// Not state, and left as they are:
// - counters that only grow (file versions, write counts, serial numbers of scratch files): caches
//   keep them beside what they hold, and a counter run back could make an old entry look current;
// - memos of a function of its arguments alone, and values kept for one check scope;
// - what belongs to an object still alive (a lock held, a web exchange in flight, a dialog shown
//   modally, which clears its own pointer when it goes);
// - what the embedder installs around the program: the interaction seam's handlers (the test
//   guard, the unattended answers) and the application's event filters.
#include <type_traits>
#include <utility>

namespace platform {

// Registers a module's reset; registering the same function again does nothing.
void registerStateReset(void (*reset)());

// Registers the reset of one value kept by a module (see ProgramState); registered once.
void registerStateReset(void (*reset)(void*), void* owner);

// A module's state, kept in a function-local static. Built the first time the module uses it, it
// registers its reset then: the module's own reset function where that does more than put the value
// back (or resets several values), else its own return to the start value.
template <typename T>
class ProgramState {
public:
  // The module's reset puts this value back to its start, with whatever else the module keeps.
  explicit ProgramState(void (*moduleReset)()) : value_() { registerStateReset(moduleReset); }
  ProgramState(void (*moduleReset)(), T start) : value_(std::move(start)) { registerStateReset(moduleReset); }
  // The value alone is the state: a reset puts it back to start.
  explicit ProgramState(T start = T())
    requires std::is_copy_assignable_v<T>
      : value_(start), start_(std::move(start)) {
    registerStateReset(&resetToStart, this);
  }
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  T& value() { return value_; }

private:
  static void resetToStart(void* self) {
    auto* state = static_cast<ProgramState*>(self);
    if constexpr (std::is_copy_assignable_v<T>) state->value_ = state->start_;
  }

  T value_;
  std::conditional_t<std::is_copy_assignable_v<T>, T, std::nullptr_t> start_{};
};

// Runs every registered reset (for tests): the program state as at program start.
void resetProgramState();

}  // namespace platform

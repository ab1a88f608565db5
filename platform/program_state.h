#pragma once
// Program-wide module state has one owner: the module that keeps it. Each module registers, the
// first time its state is used, the one function that sets that state back to its start, so that
// tests reset all program state with one call. A module keeps its state in a function-local
// static whose initialiser registers the reset:
//   static State s = (platform::registerStateReset(resetThisModuleForTests), State());
namespace platform {

// Registers a module's reset; registering the same function again does nothing.
void registerStateReset(void (*reset)());

// Runs every registered reset (for tests): the program state as at program start.
void resetProgramState();

}  // namespace platform

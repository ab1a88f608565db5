#pragma once
// Program-wide module state has one owner: the module that keeps it. Each module registers, the
// first time its state is used, the one function that sets that state back to its start, so that
// tests reset all program state with one call. A module keeps its state in a function-local
// static whose initialiser registers the reset:
//   static State s = (platform::registerStateReset(resetThisModule), State());
// The reset is private to the module unless the program itself needs it (a data update drops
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
namespace platform {

// Registers a module's reset; registering the same function again does nothing.
void registerStateReset(void (*reset)());

// Runs every registered reset (for tests): the program state as at program start.
void resetProgramState();

}  // namespace platform

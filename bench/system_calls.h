#pragma once
// The system calls of a piece of work, counted by tracing a forked copy of the benchmark process:
// the child runs the work while the parent stops it at each system call. The child is a copy, so
// it finds every kept file open and every cache as the parent left it.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

// One positioned read as the work made it: the descriptor is the same in the parent, which may
// read the same bytes again.
struct PositionedRead {
  int fd = -1;
  size_t count = 0;
  off_t offset = 0;
};

struct SystemCallCount {
  double all = -1;    // per run of the work; -1 when the trace failed
  double files = -1;  // those that touch the file system (open, stat, read, write, ...)
  double opens = -1;  // open and openat
  std::vector<PositionedRead> reads;  // every pread64 of the runs, in order, when asked for
};

// Runs work(i) for i from 0 to runs - 1 in a traced child and counts its system calls: all of them,
// or with marked, only those between countFrom() and countUntil() (so that the work can set up each
// run untraced by the count).
SystemCallCount countSystemCalls(const std::function<void(int)>& work, int runs, bool keepReads = false,
                                 bool marked = false);
// Marks in the work where the counted part begins and ends.
void countFrom();
void countUntil();

// The mean seconds of the reads made again on the parent's own descriptors, over count rounds.
double preadSeconds(const std::vector<PositionedRead>& reads, int count);

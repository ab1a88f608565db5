/*
 * Counts the system calls a piece of work makes and times a replay of its positioned reads. The
 * work runs in a forked child that stops itself until the parent has set the tracing options; the
 * parent then resumes it from one system call stop to the next and tallies the entries. The reads
 * collected that way can be handed to preadSeconds, which repeats them in the calling process.
 */
#include "bench/system_calls.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool touchesFiles(long number) {
  switch (number) {
    case SYS_open: case SYS_openat: case SYS_close: case SYS_read: case SYS_pread64: case SYS_lseek:
    case SYS_stat: case SYS_fstat: case SYS_lstat: case SYS_newfstatat: case SYS_statx: case SYS_access:
    case SYS_faccessat: case SYS_getdents64: case SYS_readlink: case SYS_readlinkat: case SYS_getcwd:
    case SYS_write: case SYS_pwrite64: case SYS_rename: case SYS_renameat: case SYS_renameat2: case SYS_unlink:
    case SYS_unlinkat: case SYS_fsync: case SYS_fdatasync:
      return true;
    default:
      return false;
  }
}

// The marks are calls no other code makes: getpriority with a "which" that does not exist.
constexpr long kCountFrom = 0x4b4f4c;
constexpr long kCountUntil = 0x4b4f4d;

}  // namespace

void countFrom() { ::syscall(SYS_getpriority, kCountFrom, 0); }
void countUntil() { ::syscall(SYS_getpriority, kCountUntil, 0); }

SystemCallCount countSystemCalls(const std::function<void(int)>& work, int runs, bool keepReads, bool marked) {
  // Memory the work changes is changed only in the child, so caches must be warmed before this
  // call to be warm in the count.
  const pid_t child = ::fork();
  if (child == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    for (int i = 0; i < runs; ++i) work(i);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return {};
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  SystemCallCount count;
  long all = 0, files = 0, opens = 0;
  bool entering = true;
  bool counting = !marked;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0 || ::waitpid(child, &status, 0) != child) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    // Only system call stops carry the 0x80 bit; other stops must not flip entering, or entries
    // and exits would swap.
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    if (entering) {
      struct user_regs_struct regs;
      ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
      const long number = long(regs.orig_rax);
      if (number == SYS_getpriority && (long(regs.rdi) == kCountFrom || long(regs.rdi) == kCountUntil)) {
        // A mark is not counted itself, and its exit stop still follows, so entering has to flip
        // here too.
        counting = long(regs.rdi) == kCountFrom;
        entering = !entering;
        continue;
      }
      if (!counting) {
        entering = !entering;
        continue;
      }
      ++all;
      if (touchesFiles(number)) ++files;
      if (number == SYS_open || number == SYS_openat) ++opens;
      // The descriptor numbers are the child's: they fit the caller only for files already open
      // before the fork.
      if (keepReads && number == SYS_pread64)
        count.reads.push_back({int(regs.rdi), size_t(regs.rdx), off_t(regs.r10)});
    }
    entering = !entering;
  }
  // Unmarked, 501 entries over 50 runs give (501 - 1) / 50 = 10 per run.
  count.all = double(marked ? all : all - 1) / runs;  // less the final exit
  count.files = double(files) / runs;
  count.opens = double(opens) / runs;
  return count;
}

// The result is the mean for one pass over all the reads, not for one read.
double preadSeconds(const std::vector<PositionedRead>& reads, int count) {
  static char buffer[256 * 1024];
  const auto readAll = [&reads] {
    for (const PositionedRead& read : reads)
      benchmark::DoNotOptimize(::pread(read.fd, buffer, std::min(read.count, sizeof buffer), read.offset));
  };
  for (int i = 0; i < count / 10 + 1; ++i) readAll();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) readAll();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / count;
}

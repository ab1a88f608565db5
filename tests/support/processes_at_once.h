#pragma once
// Several programs working on one folder at the same time, played by processes forked from the
// test: each runs work(its index) and ends; true when every one of them answered true.
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

inline bool runInProcessesAtOnce(int count, const std::function<bool(int)>& work) {
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    // The child leaves without the test's own clean-up: it shares the parent's state.
    if (child == 0) ::_exit(work(i) ? 0 : 1);
    children.push_back(child);
  }
  bool all = true;
  for (const pid_t child : children) {
    int status = 0;
    all = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
  }
  return all;
}

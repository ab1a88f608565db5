#pragma once
// Files settle in a fifth of a second for the life of one of these, not in two seconds: the rule of
// what a settled file's stamp guarantees is the same (the wait stays far above the file systems'
// timestamp steps), and a test of a settled file waits letFilesSettle() instead of two seconds.
#include "platform/settle_time.h"

#include <chrono>
#include <thread>

class ShortSettleTime {
public:
  ShortSettleTime() { platform::setSettleTimeForTests(200); }
  ~ShortSettleTime() { platform::setSettleTimeForTests(-1); }
  ShortSettleTime(const ShortSettleTime&) = delete;
  ShortSettleTime& operator=(const ShortSettleTime&) = delete;
  // Long enough for the files written before it to count as settled.
  static void letFilesSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }
};

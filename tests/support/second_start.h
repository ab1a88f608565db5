#pragma once
// A second start of a program while its first copy's window is minimized: the second copy asks
// from another thread, as another process would, while this one runs its event loop and answers.
#include "platform/gui/single_instance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <thread>

struct SecondStart {
  bool secondRanAlone = true;  // the second copy took the lock: no first copy was found
  bool restored = false;       // the first copy's window came back from the task bar
};

inline SecondStart startSecondCopyOverMinimized(QWidget& window, const QString& program, const QString& folder) {
  window.showMinimized();
  QCoreApplication::processEvents();
  SecondStart result;
  std::atomic<bool> done = false;
  std::thread second([&] {
    platform::SingleInstance copy(program, folder);
    result.secondRanAlone = copy.acquire();
    done = true;
  });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done && !window.isMinimized()) loop.quit();
  });
  poll.start(20);
  QTimer::singleShot(15000, &loop, &QEventLoop::quit);
  loop.exec();
  second.join();
  result.restored = !window.isMinimized() && window.isVisible();
  return result;
}

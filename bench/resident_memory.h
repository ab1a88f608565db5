#pragma once
// The benchmark process's resident memory, from the kernel's own account of it.
#include <QByteArray>
#include <QFile>
#include <QString>

// A memory line of the process's status ("VmRSS:", "VmHWM:"), in megabytes; -1 when unreadable.
inline double statusMegabytes(const QByteArray& key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

inline double residentMegabytes() { return statusMegabytes("VmRSS:"); }

// The most the process has held resident since it started.
inline double peakResidentMegabytes() { return statusMegabytes("VmHWM:"); }

/*
 * Sweeps injected file errors over an action, and lists what a folder holds afterwards so that
 * leftovers show. A sweep first measures how often the action makes a call, then replays it with a
 * single call failing each time. Both parts rest on prepare() bringing back the same starting
 * state, since the count from the clean run decides which calls the later runs fail.
 */
#include "tests/support/file_fault_sweep.h"

#include "platform/record_journal.h"
#include "platform/save_failures.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

const char* opName(platform::FileOp op) {
  switch (op) {
    case platform::FileOp::Open: return "open";
    case platform::FileOp::Write: return "write";
    case platform::FileOp::Sync: return "fsync";
    case platform::FileOp::Close: return "close";
    case platform::FileOp::Rename: return "rename";
    case platform::FileOp::Remove: return "remove";
    case platform::FileOp::Copy: return "copy";
    case platform::FileOp::MakeFolder: return "make folder";
    case platform::FileOp::Read: return "read";
  }
  return "?";
}

}  // namespace

void sweepFileFaults(std::initializer_list<platform::FileOp> ops, const std::function<void()>& prepare,
                     const std::function<void()>& action, const std::function<void(const FileFault&)>& check) {
  struct Error {
    int code;
    const char* reason;
  };
  const Error errors[] = {{ENOSPC, "No space left on device"}, {EIO, "Input/output error"}, {ENOMEDIUM, "No medium found"}};
  for (const platform::FileOp op : ops) {
    prepare();
    platform::clearFileFaults();
    action();
    const int calls = platform::fileOpCount(op);
    // An EXPECT, not an ASSERT: with a count of 0 the loops below run no pass and the sweep goes
    // on to the next operation.
    EXPECT_GT(calls, 0) << "the action makes no " << opName(op) << " call";
    for (const Error& error : errors) {
      for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << opName(op) << " call " << n << " of " << calls << " fails: " << error.reason);
        prepare();
        platform::clearFileFaults();
        platform::endUserAction();
        // Armed after prepare(), so that the preparation's own file calls cannot use up the fault.
        platform::failFileOp(op, n, error.code);
        action();
        // Disarmed before check(), whose own file calls must not meet the fault if the action
        // ended before reaching call n.
        platform::clearFileFaults();
        check({op, error.code, error.reason, n});
      }
    }
  }
}

QStringList allFilesIn(const QString& folder) {
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  // The empty lock files of the saves stay for good by design: a lock file removed while another
  // program waits on it would let two writers in at once.
  files.removeIf([](const QString& name) { return name.startsWith('.') && name.endsWith(QLatin1String(".lock")); });
  // So do the journals of the records written in place, once done; a pending one is listed.
  files.removeIf([&folder](const QString& name) {
    if (!name.startsWith('.') || !name.endsWith(QLatin1String(".journal"))) return false;
    // Strips the leading dot and the ending: ".KOLT.INI.journal" has 17 characters, so 17 - 1 - 8
    // = 8 are kept from index 1, "KOLT.INI".
    const QString file = name.mid(1, name.size() - 1 - int(qstrlen(".journal")));
    return !platform::hasPendingJournal(QDir(folder).filePath(file));
  });
  return files;
}

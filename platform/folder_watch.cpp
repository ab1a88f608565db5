#include "platform/folder_watch.h"

#include "platform/program_state.h"

#include <QByteArray>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>

namespace {

// Successful changes of this process's working folder. A process's working folder changes only
// when the process itself changes it, so a look need not ask the system which folder is current
// while this count stands still.
std::atomic<quint64> folderMoves{0};

int countedMove(long result) {
  if (result == 0) folderMoves.fetch_add(1, std::memory_order_acq_rel);
  return int(result);
}

}  // namespace

// Every change of folder in the program passes through these two, whoever calls them (Qt's
// QDir::setCurrent among them): defined in the program, they take the place of the C library's
// own. The system call is made directly, as the library makes it.
extern "C" int chdir(const char* path) noexcept { return countedMove(::syscall(SYS_chdir, path)); }
extern "C" int fchdir(int fd) noexcept { return countedMove(::syscall(SYS_fchdir, fd)); }

namespace platform {

namespace {

// File systems whose changes all pass through this machine's kernel, so that its reports are
// complete. A network share can be changed by another machine without a report here.
bool reportsEveryChange(const struct statfs& fs) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlay
    case 0x4D44UL:      // FAT
    case 0x2011BAB0UL:  // exFAT
      return true;
    default:
      return false;
  }
}

// What changes the folder's entries (a file written, created, removed, renamed over, its times or
// mode set) or the folder itself.
constexpr uint32_t kFolderEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// What changes a kept file through any of its names.
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

struct Watch {
  std::mutex mutex;
  bool allowed = true;
  bool unavailable = false;  // no watch can be made in this process
  int events = -1;           // the kernel's change reports
  int mounts = -1;           // the mount table, which reports when anything is mounted or unmounted
  int folderWatch = -1;      // the working folder's watch, -1 when it is not watched
  dev_t device = 0;          // the working folder the watch is on
  ino_t inode = 0;
  bool known = false;  // device and inode name the folder last looked at (watched or not)
  quint64 movesSeen = 0;  // folderMoves when the folder was last identified
  quint64 changes = 1;
  quint64 lookedIn = 0;  // the scope that last looked

  void readMountTable() {
    // A report of the mount table stays raised until the table is read again from its start.
    char buffer[4096];
    if (::lseek(mounts, 0, SEEK_SET) < 0) return;
    while (true) {
      const ssize_t got = ::read(mounts, buffer, sizeof buffer);
      if (got > 0 || (got < 0 && errno == EINTR)) continue;
      break;
    }
  }

  bool open() {
    if (events >= 0) return true;
    if (unavailable) return false;
    events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    mounts = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (events < 0 || mounts < 0) {
      if (events >= 0) ::close(events);
      if (mounts >= 0) ::close(mounts);
      events = mounts = -1;
      unavailable = true;
      return false;
    }
    readMountTable();
    return true;
  }

  void unwatchFolder() {
    if (folderWatch >= 0) ::inotify_rm_watch(events, folderWatch);
    folderWatch = -1;
  }

  // Watches the working folder found at st, when its file system reports every change.
  void watchFolder(const struct stat& st) {
    unwatchFolder();
    device = st.st_dev;
    inode = st.st_ino;
    known = true;
    struct statfs fs;
    if (!open() || ::statfs(".", &fs) != 0 || !reportsEveryChange(fs)) return;
    folderWatch = ::inotify_add_watch(events, ".", kFolderEvents);
  }

  // Reads every report waiting; any report counts as a change. A lost folder watch (the folder
  // removed, its file system unmounted) leaves the folder unwatched until it is looked at anew.
  void readReports() {
    alignas(inotify_event) char buffer[8192];
    while (true) {
      const ssize_t got = ::read(events, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return;
      ++changes;
      for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->wd == folderWatch && (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT))) {
          unwatchFolder();
          known = false;
        }
        at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
      }
    }
  }

  quint64 look(quint64 scope) {
    if (!allowed) return 0;
    if (scope == lookedIn) return folderWatch >= 0 ? changes : 0;
    lookedIn = scope;
    // The folder is identified again only after this process changed folder (or lost its watch):
    // the folder's own removal or renaming is reported by its watch.
    const quint64 moves = folderMoves.load(std::memory_order_acquire);
    if (!known || moves != movesSeen) {
      movesSeen = moves;  // taken before the look: a move after it is seen by the next one
      struct stat st;
      if (::stat(".", &st) != 0) {
        unwatchFolder();
        known = false;
        return 0;
      }
      if (!known || st.st_dev != device || st.st_ino != inode) {
        // Another folder (or the first look): files confirmed before belong to the count before.
        ++changes;
        watchFolder(st);
        if (folderWatch >= 0) readReports();
        return folderWatch >= 0 ? changes : 0;
      }
    }
    if (folderWatch < 0) return 0;
    struct pollfd fds[2] = {{events, POLLIN, 0}, {mounts, POLLPRI, 0}};
    int ready;
    do ready = ::poll(fds, 2, 0);
    while (ready < 0 && errno == EINTR);
    if (ready < 0) {
      unwatchFolder();
      known = false;
      return 0;
    }
    if (fds[1].revents & (POLLPRI | POLLERR)) {
      // Something mounted over a name in the folder would not be reported as a change to it.
      ++changes;
      readMountTable();
    }
    if (fds[0].revents & POLLIN) readReports();
    return folderWatch >= 0 ? changes : 0;
  }
};

// A new run watches the folder afresh, as tests may have turned the watch off.
void watchAgain() { allowFolderWatch(true); }

Watch& theWatch() {
  static Watch watch = (registerStateReset(watchAgain), Watch());
  return watch;
}

}  // namespace

quint64 workingFolderChanges(quint64 scope) {
  Watch& watch = theWatch();
  std::lock_guard lock(watch.mutex);
  return watch.look(scope);
}

bool isWatchedFolder(const QByteArray& nativeFolder) {
  Watch& watch = theWatch();
  std::lock_guard lock(watch.mutex);
  if (!watch.allowed || watch.folderWatch < 0 || !watch.known) return false;
  struct stat st;
  return ::stat(nativeFolder.constData(), &st) == 0 && st.st_dev == watch.device && st.st_ino == watch.inode;
}

bool watchKeptFile(int fd) {
  Watch& watch = theWatch();
  std::lock_guard lock(watch.mutex);
  if (!watch.allowed || watch.folderWatch < 0) return false;
  // The open file itself, not its name, which may already name another file.
  const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
  return ::inotify_add_watch(watch.events, path.constData(), kFileEvents) >= 0;
}

void allowFolderWatch(bool allowed) {
  Watch& watch = theWatch();
  std::lock_guard lock(watch.mutex);
  watch.allowed = allowed;
  watch.unwatchFolder();
  watch.known = false;
  watch.lookedIn = 0;
  ++watch.changes;
}

}  // namespace platform

#include "platform/working_folder.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace platform {
namespace {

struct WorkingFolder {
  quint64 moves = 0;
  bool known = false;  // device and inode name the folder seen last
  quint64 device = 0;
  quint64 inode = 0;
};

// Not reset with the program state: the count only ever grows, and a reset must not make a folder
// seen before pass for the current one.
WorkingFolder& workingFolder() {
  static WorkingFolder folder;
  return folder;
}

}  // namespace

bool setWorkingFolder(const QString& folder) {
  if (!QDir::setCurrent(folder)) return false;
  WorkingFolder& current = workingFolder();
  ++current.moves;
  current.known = false;
  return true;
}

quint64 workingFolderMoves() { return workingFolder().moves; }

quint64 checkWorkingFolder() {
  struct stat st;
  const bool exists = ::stat(".", &st) == 0;
  return checkWorkingFolder(exists, exists ? quint64(st.st_dev) : 0, exists ? quint64(st.st_ino) : 0);
}

quint64 checkWorkingFolder(bool exists, quint64 device, quint64 inode) {
  WorkingFolder& current = workingFolder();
  if (!exists) {
    // No folder to name: whatever is found next is taken as another one.
    if (current.known) ++current.moves;
    current.known = false;
    return current.moves;
  }
  if (current.known && (device != current.device || inode != current.inode)) ++current.moves;
  current.known = true;
  current.device = device;
  current.inode = inode;
  return current.moves;
}

}  // namespace platform

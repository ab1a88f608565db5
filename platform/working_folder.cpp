#include "platform/working_folder.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace platform {
namespace {

struct WorkingFolder {
  quint64 moves = 0;
  bool known = false;  // device and inode name the folder seen last
  dev_t device = 0;
  ino_t inode = 0;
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
  WorkingFolder& current = workingFolder();
  struct stat st;
  if (::stat(".", &st) != 0) {
    // No folder to name: whatever is found next is taken as another one.
    if (current.known) ++current.moves;
    current.known = false;
    return current.moves;
  }
  if (current.known && (st.st_dev != current.device || st.st_ino != current.inode)) ++current.moves;
  current.known = true;
  current.device = st.st_dev;
  current.inode = st.st_ino;
  return current.moves;
}

}  // namespace platform

/*
 * Carries out the update's file operations on disk through the platform helpers, unless a
 * substitute object has been set to receive them.
 */
#include "webupdate/update_file_ops.h"

#include "platform/file_replace.h"
#include "platform/files.h"

#include <QDir>

namespace {

class RealFileOps : public UpdateFileOps {
public:
  // False also when the folder already exists or its parent is missing.
  bool makeFolder(const QString& path) override { return QDir().mkdir(path); }
  bool copy(const QString& source, const QString& target) override { return platform::copyFileAtomically(source, target); }
  bool rename(const QString& source, const QString& target) override { return platform::renameOver(source, target); }
  bool remove(const QString& path) override { return platform::removeFile(path); }
  bool write(const QString& path, const QByteArray& content) override {
    return platform::writeFileAtomically(path, content);
  }
};

// Returned by reference so that the setter and the lookup share one pointer.
UpdateFileOps*& replacement() {
  static UpdateFileOps* ops = nullptr;
  return ops;
}

}  // namespace

UpdateFileOps& realUpdateFileOps() {
  static RealFileOps real;
  return real;
}

UpdateFileOps& updateFileOps() { return replacement() ? *replacement() : realUpdateFileOps(); }

// Not owned: ops must outlive its use here; null brings the real operations back.
void setUpdateFileOpsForTests(UpdateFileOps* ops) { replacement() = ops; }

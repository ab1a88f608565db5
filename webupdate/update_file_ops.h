#pragma once
// The file operations of the data update installer behind one small interface, so that tests can
// make any one of them fail and check that no data file is ever lost or half written.
#include <QByteArray>
#include <QString>

class UpdateFileOps {
public:
  virtual ~UpdateFileOps() = default;
  // Creates a folder (its parent exists).
  virtual bool makeFolder(const QString& path) = 0;
  // Copies source over target; target is the old or the whole new file, never part of one.
  virtual bool copy(const QString& source, const QString& target) = 0;
  // Renames source over target in one step.
  virtual bool rename(const QString& source, const QString& target) = 0;
  // Deletes a file; true when none of that name remains.
  virtual bool remove(const QString& path) = 0;
  // Writes a whole file through a temporary file and a rename.
  virtual bool write(const QString& path, const QByteArray& content) = 0;
};

// The operations the installer uses: the real ones unless a test put its own in place.
UpdateFileOps& updateFileOps();
// The real operations, whatever is in place.
UpdateFileOps& realUpdateFileOps();
// For tests: the operations to use instead (not owned); null restores the real ones.
void setUpdateFileOpsForTests(UpdateFileOps* ops);

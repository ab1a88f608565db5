#pragma once
// The ways a save can find the file it rewrites unreadable or taken, played for one test step: a
// disk that fails every read (through the file-operations seam), a file the user may not read
// (mode 000), and another program saving it (holding its lock). Each is undone when it goes.
#include <QList>
#include <QString>

class UnreadableFile {
public:
  enum class Cause { FailingReads, NoReadPermission, AnotherProgramSaving };

  // The causes this process can play: mode 000 keeps nothing from root.
  static QList<Cause> causes();
  static const char* describe(Cause cause);
  // What the user is told after "Cannot save <FILE>: ".
  static QString reason(Cause cause);

  UnreadableFile(Cause cause, const QString& path);
  ~UnreadableFile();
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
  Cause cause_;
  QString path_;
  int lockFd_ = -1;
};

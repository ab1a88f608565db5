#pragma once
// One copy of a program per user and program folder: a lock file plus a local socket. A second
// copy asks the first to raise and activate its window and then ends. A first copy that is still
// starting (not yet in its event loop) answers that it is, and the second copy asks again for up
// to 5 seconds, so that two copies started together still bring the survivor forward.
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT
public:
  // programName tells the two programs apart ("Tarvex", "Ladvex"); the folder is the program folder.
  SingleInstance(const QString& programName, const QString& programFolder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this is the only copy (it then listens for later copies); false when another copy
  // runs, which has then been asked to come to the front (this waits while it is still starting).
  bool acquire();
  // The lock file of this program and folder.
  const QString& lockFilePath() const { return lockPath_; }

signals:
  // A later copy asked this one to raise and activate its window.
  void activationRequested();

private:
  void answerRequest(QLocalSocket& socket);

  QString key_;
  QString lockPath_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform

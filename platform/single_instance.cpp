#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace platform {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

QString userName() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  if (user.isEmpty()) user = QStringLiteral("user");
  // Only characters that are safe in a file and socket name.
  QString safe;
  for (QChar c : user) safe += (c.isLetterOrNumber() || c == '_' || c == '-') ? c : QChar('_');
  return safe.left(32);
}

QString folderHash(const QString& folder) {
  QString path = QDir(folder).canonicalPath();
  if (path.isEmpty()) path = QDir(folder).absolutePath();
  return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Asks the copy that holds the lock to come to the front. It may still be starting and not yet
// listening, so a refused connection is retried for a moment.
void askFirstCopy(const QString& key) {
  QDeadlineTimer deadline(2000);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(key);
    if (socket.waitForConnected(500)) {
      socket.write(kActivate);
      socket.waitForBytesWritten(500);
      socket.disconnectFromServer();
      if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(200);
      return;
    }
    QThread::msleep(50);
  }
}

}  // namespace

SingleInstance::SingleInstance(const QString& programName, const QString& programFolder, QObject* parent)
    : QObject(parent) {
  QString name;
  for (QChar c : programName) name += c.isLetterOrNumber() ? c : QChar('_');
  key_ = QStringLiteral("kolt-%1-%2-%3").arg(name.left(32), userName(), folderHash(programFolder));
  lockPath_ = QDir(QDir::tempPath()).filePath(key_ + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

bool SingleInstance::acquire() {
  if (lock_ && lock_->isLocked()) return true;
  lock_ = std::make_unique<QLockFile>(lockPath_);
  // A lock left by a copy that crashed is recognised by its dead process and taken over; a live
  // copy's lock never goes stale by age.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    askFirstCopy(key_);
    return false;
  }

  // A socket file left by a crashed copy would block listening.
  QLocalServer::removeServer(key_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      auto check = [this, socket] {
        if (socket->property("kolt_done").toBool()) return;
        socket->setProperty("kolt_buffer", socket->property("kolt_buffer").toByteArray() + socket->readAll());
        if (socket->property("kolt_buffer").toByteArray().contains(kActivate.trimmed())) {
          socket->setProperty("kolt_done", true);
          emit activationRequested();
        }
      };
      connect(socket, &QLocalSocket::readyRead, this, check);
      connect(socket, &QLocalSocket::disconnected, this, [socket, check] {
        check();
        socket->deleteLater();
      });
      check();
    }
  });
  server_->listen(key_);
  return true;
}

}  // namespace platform

#include "platform/gui/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace platform {
namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
// The first copy's answers: the request was handed to its window, or it is still starting (it has
// not reached its event loop, so its window may not even exist) and the request should come again.
const QByteArray kDone = QByteArrayLiteral("ok\n");
const QByteArray kStarting = QByteArrayLiteral("starting\n");

// How long a later copy keeps asking a first copy that is still starting.
constexpr int kAskForMs = 5000;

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

// Asks the copy that holds the lock to come to the front. It may still be starting: not yet
// listening (the connection is refused) or not yet in its event loop (it answers "starting"); the
// request is then made again until the first copy takes it or the time is up.
void askFirstCopy(const QString& key) {
  QDeadlineTimer deadline(kAskForMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(key);
    if (socket.waitForConnected(int(qMin<qint64>(500, deadline.remainingTime())))) {
      socket.write(kActivate);
      socket.waitForBytesWritten(int(qMin<qint64>(500, deadline.remainingTime())));
      QByteArray answer;
      while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) break;
        answer += socket.readAll();
      }
      answer += socket.readAll();
      socket.abort();
      if (answer.startsWith(kDone)) return;
    }
    QThread::msleep(100);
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
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answerRequest(*socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      answerRequest(*socket);
    }
  });
  server_->listen(key_);
  return true;
}

void SingleInstance::answerRequest(QLocalSocket& socket) {
  QByteArray request = socket.property("kolt_request").toByteArray() + socket.readAll();
  if (!request.contains('\n')) {
    socket.setProperty("kolt_request", request);
    return;
  }
  socket.setProperty("kolt_request", QByteArray());
  if (!request.startsWith(kActivate)) {
    socket.disconnectFromServer();
    return;
  }
  // Before the program's event loop runs it is still starting: its window may not be there to come
  // forward, so the later copy is asked to come again.
  const bool started = QThread::currentThread()->loopLevel() > 0;
  socket.write(started ? kDone : kStarting);
  socket.flush();
  socket.disconnectFromServer();
  if (started) emit activationRequested();
}

}  // namespace platform

#pragma once
// Another user of the same machine, for tests that run as root: work runs in a child process under
// that user's ids, groups and umask, and hands back whether it succeeded and what it said. Without
// root there is no other user to be; the callers skip.
#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

struct OtherUser {
  uid_t uid;
  gid_t gid;                  // the user's own primary group
  std::vector<gid_t> groups;  // supplementary groups
  mode_t umask = 022;
};

inline bool canBeOtherUsers() { return ::geteuid() == 0; }

// Runs work as the user in a child process; true when it answered true. said receives the text
// work put in its argument (an error, a message shown).
inline bool runAs(const OtherUser& user, const std::function<bool(QString&)>& work, QString* said = nullptr) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    QString text;
    const bool ok = ::setgroups(user.groups.size(), user.groups.data()) == 0 && ::setgid(user.gid) == 0 &&
                    ::setuid(user.uid) == 0 && (::umask(user.umask), work(text));
    const QByteArray bytes = text.toUtf8();
    if (::write(pipeFds[1], bytes.constData(), size_t(bytes.size())) < 0) ::_exit(2);
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipeFds[1]);
  QByteArray bytes;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (said) *said = QString::fromUtf8(bytes);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two members of one group, each with a primary group of their own, and the group; the folder at
// path becomes root:group 0770 without the set-group-id bit, and each file in it group-writable.
struct GroupDesks {
  static constexpr gid_t kGroup = 47001;
  OtherUser a{47101, 47101, {kGroup}};
  OtherUser b{47102, 47102, {kGroup}};

  explicit GroupDesks(const QString& folder, mode_t mask = 022) {
    a.umask = b.umask = mask;
    const QByteArray path = folder.toLocal8Bit();
    if (::chown(path.constData(), 0, kGroup) != 0 || ::chmod(path.constData(), 0770) != 0) ok = false;
  }
  // Gives a file of the folder to the group, 0660 (as the administrator shares it).
  bool share(const QString& file) const {
    const QByteArray path = file.toLocal8Bit();
    return ::chown(path.constData(), 0, kGroup) == 0 && ::chmod(path.constData(), 0660) == 0;
  }
  bool ok = true;
};

// Owner, group and permission bits of a file (of a link itself, not what it points to).
struct FileOwnership {
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t bits = 0;
  bool operator==(const FileOwnership&) const = default;
};

inline FileOwnership ownershipOf(const QString& path) {
  struct stat st = {};
  ::lstat(path.toLocal8Bit().constData(), &st);
  return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

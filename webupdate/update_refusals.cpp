#include "webupdate/update_refusals.h"

#include "platform/files.h"

#include <QFileInfo>
#include <QList>

namespace {

// The first bytes of an executable of the system the programs run on.
bool isExecutableImage(const QByteArray& head) { return head.startsWith("\x7F" "ELF"); }

// Names of the installation's own files: the settings, the version list, the update's record.
bool isOwnFile(const QByteArray& lower) {
  return lower == "kolt.ini" || lower == "file_versions.txt" || lower == ".update.jnl";
}

// A program or library by its name: the rater's two programs under any extension, the suite's
// own libraries, and the kinds of name programs and shared libraries go by.
bool isProgramName(const QByteArray& lower) {
  const QByteArray stem = lower.left(lower.indexOf('.') < 0 ? lower.size() : lower.indexOf('.'));
  if (stem == "tarvex" || stem == "ladvex") return true;
  for (const char* suffix : {".exe", ".dll", ".so", ".dylib"})
    if (lower.endsWith(suffix)) return true;
  // "libQt6Core.so.6.4.2"
  if (lower.contains(".so.")) return true;
  static const QList<QByteArray> libraries = QByteArray(KOLT_SUITE_LIBRARIES).toLower().split(',');
  if (lower.startsWith("lib") && lower.endsWith(".a")) return libraries.contains(lower.mid(3, lower.size() - 5));
  return false;
}

}  // namespace

QString refusedUpdateName(const QByteArray& name) {
  const QByteArray lower = name.trimmed().toLower();
  if (isOwnFile(lower)) return QStringLiteral("is this installation's own file and is never replaced by an update");
  if (isProgramName(lower)) return QStringLiteral("is one of the rater's programs and is never replaced by an update");
  return {};
}

QString installedProgramProblem(const QString& path) {
  const QFileInfo info(path);
  const QFile::Permissions run = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  QByteArray head;
  if ((info.permissions() & run) || (platform::readFileStart(path, 4, head) && isExecutableImage(head)))
    return QStringLiteral("is a program (it can be run) and is never replaced by an update");
  return {};
}

QString downloadedProgramProblem(const QByteArray& head) {
  if (isExecutableImage(head)) return QStringLiteral("as downloaded is a program, which an update never installs");
  return {};
}

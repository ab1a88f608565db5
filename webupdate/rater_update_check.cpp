#include "webupdate/rater_update_check.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <algorithm>

namespace {

// A reply names a file and its version per pair: a few thousand pairs at the very most.
constexpr qint64 kCheckReplyBound = 256 * 1024;
constexpr qsizetype kLongestFileName = 255;
constexpr qsizetype kLongestVersion = 255;

struct PendingUpdates {
  int16_t count = 0;
  QList<QByteArray> names;
  QList<QByteArray> versions;
};

void resetRaterUpdateCheck();

PendingUpdates& pending() {
  static platform::ProgramState<PendingUpdates> p(resetRaterUpdateCheck);
  return p.value();
}

QString updateCode() { return platform::readSetting("Rating", "Rater Update Code", "NONE"); }

// The installed version of name: true with the version when a line names it; false without one.
// A line without a comma before the match makes the whole file unusable (ok false).
bool installedVersion(const QList<QByteArray>& lines, const QByteArray& name, QByteArray& version, bool& ok) {
  ok = true;
  for (const QByteArray& line : lines) {
    FileVersion entry;
    if (!splitFileVersionLine(line, entry)) {
      ok = false;
      return false;
    }
    if (entry.name == name) {
      version = entry.version;
      return true;
    }
  }
  return false;
}

}  // namespace

bool readFileVersionLines(QList<QByteArray>& lines) {
  QList<QByteArray> all;
  if (!platform::readLines(kFileVersionsName, all)) return false;
  lines.clear();
  // A trailing blank line left by an editor would otherwise read as a line without a comma and
  // fail every check and every installation.
  for (const QByteArray& line : all)
    if (!line.trimmed().isEmpty()) lines.append(line);
  return true;
}

bool splitFileVersionLine(const QByteArray& line, FileVersion& out) {
  const qsizetype comma = line.indexOf(',');
  if (comma < 0) return false;
  out.name = line.left(comma);
  out.version = line.mid(comma + 1);
  return true;
}

QByteArray fileVersionsText(const QList<FileVersion>& entries) {
  QByteArray text;
  for (const FileVersion& entry : entries) text += entry.name + ',' + entry.version + "\r\n";
  return text;
}

bool isPlainFileName(const QByteArray& name) {
  // A leading point would name a hidden file: the programs' own scratch and lock files.
  if (name.isEmpty() || name.size() > kLongestFileName || name.startsWith('.')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

bool isPlainVersion(const QByteArray& version) {
  if (version.isEmpty() || version.size() > kLongestVersion) return false;
  return std::none_of(version.begin(), version.end(), [](char c) { return c == ',' || uchar(c) < 0x20 || c == 0x7F; });
}

QString missingRaterUpdateSetting() { return missingUpdateSetting(QStringLiteral("Rater Update Code")); }

bool RaterUpdateConfigured() { return missingRaterUpdateSetting().isEmpty(); }

void PendingUpdateList(const QString& request, QList<QByteArray>& names, QList<QByteArray>& versions, int16_t& count) {
  PendingUpdates& p = pending();
  if (request == QLatin1String("SAVE")) {
    p.count = count;
    if (count > 0) {
      p.names = names;
      p.versions = versions;
    }
  } else if (request == QLatin1String("GET")) {
    count = p.count;
    names = p.names;
    versions = p.versions;
  }
}

int16_t CheckForRaterUpdates() {
  if (!RaterUpdateConfigured()) return -1;
  const QUrl url = serviceUrl(updateServerAddress(), "/raterupdate/raterupdate.asp", "RC", updateCode());
  const WebReply reply = webGet(url, updateRequestTimeoutMs(), kCheckReplyBound);
  // A web page is the server saying something went wrong, never a list of files.
  if (!reply.succeeded() || isWebPage(reply)) return -1;
  // Blanks and line ends around the reply and around each name and version are no part of them:
  // a version with a line break would never equal the installed one.
  const QByteArray text = trimReplyText(reply.body);
  QList<QByteArray> names;
  QList<QByteArray> versions;
  int16_t count = 0;
  if (text == "NONE") {
    PendingUpdateList("SAVE", names, versions, count);
    return 0;
  }
  QList<QByteArray> lines;
  if (!readFileVersionLines(lines)) return -1;

  // "name,version,name,version...", no comma after the last version.
  qsizetype at = 0;
  qsizetype offers = 0;
  for (;;) {
    const qsizetype nameEnd = text.indexOf(',', at);
    if (nameEnd < 0) return -1;
    const qsizetype versionEnd = text.indexOf(',', nameEnd + 1);
    const bool last = versionEnd < 0;
    const QByteArray name = trimReplyText(text.mid(at, nameEnd - at));
    const QByteArray version = trimReplyText(text.mid(nameEnd + 1, (last ? text.size() : versionEnd) - nameEnd - 1));
    // A name or version that could not stand in FILE_VERSIONS.TXT as one line makes the whole
    // reply malformed: an error page is never read as "no updates".
    if (!isPlainFileName(name) || !isPlainVersion(version)) return -1;
    QByteArray installed;
    bool usable = true;
    const bool known = installedVersion(lines, name, installed, usable);
    if (!usable) return -1;
    // A file with no line of its own is not installed here and is not offered.
    if (known && installed != version) {
      // More offers than FILE_VERSIONS.TXT has files is no list an update makes: it is refused.
      if (++offers > lines.size()) return -1;
      // A file offered again is fetched once, in the version first offered.
      if (!names.contains(name)) {
        if (!platform::incrementCount16(count)) return -1;
        names.append(name);
        versions.append(version);
      }
    }
    if (last) break;
    at = versionEnd + 1;
  }
  PendingUpdateList("SAVE", names, versions, count);
  return count;
}

namespace {
void resetRaterUpdateCheck() { pending() = PendingUpdates(); }
}  // namespace

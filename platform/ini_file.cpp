#include "platform/ini_file.h"

#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/kept_files.h"
#include "platform/program_state.h"
#include "platform/text1252.h"

#include <QFile>
#include <QHash>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The profile functions hand back at most 254 characters (a 255-byte buffer with its NUL).
constexpr qsizetype kMaxValueLength = 254;

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }

QString trimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

// The name of a section line "[name]", or a null string when the line is no section line.
QString sectionName(const QString& line) {
  const QString trimmed = trimBlanks(line);
  if (!trimmed.startsWith('[')) return {};
  qsizetype close = trimmed.indexOf(']');
  if (close < 0) close = trimmed.size();
  QString name = trimBlanks(trimmed.mid(1, close - 1));
  if (name.isNull()) name = QStringLiteral("");
  return name;
}

// Splits a key line into its key (trimmed) and raw value; false for lines that hold no key.
bool splitKeyLine(const QString& line, QString& key, QString& value) {
  const QString trimmed = trimBlanks(line);
  if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('[')) return false;
  const qsizetype eq = trimmed.indexOf('=');
  if (eq < 0) return false;
  key = trimBlanks(trimmed.left(eq));
  value = trimmed.mid(eq + 1);
  return !key.isEmpty();
}

bool sameName(const QString& a, const QString& b) {
  return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

QString valueText(const QString& raw) {
  QString value = trimBlanks(raw);
  // One pair of enclosing quotes is removed: the way to keep blanks at the ends of a value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.mid(1, value.size() - 2);
  }
  return value.left(kMaxValueLength);
}

struct Lookup {
  qsizetype sectionLine = -1;  // index of the first matching section line
  qsizetype sectionEnd = -1;   // index after the last line of that section
  qsizetype keyLine = -1;      // index of the first matching key line in it
  QString key;                 // the key as the file writes it
  QString rawValue;
};

Lookup find(const QList<QByteArray>& lines, const QString& section, const QString& key) {
  Lookup found;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArrayView bytes = lines[i];
    // A file saved by an editor that marks UTF-8 would otherwise lose its first section.
    if (i == 0 && bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    const QString line = fromWindows1252(bytes);
    const QString name = sectionName(line);
    if (!name.isNull()) {
      if (found.sectionLine >= 0) {
        found.sectionEnd = i;
        return found;
      }
      if (sameName(name, section)) found.sectionLine = i;
      continue;
    }
    if (found.sectionLine < 0 || found.keyLine >= 0) continue;
    QString lineKey;
    QString lineValue;
    if (splitKeyLine(line, lineKey, lineValue) && sameName(lineKey, key)) {
      found.keyLine = i;
      found.key = lineKey;
      found.rawValue = lineValue;
    }
  }
  if (found.sectionLine >= 0) found.sectionEnd = lines.size();
  return found;
}

inline bool sameText(QStringView a, QStringView b) {
  return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0);
}

// A copy that owns its characters, whatever the original points at.
QString ownCopy(const QString& text) { return QString(text.constData(), text.size()); }

// A copy that holds the text against change: shared when the text is reference-counted (a write
// to either side then copies first; isSharedWith of itself is true just then), its own characters
// when it is a literal or raw data, whose memory may be reused.
QString heldCopy(const QString& text) { return text.isSharedWith(text) ? text : ownCopy(text); }

// Whether a name is a held copy itself: the same characters, kept alive and unwritten by the copy.
inline bool sharesHeld(const QString& held, const QString& name) {
  return held.isSharedWith(name) && held.constData() == name.constData() && held.size() == name.size();
}

// Whether a held copy and a name are the same text: at once when the name shares the copy (the
// usual case, the program's one settings path), else by comparing them.
inline bool sameHeld(const QString& held, const QString& name) { return sharesHeld(held, name) || sameText(held, name); }

// The answers last given, in front of the hash of all answers: a rating asks the same handful of
// keys of one content again and again, and hashing two texts cost more than the rest of the
// look-up. They are searched in turn, by size first, and trusted only when both names equal the
// slot's copies in full; the copies own their characters, so that a string freed and made again at
// the same address with other text can never pass for the one asked before.
class RecentAnswers {
public:
  const std::optional<QString>* find(const QString& section, const QString& key) const {
    for (int i = 0; i < used_; ++i) {
      const Answer& answer = answers_[i];
      if (answer.key.size() == key.size() && answer.section.size() == section.size() && sameText(answer.key, key) &&
          sameText(answer.section, section))
        return &answer.value;
    }
    return nullptr;
  }

  const std::optional<QString>& add(const QString& section, const QString& key, const std::optional<QString>& value) {
    int at = next_;
    if (used_ < kAnswers) at = used_++;
    else next_ = (next_ + 1) % kAnswers;
    Answer& answer = answers_[at];
    answer.section = ownCopy(section);
    answer.key = ownCopy(key);
    answer.value = value;
    return answer.value;
  }

  void clear() {
    for (int i = 0; i < used_; ++i) answers_[i] = Answer{};
    used_ = 0;
    next_ = 0;
  }

private:
  static constexpr int kAnswers = 16;
  struct Answer {
    QString section;
    QString key;
    std::optional<QString> value;
  };
  Answer answers_[kAnswers];
  int used_ = 0;
  int next_ = 0;  // the slot a new answer takes once all are used
};

// A settings file as last read, with the answers given from it. The rating reads several keys
// of one unchanged file on every run; reading and decoding it for each key cost more than the
// rating itself. The content is trusted only while the file's stamp is unchanged and settled
// (see stampSettledBefore) and nothing has been written through this program since; otherwise it
// is read again, so a change made by anyone is seen by the next read.
struct ReadFile {
  QString askedAs;         // the name the last read was asked by (a held copy)
  QByteArray nativePath;   // the resolved path as the system calls take it
  quint64 checkedIn = 0;   // the kept-file check scope that last confirmed the stamp
  FileStamp stamp;
  qint64 readNs = 0;
  quint64 writes = 0;
  QByteArray content;
  QList<QByteArray> lines;
  // By section and key as asked, kept apart so that asking builds no joined text.
  QHash<std::pair<QString, QString>, std::optional<QString>> values;
  // Made with the first answer; dropped with values whenever the content changes.
  std::unique_ptr<RecentAnswers> recent;
  // Names the content the answers come from: new for every content and every entry.
  quint64 version = 0;
};

std::mutex& cacheMutex() {
  static std::mutex mutex;
  return mutex;
}

// Under the mutex.
quint64 lastVersion = 0;

void forgetAnswers(ReadFile& entry) {
  entry.values.clear();
  entry.recent.reset();
  entry.version = ++lastVersion;
}

// Moved on, under the mutex, by every look-up that does more than answer from content already
// checked in its scope (a stamp, a read, a file forgotten): while it stands still, every kept
// file, its content and the scope it was checked in are as they were.
std::atomic<quint64> cacheGeneration{0};

void forgetReadFiles();

// By resolved path; a handful of settings files at most, the last one used first.
std::vector<std::pair<QString, ReadFile>>& readFiles() {
  static std::vector<std::pair<QString, ReadFile>> files =
      (registerStateReset(forgetReadFiles), std::vector<std::pair<QString, ReadFile>>());
  return files;
}

void forgetReadFiles() {
  std::lock_guard lock(cacheMutex());
  readFiles().clear();
  cacheGeneration.fetch_add(1, std::memory_order_release);
}

// The answers this thread was given from one content, with the check scope it last found that
// content in. Within a scope the settings come from the content checked at its first look-up;
// while no look-up has changed the kept files since (generation) and this program has written
// nothing, asking again would find that same content and give the same answer, so the answer is
// given again without the lock. The answers outlive the scope: the next scope's first look-up
// checks the file, and while the content is the same version they hold for it too.
struct ThreadAnswers {
  quint64 scope = 0;
  quint64 writes = 0;
  quint64 generation = 0;
  QString file;  // a held copy
  quint64 version = 0;
  RecentAnswers answers;
};

ThreadAnswers& threadAnswers() {
  thread_local ThreadAnswers mine;
  return mine;
}

// Under the mutex: remembers an answer given from the entry in this scope, for this thread.
void rememberForThread(quint64 scope, const ReadFile& entry, const QString& file, const QString& section,
                     const QString& key, const std::optional<QString>& answer) {
  if (scope == 0) return;
  ThreadAnswers& mine = threadAnswers();
  if (mine.version != entry.version) {
    mine.answers.clear();
    mine.version = entry.version;
  }
  mine.scope = scope;
  mine.writes = entry.writes;
  mine.generation = cacheGeneration.load(std::memory_order_relaxed);
  if (!sharesHeld(mine.file, file)) mine.file = heldCopy(file);
  if (!mine.answers.find(section, key)) mine.answers.add(section, key, answer);
}

// The value of the key in content already read; nullopt when the key is not there. The answer
// stays valid until the next answer from this entry.
const std::optional<QString>& answerFrom(ReadFile& entry, const QString& section, const QString& key) {
  if (!entry.recent) entry.recent = std::make_unique<RecentAnswers>();
  if (const std::optional<QString>* known = entry.recent->find(section, key)) return *known;
  const std::pair<QString, QString> askedAs(section, key);
  auto it = entry.values.constFind(askedAs);
  if (it == entry.values.constEnd()) {
    const Lookup found = find(entry.lines, section, key);
    it = entry.values.insert(askedAs, found.keyLine < 0 ? std::nullopt : std::optional(valueText(found.rawValue)));
  }
  return entry.recent->add(section, key, *it);
}

bool give(const std::optional<QString>& answer, QString& value) {
  if (!answer) return false;
  value = *answer;
  return true;
}

// The look-up under the mutex: from content checked in this scope, else after a look at the file.
// Kept out of line so that the answer given again (lookUp) stays a short call.
Q_NEVER_INLINE bool lookUpLocked(quint64 scope, const QString& section, const QString& key, const QString& file,
                                 QString& value, QString* error) {
  std::lock_guard lock(cacheMutex());
  std::vector<std::pair<QString, ReadFile>>& files = readFiles();
  // Within one check scope (a rating, a window event) the file is looked at once: every setting
  // of the scope comes from the content read then, unless this program wrote since.
  if (scope != 0) {
    for (auto& [path, read] : files) {
      if (read.checkedIn != scope || read.writes != localWriteCount() || read.lines.isEmpty() ||
          !sameHeld(read.askedAs, file))
        continue;
      const std::optional<QString>& answer = answerFrom(read, section, key);
      rememberForThread(scope, read, file, section, key, answer);
      return give(answer, value);
    }
  }

  cacheGeneration.fetch_add(1, std::memory_order_release);
  QString path;
  FileStamp stamp;
  // Kept like the data files: in a watched folder a scope looks at it only after a reported change.
  KeptFile kept;
  const bool keptOpen = scope != 0 && kept.open(file);
  // Else the file last used, when its name resolved to itself, is stamped by that path directly (one
  // system call, no walk of its name): while a regular file is there, resolving finds it again.
  const bool sameAsLast = !keptOpen && !files.empty() && sameHeld(files.front().second.askedAs, file) &&
                          sameHeld(files.front().first, file) && stampPath(files.front().second.nativePath, stamp);
  if (keptOpen) {
    path = kept.path();
    stamp = kept.stamp();
  } else if (sameAsLast) {
    path = file;
  } else if (!stampFile(file, path, stamp)) {
    return false;
  }
  auto known = sameAsLast || (keptOpen && !files.empty() && files.front().first == path) ? files.begin()
                          : std::find_if(files.begin(), files.end(), [&path](const auto& f) { return f.first == path; });
  if (known == files.end()) {
    // A program that wanders through many settings files starts afresh.
    constexpr size_t kMaxFiles = 16;
    if (files.size() >= kMaxFiles) files.clear();
    files.emplace_back(path, ReadFile{});
    known = files.end() - 1;
    known->second.nativePath = QFile::encodeName(path);
    known->second.version = ++lastVersion;
  } else if (known != files.begin()) {
    std::iter_swap(known, files.begin());
    known = files.begin();
  }
  ReadFile* const entry = &known->second;
  const quint64 writes = localWriteCount();
  if (entry->lines.isEmpty() || entry->stamp != stamp || entry->writes != writes ||
      !stampSettledBefore(stamp, entry->readNs)) {
    const qint64 readNs = wallClockNs();
    QByteArray content;
    if (!readWholeFile(path, content, error)) {
      files.erase(known);
      return false;
    }
    // The stamp was taken before the read: a change in between makes the next read look again.
    if (content != entry->content || entry->lines.isEmpty()) {
      entry->lines = splitLines(content);
      entry->content = std::move(content);
      forgetAnswers(*entry);
    }
    entry->stamp = stamp;
    entry->readNs = readNs;
    entry->writes = writes;
  }
  if (!sharesHeld(entry->askedAs, file)) entry->askedAs = heldCopy(file);
  entry->checkedIn = scope;

  const std::optional<QString>& answer = answerFrom(*entry, section, key);
  // An empty file is looked at again on every look-up, as above.
  if (!entry->lines.isEmpty()) rememberForThread(scope, *entry, file, section, key, answer);
  return give(answer, value);
}

bool lookUp(const QString& section, const QString& key, const QString& file, QString& value,
            QString* error = nullptr) {
  const quint64 scope = currentKeptFileCheck();
  if (scope != 0) {
    const ThreadAnswers& mine = threadAnswers();
    if (mine.scope == scope && mine.writes == localWriteCount() &&
        mine.generation == cacheGeneration.load(std::memory_order_acquire) && sameHeld(mine.file, file)) {
      if (const std::optional<QString>* answer = mine.answers.find(section, key)) return give(*answer, value);
    }
  }
  return lookUpLocked(scope, section, key, file, value, error);
}

}  // namespace

QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          const QString& file, QString* error) {
  QString value;
  if (!lookUp(section, key, file, value, error)) return defaultValue;
  return value;
}

int readProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file) {
  QString value;
  // An empty value counts as missing, as the profile function answers its default for it.
  if (!lookUp(section, key, file, value) || value.isEmpty()) return defaultValue;
  qsizetype i = 0;
  while (i < value.size() && isBlank(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
    negative = value[i] == '-';
    ++i;
  }
  qint64 number = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    number = number * 10 + (value[i].unicode() - '0');
    // Saturate instead of overflowing on absurdly long digit runs.
    if (number > qint64(std::numeric_limits<int>::max()) + 1) number = qint64(std::numeric_limits<int>::max()) + 1;
  }
  if (negative) number = -number;
  return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool writeProfileStrings(const QString& section, const QList<std::pair<QString, QString>>& values, const QString& file,
                         QString* error) {
  // A line break would end the line early and make the rest a line of its own: a key or a
  // section nobody wrote.
  const auto breaksLine = [](const QString& text) { return text.contains('\r') || text.contains('\n'); };
  if (trimBlanks(section).isEmpty() || breaksLine(section)) return false;
  for (const auto& [key, value] : values) {
    if (trimBlanks(key).isEmpty() || breaksLine(key) || breaksLine(value)) return false;
  }
  // Both programs write this file: the lock keeps the other one from writing between this read and
  // this rename, which would lose its keys or these.
  const FileLock lock(file);
  if (!lock) {
    if (error) *error = lock.error();
    return false;
  }
  QByteArray content;
  QString readError;
  // A file that is there but cannot be read is never written over: its keys would all be lost.
  if (!readWholeFile(file, content, &readError) && fileExists(file)) {
    if (error) *error = readError;
    return false;
  }

  // Keep the file's own line breaks; a new file gets the Windows ones.
  const qsizetype firstBreak = content.indexOf('\n');
  const QByteArray eol = (firstBreak < 0 || (firstBreak > 0 && content[firstBreak - 1] == '\r'))
                             ? QByteArray("\r\n") : QByteArray("\n");
  QList<QByteArray> lines = splitLines(content);
  for (const auto& [key, value] : values) {
    const Lookup found = find(lines, section, key);
    if (found.keyLine >= 0) {
      lines[found.keyLine] = toWindows1252(found.key) + '=' + toWindows1252(value);
    } else if (found.sectionLine >= 0) {
      // After the section's last non-blank line, so that a blank line before the next section stays.
      qsizetype at = found.sectionEnd;
      while (at > found.sectionLine + 1 && trimBlanks(fromWindows1252(lines[at - 1])).isEmpty()) --at;
      lines.insert(at, toWindows1252(trimBlanks(key)) + '=' + toWindows1252(value));
    } else {
      if (!lines.isEmpty() && !trimBlanks(fromWindows1252(lines.last())).isEmpty()) lines.append(QByteArray());
      lines.append('[' + toWindows1252(trimBlanks(section)) + ']');
      lines.append(toWindows1252(trimBlanks(key)) + '=' + toWindows1252(value));
    }
  }

  QByteArray out;
  for (const QByteArray& line : lines) out += line + eol;
  // Settings that are as they were leave the file alone: its time then still tells every reader
  // that nothing changed, and a start that saves what it read writes nothing.
  if (out == content && fileExists(file)) return true;
  const bool written = writeFileAtomically(file, out, error);
  forgetReadFiles();
  return written;
}

bool writeProfileString(const QString& section, const QString& key, const QString& value, const QString& file,
                        QString* error) {
  return writeProfileStrings(section, {{key, value}}, file, error);
}

}  // namespace platform

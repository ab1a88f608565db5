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
#include <limits>
#include <optional>
#include <utility>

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

// A settings file as last read, by the name it was asked by: its lines and the answers given
// from them, for one version of the file (kept_files.h holds the rule of when that is). The rating
// reads several keys of one unchanged file on every run; reading and decoding it for each key cost
// more than the rating itself.
struct ReadFile {
  quint64 version = 0;  // the kept file's version the lines were read from
  quint64 scope = 0;    // the scope they were read in, for a version that is not lasting
  QList<QByteArray> lines;
  // By section and key as asked, kept apart so that asking builds no joined text.
  QHash<std::pair<QString, QString>, std::optional<QString>> values;
};

void forgetReadFiles();

// A handful of settings files at most; a program that wanders through many starts afresh.
QHash<QString, ReadFile>& readFiles() {
  static ProgramState<QHash<QString, ReadFile>> files(forgetReadFiles);
  return files.value();
}

void forgetReadFiles() { readFiles().clear(); }

// The lines of the file's current version, read when they are not at hand; null when the file is
// missing or cannot be read (error, when given, then receives the reason of a file that is there).
ReadFile* currentLines(const QString& file, QString* error) {
  KeptFile kept;
  if (!kept.open(file)) {
    // There but not to be opened (no permission): the reason of a read, for the caller to give.
    QByteArray unused;
    if (fileExists(file)) readWholeFile(file, unused, error);
    return nullptr;
  }
  QHash<QString, ReadFile>& files = readFiles();
  auto it = files.find(file);
  const quint64 scope = currentKeptFileCheck();
  if (it != files.end() && it->version == kept.version() && (kept.lasting() || (scope != 0 && it->scope == scope)))
    return &*it;
  QByteArray content;
  // Cut short since its look (being written): read as it is now, kept for no one.
  const bool whole = kept.readAt(0, kept.size(), content);
  if (!whole && !readWholeFile(kept.path(), content, error)) {
    if (it != files.end()) files.erase(it);
    return nullptr;
  }
  constexpr qsizetype kMaxFiles = 16;
  if (it == files.end()) {
    if (files.size() >= kMaxFiles) files.clear();
    it = files.insert(file, ReadFile{});
  }
  it->version = whole ? kept.version() : 0;
  it->scope = kept.lasting() ? 0 : scope;
  it->lines = splitLines(content);
  it->values.clear();
  return &*it;
}

bool lookUp(const QString& section, const QString& key, const QString& file, QString& value,
            QString* error = nullptr) {
  ReadFile* read = currentLines(file, error);
  if (!read) return false;
  const std::pair<QString, QString> askedAs(section, key);
  auto it = read->values.constFind(askedAs);
  if (it == read->values.constEnd()) {
    const Lookup found = find(read->lines, section, key);
    it = read->values.insert(askedAs, found.keyLine < 0 ? std::nullopt : std::optional(valueText(found.rawValue)));
  }
  if (!*it) return false;
  value = **it;
  return true;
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

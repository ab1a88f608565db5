#include "profiles/profile_control_file.h"

#include "engine/settings_getters.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/save_failures.h"
#include "platform/settings.h"
#include "profiles/profile_store.h"

namespace {

constexpr qsizetype kFieldStart = 20;  // column 21
constexpr qsizetype kFieldWidth = 4;   // to column 24

// Where the number of a position field stands: after its blanks, a sign, digits and decimals.
struct NumberSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
  bool found = false;
};

NumberSpan numberIn(const QByteArray& field) {
  NumberSpan span;
  qsizetype i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  span.begin = i;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
    return i > from;
  };
  span.found = digits();
  if (i < field.size() && field[i] == '.') {
    ++i;
    span.found = digits() || span.found;
  }
  span.end = i;
  return span;
}

// The field with its number replaced: the number keeps the side it stood on (one that ended the
// field stays right-aligned), and blanks beside it give way to a longer number or fill in for a
// shorter one, so that what follows keeps its column. A line that ends within the field may grow
// up to column 24. Empty when the number does not fit.
QByteArray replacedField(const QByteArray& field, const NumberSpan& span, const QByteArray& number, bool lineGoesOn) {
  QByteArray lead = field.left(span.begin);
  QByteArray trail = field.mid(span.end);
  const bool rightAligned = trail.isEmpty();
  const qsizetype width = lineGoesOn ? field.size() : kFieldWidth;
  const auto size = [&] { return lead.size() + number.size() + trail.size(); };
  const auto dropBlanks = [&](QByteArray& side, bool fromFront) {
    while (size() > width && !side.isEmpty() && (fromFront ? side.front() : side.back()) == ' ') {
      if (fromFront) side.remove(0, 1);
      else side.chop(1);
    }
  };
  if (rightAligned) {
    dropBlanks(lead, true);
  } else {
    dropBlanks(trail, false);
    dropBlanks(lead, true);
  }
  if (size() > width) return {};
  const qsizetype room = field.size() - size();
  if (room > 0) {
    if (rightAligned) lead.prepend(QByteArray(room, ' '));
    else trail.append(QByteArray(room, ' '));
  }
  return lead + number + trail;
}

}  // namespace

bool moveProfilePositions(const QByteArray& content, const QStringList& before, const QStringList& after,
                          QByteArray& out, QString& error) {
  out.clear();
  out.reserve(content.size());
  qsizetype start = 0;
  while (start < content.size()) {
    qsizetype end = content.indexOf('\n', start);
    end = end < 0 ? content.size() : end + 1;
    QByteArray line = content.mid(start, end - start);
    start = end;
    // The line without its break, which goes back unchanged.
    qsizetype bodyEnd = line.size();
    if (bodyEnd > 0 && line[bodyEnd - 1] == '\n') --bodyEnd;
    if (bodyEnd > 0 && line[bodyEnd - 1] == '\r') --bodyEnd;
    if (bodyEnd <= kFieldStart) {
      out += line;
      continue;
    }
    const QByteArray field = line.mid(kFieldStart, qMin(kFieldWidth, bodyEnd - kFieldStart));
    const NumberSpan span = numberIn(field);
    // The position as the profile selection reads it.
    const int position = span.found ? int(platform::numericValue(field)) : -1;
    if (position < 0 || position >= before.size()) {
      out += line;
      continue;
    }
    const qsizetype moved = after.indexOf(before[position]);
    const int now = position == 0 ? 0 : int(qMax<qsizetype>(moved, 0));
    if (now == position) {
      out += line;
      continue;
    }
    const QByteArray replaced = replacedField(field, span, QByteArray::number(now), bodyEnd > kFieldStart + kFieldWidth);
    if (replaced.isEmpty()) {
      error = QStringLiteral("position %1 does not fit in columns 21 to 24").arg(now);
      return false;
    }
    line.replace(kFieldStart, field.size(), replaced);
    out += line;
  }
  return true;
}

ProfileControlFollower::ProfileControlFollower() {
  // The name as the settings give it, as the profile selection reads it. Settings that cannot be
  // read hide whether there is a file to follow: the change waits until they can be.
  QString error;
  const QString name = GetProfileControlFile(&error);
  if (!error.isEmpty()) {
    platform::tellSaveFailure(kProfileFileName, error);
    return;
  }
  if (name == QLatin1String("NONE") || !platform::fileExists(name)) {
    ready_ = true;
    return;
  }
  lock_.emplace(name);
  error = lock_->error();
  if (*lock_ && platform::readWholeFile(name, old_, &error)) {
    file_ = name;
    ready_ = true;
    return;
  }
  platform::tellSaveFailure(platform::resolveFile(name), error);
}

bool ProfileControlFollower::moved(const QStringList& before, const QStringList& after, QString& file,
                                   QByteArray& content) const {
  file.clear();
  if (file_.isEmpty()) return true;
  QString error;
  if (!moveProfilePositions(old_, before, after, content, error)) {
    platform::tellSaveFailure(platform::resolveFile(file_), error);
    return false;
  }
  if (content != old_) file = file_;
  return true;
}

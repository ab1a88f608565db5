/*
 * Turns a name and city into the place of their record by way of a per-path hash index that
 * outlives each Book. A Book rolls back and opens its file, find() consults the index and rebuilds
 * it when the file's stamp or record count differs, and wrote() carries it past a save. Since
 * entries are keyed by hash alone, the record read decides whether a key matches.
 */
#include "lading/address_index.h"

#include "platform/program_state.h"
#include "platform/record_journal.h"
#include "platform/text1252.h"

#include <cstring>

namespace address_index {

namespace {

void resetIndexes();

// The index of each book file, by its path.
QHash<QString, BookIndex>& indexes() {
  static platform::ProgramState<QHash<QString, BookIndex>> ix(resetIndexes);
  return ix.value();
}

void resetIndexes() { indexes() = QHash<QString, BookIndex>(); }

}  // namespace

QByteArray bytesOf(const QString& text) { return platform::toWindows1252(text); }

// Blanks and NULs off both ends, as the record texts are trimmed, without a copy. The blanks that
// pad a field are taken eight at a time: a byte is a blank or a NUL when it is 0 without its 0x20
// bit.
QByteArrayView trimmedView(QByteArrayView v) {
  const auto blank = [](char c) { return c == ' ' || c == '\0'; };
  constexpr quint64 kNotBlank = 0xDFDFDFDFDFDFDFDFull;
  // For "ACME" in 30 bytes, three rounds take the size to 22, 14 and 6, and the byte loop below
  // drops the last two blanks. The memcpy reads the word at any alignment.
  for (quint64 word; v.size() >= 8; v.chop(8)) {
    std::memcpy(&word, v.data() + v.size() - 8, 8);
    if (word & kNotBlank) break;
  }
  while (!v.isEmpty() && blank(v.back())) v.chop(1);
  while (!v.isEmpty() && blank(v.front())) v = v.sliced(1);
  return v;
}

Key keyIn(QByteArrayView record, const BookLayout& layout) {
  Key k{trimmedView(record.first(kNameWidth)), {}};
  if (layout.hasCity()) k.city = trimmedView(record.sliced(layout.cityOffset, layout.cityWidth));
  return k;
}

OwnedKey keyOf(const QString& name, const QString& city) {
  return {platform::trimText(bytesOf(name)), platform::trimText(bytesOf(city))};
}

size_t hashOf(const Key& k) { return qHashMulti(0, k.name, k.city); }

Book::Book(const QString& fileName, const BookLayout& layout) : layout_(layout) {
  QString error;
  // Must precede the scan, which would otherwise open a half-written book. On failure scan_ stays
  // empty, so callers check failed() before using scan() or index().
  if (!platform::rollBackUnfinishedWrite(fileName, &error)) {
    error_ = error;
    return;
  }
  scan_.emplace(fileName, layout.length);
  error_ = scan_->error();
}

BookIndex& Book::index() { return indexes()[scan_->path()]; }

void Book::wrote(const QString& fileName, const Key& key, qint64 position) {
  QString path;
  platform::FileStamp stamp;
  if (!platform::stampFile(fileName, path, stamp)) return;
  BookIndex& ix = indexes()[path];
  if (!exists()) ix = BookIndex();
  // A gap between the indexed records and this one cannot be filled from here, so the index is
  // dropped and the next look-up rebuilds it. The removal ends the life of ix, hence the return.
  if (position > ix.indexed) {
    indexes().remove(path);
    return;
  }
  // An added record extends the index; one written over keeps its key and position, so only the
  // stamp changes.
  if (position == ix.indexed) {
    addToIndex(ix, key, position);
    ix.indexed = position + 1;
  }
  ix.stamp = stamp;
}

Lookup Book::find(const Key& key, qint64& position, QByteArray& record) {
  if (failed()) return Lookup::Failed;
  if (!exists()) return Lookup::Missing;
  BookIndex& ix = index();
  if (!indexHolds(ix) && !rebuild(ix)) return Lookup::Failed;
  const auto it = ix.firstOf.constFind(hashOf(key));
  // Every indexed key has an entry under its hash, so an absent hash proves a miss without reading
  // the file.
  if (it == ix.firstOf.constEnd()) return Lookup::Missing;
  QString error;
  if (platform::readRecordAt(scan_->descriptor(), *it - 1, layout_.length, record, error) &&
      keyIn(record, layout_) == key) {
    position = *it - 1;
    return Lookup::Found;
  }
  if (!error.isEmpty()) {
    error_ = error;
    return Lookup::Failed;
  }
  // Two keys share this hash and the entry names the other's record, so only a full scan can
  // settle it.
  return search(key, position, record);
}

void Book::addToIndex(BookIndex& ix, const Key& key, qint64 position) {
  qint64& first = ix.firstOf[hashOf(key)];
  // A new entry starts at 0, meaning none, so record 0 is stored as 1. Later duplicates leave the
  // first position standing.
  if (first == 0) first = position + 1;
}

bool Book::rebuild(BookIndex& ix) {
  ix = BookIndex();
  platform::RecordScan& scan = *scan_;
  scan.seek(0);
  QByteArrayView r;
  while (scan.next(r)) addToIndex(ix, keyIn(r, layout_), scan.index());
  if (scan.failed()) {
    // A partial index would report unread keys as missing.
    ix = BookIndex();
    error_ = scan.error();
    return false;
  }
  ix.stamp = scan.stamp();
  ix.indexed = count();
  return true;
}

Lookup Book::search(const Key& key, qint64& position, QByteArray& record) {
  platform::RecordScan& scan = *scan_;
  scan.seek(0);
  QByteArrayView r;
  while (scan.next(r)) {
    if (keyIn(r, layout_) == key) {
      position = scan.index();
      // Copied because r only views bytes it does not own.
      record = r.toByteArray();
      return Lookup::Found;
    }
  }
  if (!scan.failed()) return Lookup::Missing;
  error_ = scan.error();
  return Lookup::Failed;
}

}  // namespace address_index

#pragma once
// Bounds-checked little-endian reads and writes of packed records. A read past the end sets the
// reader's failed flag and yields zero bytes; it is never undefined.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <cstdint>

namespace platform {

class LeReader {
public:
  explicit LeReader(QByteArrayView data) : data_(data) {}
  bool ok() const { return ok_; }  // false once any read went past the end
  qsizetype pos() const { return pos_; }
  qsizetype size() const { return data_.size(); }
  qsizetype remaining() const { return data_.size() - pos_; }
  void seek(qsizetype pos);  // past the end fails the reader
  void skip(qsizetype count);
  uint8_t u8();
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint16_t u16() {
    const char* at = nullptr;
    if (!take(2, at)) return 0;
    return static_cast<uint16_t>(uint8_t(at[0]) | (uint16_t(uint8_t(at[1])) << 8));
  }
  uint32_t u24();  // 3 bytes
  int32_t i32() { return static_cast<int32_t>(u32()); }
  uint32_t u32() {
    const char* at = nullptr;
    if (!take(4, at)) return 0;
    return uint32_t(uint8_t(at[0])) | (uint32_t(uint8_t(at[1])) << 8) | (uint32_t(uint8_t(at[2])) << 16) |
           (uint32_t(uint8_t(at[3])) << 24);
  }
  int64_t i64() {
    const uint64_t low = u32();
    const uint64_t high = u32();
    return static_cast<int64_t>(low | (high << 32));
  }
  double f64();  // IEEE 754 double, 8 bytes
  QByteArray bytes(qsizetype count);  // fixed-width text, kept as bytes

private:
  // Inline with the readers above: a record of a few hundred fields is decoded per query.
  bool take(qsizetype count, const char*& at) {
    if (!ok_ || count < 0 || count > remaining()) {
      ok_ = false;
      at = nullptr;
      return false;
    }
    at = data_.data() + pos_;
    pos_ += count;
    return true;
  }
  QByteArrayView data_;
  qsizetype pos_ = 0;
  bool ok_ = true;
};

// FNV-1a, 64 bits: a check sum that tells a whole record of ours from a torn one, the same in
// every process.
inline uint64_t fnv1a64(QByteArrayView data) {
  uint64_t h = 14695981039346656037ull;
  for (char c : data) {
    h ^= uint64_t(uint8_t(c));
    h *= 1099511628211ull;
  }
  return h;
}

class LeWriter {
public:
  void u8(uint8_t v);
  void i16(int16_t v);
  void u16(uint16_t v) { i16(static_cast<int16_t>(v)); }
  void i32(int32_t v);
  void u32(uint32_t v) { i32(static_cast<int32_t>(v)); }
  void i64(int64_t v) {
    u32(uint32_t(uint64_t(v) & 0xFFFFFFFFu));
    u32(uint32_t(uint64_t(v) >> 32));
  }
  void f64(double v);
  void bytes(QByteArrayView text, int width, char pad = ' ');  // cut or padded to width
  void raw(QByteArrayView data) { data_.append(data.data(), data.size()); }
  const QByteArray& data() const { return data_; }
  qsizetype size() const { return data_.size(); }

private:
  QByteArray data_;
};

// A data file opened read-only for record reads at byte offsets; no file is read whole where a
// record is wanted. Reads past the end answer false.
class RecordFile {
public:
  bool open(const QString& name);  // resolved with resolveFile; false when missing
  bool isOpen() const { return file_.isOpen(); }
  qint64 size() const { return size_; }
  // Reads exactly count bytes at offset; false (and out empty) when they are not all there.
  bool readAt(qint64 offset, qint64 count, QByteArray& out);
  // Record n (1-based) of length recordLength.
  bool readRecord(qint64 n, qint64 recordLength, QByteArray& out) {
    // A record number beyond the file is refused before its offset is computed, so that no
    // product overflows.
    if (n < 1 || recordLength <= 0 || n - 1 > size_ / recordLength) {
      out.clear();
      return false;
    }
    return readAt((n - 1) * recordLength, recordLength, out);
  }
  qint64 recordCount(qint64 recordLength) const { return recordLength > 0 ? size_ / recordLength : 0; }
  void close();

private:
  QFile file_;
  qint64 size_ = 0;
};

}  // namespace platform

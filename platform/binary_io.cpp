/*
 * Decodes and builds packed little-endian records in memory, and reads byte ranges from a file
 * opened read-only. The reader's methods go through take, which advances the position only when
 * all the bytes asked for are there. After one failure the later reads yield zeros or empty bytes,
 * so a caller can decode a whole record and test ok() once at the end.
 */
#include "platform/binary_io.h"

#include "platform/files.h"

#include <bit>


namespace platform {

void LeReader::seek(qsizetype pos) {
  // The end itself is a valid position; a refused seek leaves the position alone, and no later
  // seek clears the failure.
  if (pos < 0 || pos > data_.size()) {
    ok_ = false;
    return;
  }
  pos_ = pos;
}

void LeReader::skip(qsizetype count) {
  const char* at = nullptr;
  take(count, at);
}

uint8_t LeReader::u8() {
  const char* at = nullptr;
  if (!take(1, at)) return 0;
  return static_cast<uint8_t>(at[0]);
}

uint32_t LeReader::u24() {
  const char* at = nullptr;
  if (!take(3, at)) return 0;
  return uint32_t(uint8_t(at[0])) | (uint32_t(uint8_t(at[1])) << 8) | (uint32_t(uint8_t(at[2])) << 16);
}

double LeReader::f64() {
  const char* at = nullptr;
  if (!take(8, at)) return 0;
  uint64_t bits = 0;
  // From the last byte down, so that at[0] ends up in the lowest eight bits.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | uint8_t(at[i]);
  return std::bit_cast<double>(bits);
}

QByteArray LeReader::bytes(qsizetype count) {
  const char* at = nullptr;
  if (!take(count, at)) return {};
  return QByteArray(at, count);
}

void LeWriter::u8(uint8_t v) { data_.append(static_cast<char>(v)); }

void LeWriter::i16(int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  data_.append(static_cast<char>(u & 0xFF));
  data_.append(static_cast<char>(u >> 8));
}

void LeWriter::i32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) data_.append(static_cast<char>((u >> shift) & 0xFF));
}

void LeWriter::f64(double v) {
  const auto bits = std::bit_cast<uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) data_.append(static_cast<char>((bits >> shift) & 0xFF));
}

void LeWriter::bytes(QByteArrayView text, int width, char pad) {
  if (width <= 0) return;
  const qsizetype used = qMin<qsizetype>(text.size(), width);
  data_.append(text.data(), used);
  if (used < width) data_.append(QByteArray(width - used, pad));
}

bool RecordFile::open(const QString& name) {
  close();
  const QString path = existingFile(name);
  if (path.isEmpty()) return false;
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) return false;
  size_ = file_.size();
  return true;
}

bool RecordFile::readAt(qint64 offset, qint64 count, QByteArray& out) {
  out.clear();
  // Compared by subtraction, since offset + count could overflow.
  if (!file_.isOpen() || offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return false;
  if (!file_.seek(offset)) return false;
  QByteArray data = file_.read(count);
  // The size was taken at open, so a file shortened since then is caught here.
  if (data.size() != count) return false;
  out = std::move(data);
  return true;
}

void RecordFile::close() {
  if (file_.isOpen()) file_.close();
  size_ = 0;
}

}  // namespace platform

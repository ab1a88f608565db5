#include "platform/record_scan.h"

#include "platform/file_ops.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The block read at once: large enough that the reads cost little beside the bytes, small enough
// to stay in the processor's cache while its records are looked at.
constexpr qint64 kBlockBytes = 1024 * 1024;

// One buffer kept between scans, so that a scan after a scan takes no new memory.
struct SpareBuffer {
  std::unique_ptr<char[]> buffer;
};

SpareBuffer& spare() {
  static SpareBuffer s;
  return s;
}

std::unique_ptr<char[]> takeBuffer() {
  SpareBuffer& s = spare();
  if (s.buffer) return std::move(s.buffer);
  return std::make_unique<char[]>(kBlockBytes);
}

void giveBack(std::unique_ptr<char[]> buffer) {
  SpareBuffer& s = spare();
  if (!s.buffer) s.buffer = std::move(buffer);
}

// Reads exactly size bytes at offset unless the file ends first: the count read, or -1.
qint64 readFully(int fd, char* data, qint64 size, qint64 offset) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = readAt(fd, data + done, size_t(size - done), off_t(offset + done));
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

}  // namespace

RecordScan::RecordScan(const QString& name, int recordLength) : length_(recordLength) {
  path_ = existingFile(name);
  if (path_.isEmpty()) {
    // Something other than a file in its place (a folder) cannot be read as records; only a
    // missing file is an empty one.
    struct stat st;
    const QString there = resolveFile(name);
    if (!there.isEmpty() && ::stat(QFile::encodeName(there).constData(), &st) == 0)
      error_ = systemErrorText(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return;
  }
  if (length_ <= 0) return;
  fd_ = openFile(path_, O_RDONLY);
  if (fd_ < 0) {
    error_ = systemErrorText(errno);
    return;
  }
  if (!stampOpenFile(fd_, stamp_)) {
    error_ = systemErrorText(EISDIR);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  count_ = stamp_.size / length_;

  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

RecordScan::~RecordScan() {
  // A file only read loses nothing on a failed close: not through the checked calls.
  if (fd_ >= 0) ::close(fd_);
  if (buffer_ && length_ <= kBlockBytes) giveBack(std::move(buffer_));
}

void RecordScan::seek(qint64 index) {
  nextToRead_ = qBound<qint64>(0, index, count_);
  inBuffer_ = atInBuffer_ = 0;
  index_ = nextToRead_ - 1;
}

bool RecordScan::fill() {
  if (!buffer_) {
    // A record longer than the block gets a buffer of its own.
    buffer_ = length_ > kBlockBytes ? std::make_unique<char[]>(size_t(length_)) : takeBuffer();
    bufferRecords_ = qMax<qint64>(1, kBlockBytes / length_);
  }
  const qint64 records = qMin(bufferRecords_, count_ - nextToRead_);
  const qint64 read = readFully(fd_, buffer_.get(), records * length_, nextToRead_ * length_);
  if (read < 0) {
    error_ = systemErrorText(errno);
    return false;
  }
  // A file cut short since it was opened ends the scan at its last whole record.
  inBuffer_ = read / length_;
  atInBuffer_ = 0;
  if (inBuffer_ < records) count_ = nextToRead_ + inBuffer_;
  nextToRead_ += inBuffer_;
  return inBuffer_ > 0;
}

bool RecordScan::next(QByteArrayView& record) {
  if (fd_ < 0 || failed()) return false;
  if (atInBuffer_ >= inBuffer_) {
    if (nextToRead_ >= count_ || !fill()) return false;
  }
  record = QByteArrayView(buffer_.get() + atInBuffer_ * length_, length_);
  ++atInBuffer_;
  ++index_;
  return true;
}

bool readRecordAt(int fd, qint64 index, int recordLength, QByteArray& out, QString& error) {
  error.clear();
  if (index < 0 || recordLength <= 0) return false;
  out.resize(recordLength);
  const qint64 read = readFully(fd, out.data(), recordLength, index * recordLength);
  if (read < 0) {
    error = systemErrorText(errno);
    out.clear();
    return false;
  }
  if (read < recordLength) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace platform

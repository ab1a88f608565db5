#pragma once
// Files of fixed-length records too large to hold whole (an address book of 100,000 records is
// 280 MB): read in file order through one buffer of large blocks, or one record at its position.
// Every read goes through the checked calls of file_ops.h, so that a test can make one fail, and a
// failed read gives the system's reason. Only whole records are read: a partial record at the end
// of a file is never given.
#include "platform/files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace platform {

class RecordScan {
public:
  // Opens the file of that name (resolved as resolveFile does) for records of that length. A
  // missing file scans as empty; any other failure to open it is a failed scan.
  RecordScan(const QString& name, int recordLength);
  ~RecordScan();
  RecordScan(const RecordScan&) = delete;
  RecordScan& operator=(const RecordScan&) = delete;

  // The next whole record, a view into the buffer that holds until the next call; false after the
  // last whole record of the file as it was opened, or when a read failed.
  bool next(QByteArrayView& record);
  // Moves the scan to record index (0-based), for reading on from there.
  void seek(qint64 index);
  // The 0-based index of the record next() gave last.
  qint64 index() const { return index_; }
  qint64 recordCount() const { return count_; }
  bool exists() const { return fd_ >= 0; }
  // The file's path as found (empty when there is none).
  const QString& path() const { return path_; }
  bool failed() const { return !error_.isEmpty(); }
  // The system's reason of the failure ("Input/output error", "Permission denied").
  const QString& error() const { return error_; }
  // The open file, for reading single records of it (readRecordAt), and its stamp when opened.
  int descriptor() const { return fd_; }
  const FileStamp& stamp() const { return stamp_; }

private:
  bool fill();

  QString path_;
  int fd_ = -1;
  int length_;
  qint64 count_ = 0;
  qint64 index_ = -1;
  qint64 nextToRead_ = 0;  // index of the first record not yet in the buffer
  FileStamp stamp_;
  QString error_;
  std::unique_ptr<char[]> buffer_;
  qint64 bufferRecords_ = 0;  // records the buffer holds when full
  qint64 inBuffer_ = 0;       // records read into it
  qint64 atInBuffer_ = 0;     // the next one to give
};

// Reads record index (0-based) of an open file into out: false when a read failed (error set) or
// the record is not whole in the file (error empty).
bool readRecordAt(int fd, qint64 index, int recordLength, QByteArray& out, QString& error);

}  // namespace platform

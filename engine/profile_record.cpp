/*
 * Turns a discount profile into its fixed-length record and back, and supplies the starting values
 * of a new one. Encoding and decoding walk the same fields in the same order with the same widths,
 * and no tags or offsets are stored, so a change to one must be made in the other.
 */
#include "engine/profile_record.h"

#include "platform/binary_io.h"
#include "platform/text1252.h"

namespace {
constexpr int kDescriptionLength = 255;
constexpr int kDefaultZipLength = 6;
constexpr int kDefaultClassLength = 4;
constexpr int kReservedLength = 68;
}  // namespace

QByteArray profileKey(const QByteArray& name) { return platform::padText(name, ProfileRecord::kNameLength); }

QString laneFileName(const QByteArray& profileName) {
  // Outer blanks go first, so the padding of a 30-character key does not end up before the
  // extension; inner blanks stay.
  QString name = platform::fromWindows1252(platform::trimText(profileName));
  for (QChar& c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) c = QLatin1Char('_');
  }
  return name + QStringLiteral(".lan");
}

ProfileRecord newProfileRecord(const QByteArray& name) {
  ProfileRecord record;
  record.Name = profileKey(name);
  record.Description = QByteArray(kDescriptionLength, ' ');
  record.DiscountsApply = "C";
  record.DefaultZip = QByteArray(kDefaultZipLength, ' ');
  record.DefaultZipEnd = "O";
  record.DefaultClass = QByteArray(kDefaultClassLength, ' ');
  // Each class position starts at its own rate column (slot 7 holds 7), so no exception applies.
  // The discounts and minimum charges stay 0 from their initializers.
  for (int i = 0; i < int(record.ClassException.size()); ++i) record.ClassException[i] = int16_t(i);
  record.Flag = "Y";
  record.Reserved = QByteArray(kReservedLength, ' ');
  return record;
}

QByteArray encodeProfileRecord(const ProfileRecord& r) {
  platform::LeWriter w;
  w.bytes(r.Name, ProfileRecord::kNameLength);
  w.bytes(r.Description, kDescriptionLength);
  // Slot 0 is written too: 11 values of 4 bytes take 44.
  for (int32_t v : r.SingleLine) w.i32(v);
  w.i32(r.SingleLineAMC);
  for (int32_t v : r.JointLine) w.i32(v);
  w.i32(r.JointLineAMC);
  w.bytes(r.DiscountsApply, 1);
  w.bytes(r.DefaultZip, kDefaultZipLength);
  w.bytes(r.DefaultZipEnd, 1);
  w.bytes(r.DefaultClass, kDefaultClassLength);
  for (int16_t v : r.ClassException) w.i16(v);
  w.bytes(r.Flag, 1);
  w.bytes(r.Reserved, kReservedLength);
  return w.data();
}

ProfileRecord decodeProfileRecord(const QByteArray& bytes) {
  QByteArray data = bytes.left(ProfileRecord::kRecordLength);
  // The cut above keeps this count from going negative. A 400-byte input gains 100 zero bytes, so
  // text fields in that tail hold NULs, not blanks.
  data.append(QByteArray(ProfileRecord::kRecordLength - data.size(), '\0'));
  platform::LeReader r(data);
  ProfileRecord record;
  record.Name = r.bytes(ProfileRecord::kNameLength);
  record.Description = r.bytes(kDescriptionLength);
  for (int32_t& v : record.SingleLine) v = r.i32();
  record.SingleLineAMC = r.i32();
  for (int32_t& v : record.JointLine) v = r.i32();
  record.JointLineAMC = r.i32();
  record.DiscountsApply = r.bytes(1);
  record.DefaultZip = r.bytes(kDefaultZipLength);
  record.DefaultZipEnd = r.bytes(1);
  record.DefaultClass = r.bytes(kDefaultClassLength);
  for (int16_t& v : record.ClassException) v = r.i16();
  record.Flag = r.bytes(1);
  record.Reserved = r.bytes(kReservedLength);
  return record;
}

// Builder kinds for the profile file (Profiles.dat, 500-byte records) and the lane files
// ("<profile>.lan", TEMPLANE.DAT; 160-byte records), with dumps in the same syntax.
#include "tools/builder/builder.h"

#include <QFile>

namespace builder {
namespace {

// Profiles.dat record, offsets of the file layout: name 0 (30), description 30 (255), single line
// 285 (11 x 4), single AMC 329, joint line 333 (11 x 4), joint AMC 377, discounts apply 381,
// default point 382 (6), its end 388, default class 389 (4), class exceptions 393 (19 x 2),
// flag 431, reserved 432 (68).
struct Profile {
  QByteArray name;
  QByteArray description;
  // Zero-initialised like the other numeric fields, so a record that names no discounts packs
  // zeros rather than leftover memory.
  qint64 single[11] = {};
  qint64 singleAmc = 0;
  qint64 joint[11] = {};
  qint64 jointAmc = 0;
  QByteArray apply = "C";
  QByteArray defaultZip;
  QByteArray defaultZipEnd = "O";
  QByteArray defaultClass;
  qint64 exceptions[19] = {};
  QByteArray flag = "Y";
  QByteArray reserved;

  explicit Profile(const QByteArray& n) : name(n) {
    // Slot i starts out holding i. A profile without exception keys therefore packs 0 1 2 ... 18,
    // and "exception 5 = 7" changes slot 5 alone.
    for (int i = 0; i < 19; ++i) exceptions[i] = i;
  }
};

// No offset is written here: the order and widths of these calls are the layout. They must add up
// to 500 bytes (30 + 255 + 44 + 4 + 44 + 4 + 1 + 6 + 1 + 4 + 38 + 1 + 68), because dumpProfiles
// reads each field at a fixed offset and steps by 500.
QByteArray packProfile(const Profile& p) {
  QByteArray out;
  putText(out, p.name, 30);
  putText(out, p.description, 255);
  for (qint64 v : p.single) putInt32(out, v);
  putInt32(out, p.singleAmc);
  for (qint64 v : p.joint) putInt32(out, v);
  putInt32(out, p.jointAmc);
  putText(out, p.apply, 1);
  putText(out, p.defaultZip, 6);
  putText(out, p.defaultZipEnd, 1);
  putText(out, p.defaultClass, 4);
  for (qint64 v : p.exceptions) putInt16(out, v);
  putText(out, p.flag, 1);
  putText(out, p.reserved, 68);
  return out;
}

// Lane record, offsets of the file layout: bounds 0, 6, 12, 18 (6 each), single line 24 (11 x 4),
// single AMC 68, joint line 72 (11 x 4), joint AMC 116, apply code 120, filler 121 (37),
// CR LF 158.
struct Lane {
  QByteArray bounds[4];
  qint64 single[11] = {};
  qint64 singleAmc = 0;
  qint64 joint[11] = {};
  qint64 jointAmc = 0;
  QByteArray apply = "C";
  QByteArray filler = "EXTRA SPACExxxxxxxxxxxxxxxxxxxxxxxxxX";
  // No key in buildLanes changes this, so each built record ends in CR LF; dumpLanes can only
  // remark on a file where it differs.
  QByteArray end = "\r\n";
};

// As in packProfile, call order is the layout: 24 + 44 + 4 + 44 + 4 + 1 + 37 + 2 = 160 bytes.
// Changing one width shifts the fields after it away from the offsets dumpLanes uses.
QByteArray packLane(const Lane& l) {
  QByteArray out;
  for (const QByteArray& b : l.bounds) putText(out, b, 6);
  for (qint64 v : l.single) putInt32(out, v);
  putInt32(out, l.singleAmc);
  for (qint64 v : l.joint) putInt32(out, v);
  putInt32(out, l.jointAmc);
  putText(out, l.apply, 1);
  putText(out, l.filler, 37);
  putText(out, l.end, 2);
  return out;
}

// "v1 ... v10" sets slots 1 to 10 (slot 0 becomes 0); eleven values set slots 0 to 10.
bool readSlots(const QByteArray& value, qint64 (&target)[11], QString& error) {
  const QList<QByteArray> fields = splitFields(value);
  // The count has to be settled before the loop, since target has exactly eleven elements and is
  // indexed without a further check.
  if (fields.size() != 10 && fields.size() != 11) {
    error = QStringLiteral("expected 10 or 11 values, got %1").arg(fields.size());
    return false;
  }
  // With ten values first is 1, so fields[0] goes to slot 1 and fields[9] to slot 10. With eleven
  // it is 0, and fields[10] goes to slot 10.
  const int first = fields.size() == 10 ? 1 : 0;
  // Needed when a ten-value line follows an eleven-value line for the same record: without it the
  // earlier slot 0 would survive. The eleven-value form overwrites this zero at once.
  target[0] = 0;
  for (int i = 0; i < fields.size(); ++i) {
    // A bad value leaves the slots before it already changed. That does no harm, because both
    // builders give up on a false result before anything is written.
    if (!toInt(fields[i], target[first + i])) {
      error = QStringLiteral("not a number: %1").arg(QString::fromLatin1(fields[i]));
      return false;
    }
  }
  return true;
}

bool readInt(const QByteArray& value, qint64& out, QString& error) {
  if (toInt(value, out)) return true;
  error = QStringLiteral("not a number: %1").arg(QString::fromLatin1(value));
  return false;
}

// Sets slots [first, last] of both line sets.
void setGroup(Lane& lane, int first, int last, qint64 value) {
  // Single and joint get the same number. Keys act in line order, so a later single or joint line
  // replaces what a group put there, and the other way round.
  for (int k = first; k <= last; ++k) lane.single[k] = lane.joint[k] = value;
}

QString lineError(int index, const QString& message) {
  return QStringLiteral("body line %1: %2").arg(index + 1).arg(message);
}

// Works in two passes: the lines are first collected into Profile objects, then packed. An error
// in any line returns before writeFile, so a faulty block produces no output file.
bool buildProfiles(const Block& block, const QString& outDir, QString& error) {
  QList<Profile> profiles;
  for (int i = 0; i < block.lines.size(); ++i) {
    const QByteArray& line = block.lines[i];
    // Tested before the key = value split, so a profile name that itself contains an equals sign
    // still starts a record.
    if (line.startsWith("profile ") || line == "profile") {
      // mid(7) cuts off the word "profile". The bare word leaves an empty name, which packs to a
      // field of padding.
      profiles.append(Profile(unquote(line.mid(7))));
      continue;
    }
    KeyValue kv;
    if (!splitKeyValue(line, kv)) {
      error = lineError(i, QStringLiteral("expected profile <name> or key = value"));
      return false;
    }
    // Keys apply to the latest record, and calling last() on an empty list is not allowed in Qt,
    // so this check must stay ahead of it.
    if (profiles.isEmpty()) {
      error = lineError(i, QStringLiteral("key before the first profile line"));
      return false;
    }
    // The reference is good for this pass of the loop only; a later append may move the list's
    // elements.
    Profile& p = profiles.last();
    // Text keys take this unquoted form, while number keys parse kv.value directly.
    const QByteArray text = unquote(kv.value);
    QString e;
    // Each branch below reports through ok and e, so the line number is added in one place after
    // the chain.
    bool ok = true;
    if (kv.key == "description") p.description = text;
    else if (kv.key == "single") ok = readSlots(kv.value, p.single, e);
    else if (kv.key == "joint") ok = readSlots(kv.value, p.joint, e);
    else if (kv.key == "single_amc") ok = readInt(kv.value, p.singleAmc, e);
    else if (kv.key == "joint_amc") ok = readInt(kv.value, p.jointAmc, e);
    else if (kv.key == "apply") p.apply = text;
    else if (kv.key == "default_zip") p.defaultZip = text;
    else if (kv.key == "default_zip_end") p.defaultZipEnd = text;
    else if (kv.key == "default_class") p.defaultClass = text;
    else if (kv.key == "flag") p.flag = text;
    else if (kv.key == "reserved") p.reserved = text;
    else if (kv.key == "exceptions") {
      const QList<QByteArray> fields = splitFields(kv.value);
      if (fields.size() != 19) {
        e = QStringLiteral("exceptions takes 19 values (slots 0 to 18)");
        ok = false;
      }
      // The loop ends at the first bad value, which keeps that value's message in e.
      for (int k = 0; ok && k < 19; ++k) ok = readInt(fields[k], p.exceptions[k], e);
    } else if (kv.key.startsWith("exception ")) {
      // The blank at the end of the tested prefix keeps "exception 5" apart from "exceptions", and
      // mid(10) skips the word and that blank to reach the slot number.
      qint64 slot = 0, value = 0;
      ok = readInt(kv.key.mid(10), slot, e) && readInt(kv.value, value, e);
      // The slot is checked before it is used as an index. Slot 0 is refused here and can be set
      // only through the 19-value exceptions key.
      if (ok && (slot < 1 || slot > 18)) {
        e = QStringLiteral("exception slot must be 1 to 18");
        ok = false;
      }
      if (ok) p.exceptions[slot] = value;
    } else {
      e = QStringLiteral("unknown key %1").arg(QString::fromLatin1(kv.key));
      ok = false;
    }
    if (!ok) {
      error = lineError(i, e);
      return false;
    }
  }
  // A block without profile lines gets this far with an empty list and hands zero bytes to
  // writeFile.
  QByteArray out;
  for (const Profile& p : profiles) out.append(packProfile(p));
  return writeFile(outDir, block.fileName, out, error);
}

// Same scheme as buildProfiles: a lane line opens a record with defaults, the keys after it fill
// that record, and packing waits until all lines are accepted.
bool buildLanes(const Block& block, const QString& outDir, QString& error) {
  QList<Lane> lanes;
  for (int i = 0; i < block.lines.size(); ++i) {
    const QByteArray& line = block.lines[i];
    if (line.startsWith("lane ") || line == "lane") {
      const QList<QByteArray> fields = splitFields(line.mid(4));
      if (fields.size() != 4) {
        error = lineError(i, QStringLiteral("lane takes four bounds: from-low from-high to-low to-high"));
        return false;
      }
      Lane lane;
      // Bounds stay text, so leading zeros are kept; packLane brings them to six bytes.
      for (int k = 0; k < 4; ++k) lane.bounds[k] = fields[k];
      lanes.append(lane);
      continue;
    }
    KeyValue kv;
    if (!splitKeyValue(line, kv)) {
      error = lineError(i, QStringLiteral("expected lane <bounds> or key = value"));
      return false;
    }
    if (lanes.isEmpty()) {
      error = lineError(i, QStringLiteral("key before the first lane line"));
      return false;
    }
    Lane& l = lanes.last();
    QString e;
    // Shared by the group keys mc, ltl, tl and amc. They assign it even after a failed parse,
    // which has no effect on output because the check on ok below ends the build.
    qint64 v = 0;
    bool ok = true;
    // Line order decides the result: "ltl = 55" followed by a single line replaces slots 2 to 7 of
    // the single set, while the joint set keeps 55.
    if (kv.key == "single") ok = readSlots(kv.value, l.single, e);
    else if (kv.key == "joint") ok = readSlots(kv.value, l.joint, e);
    else if (kv.key == "single_amc") ok = readInt(kv.value, l.singleAmc, e);
    else if (kv.key == "joint_amc") ok = readInt(kv.value, l.jointAmc, e);
    else if (kv.key == "mc") { ok = readInt(kv.value, v, e); setGroup(l, 1, 1, v); }
    else if (kv.key == "ltl") { ok = readInt(kv.value, v, e); setGroup(l, 2, 7, v); }
    else if (kv.key == "tl") { ok = readInt(kv.value, v, e); setGroup(l, 8, 10, v); }
    else if (kv.key == "amc") { ok = readInt(kv.value, v, e); l.singleAmc = l.jointAmc = v; }
    else if (kv.key == "apply") l.apply = unquote(kv.value);
    else if (kv.key == "filler") l.filler = unquote(kv.value);
    else {
      e = QStringLiteral("unknown key %1").arg(QString::fromLatin1(kv.key));
      ok = false;
    }
    if (!ok) {
      error = lineError(i, e);
      return false;
    }
  }
  QByteArray out;
  for (const Lane& l : lanes) out.append(packLane(l));
  return writeFile(outDir, block.fileName, out, error);
}

// Prints all eleven slots, which readSlots takes as the form that includes slot 0; a ten-value
// line would lose a slot 0 that is not zero.
QString slotsText(const QByteArray& data, qsizetype at) {
  QStringList values;
  for (int k = 0; k < 11; ++k) values << QString::number(getInt32(data, at + 4 * k));
  return values.join(' ');
}

// Tells of bytes the dump loops leave out. A profile file of 1234 bytes has two whole records and
// gives a note of 234 bytes; an exact multiple gives an empty string.
QString tailNote(qsizetype size, int length) {
  const qsizetype tail = size % length;
  return tail ? QStringLiteral("# %1 bytes after the last whole record\n").arg(tail) : QString();
}

bool dumpProfiles(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFileBytes(path, data, error)) return false;
  // Stops before a partial record, so the fixed offsets below stay inside r.
  for (qsizetype at = 0; at + 500 <= data.size(); at += 500) {
    const QByteArray r = data.mid(at, 500);
    out += QStringLiteral("profile %1\n").arg(quoted(r.mid(0, 30)));
    out += QStringLiteral("description = %1\n").arg(quoted(r.mid(30, 255)));
    out += QStringLiteral("single = %1\n").arg(slotsText(r, 285));
    out += QStringLiteral("single_amc = %1\n").arg(getInt32(r, 329));
    out += QStringLiteral("joint = %1\n").arg(slotsText(r, 333));
    out += QStringLiteral("joint_amc = %1\n").arg(getInt32(r, 377));
    out += QStringLiteral("apply = %1\n").arg(quoted(r.mid(381, 1)));
    out += QStringLiteral("default_zip = %1\n").arg(quoted(r.mid(382, 6)));
    out += QStringLiteral("default_zip_end = %1\n").arg(quoted(r.mid(388, 1)));
    out += QStringLiteral("default_class = %1\n").arg(quoted(r.mid(389, 4)));
    QStringList exceptions;
    // Uses the 19-value form because slot 0 has no single-slot key.
    for (int k = 0; k < 19; ++k) exceptions << QString::number(getInt16(r, 393 + 2 * k));
    out += QStringLiteral("exceptions = %1\n").arg(exceptions.join(' '));
    out += QStringLiteral("flag = %1\n").arg(quoted(r.mid(431, 1)));
    out += QStringLiteral("reserved = %1\n").arg(quoted(r.mid(432, 68)));
  }
  out += tailNote(data.size(), 500);
  return true;
}

// Writes the two line sets and two AMC values separately instead of as mc, ltl, tl or amc, since
// in a file the single and joint sides may differ.
bool dumpLanes(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFileBytes(path, data, error)) return false;
  for (qsizetype at = 0; at + 160 <= data.size(); at += 160) {
    const QByteArray r = data.mid(at, 160);
    out += QStringLiteral("lane %1 %2 %3 %4\n")
               .arg(quoted(r.mid(0, 6)), quoted(r.mid(6, 6)), quoted(r.mid(12, 6)), quoted(r.mid(18, 6)));
    out += QStringLiteral("single = %1\n").arg(slotsText(r, 24));
    out += QStringLiteral("single_amc = %1\n").arg(getInt32(r, 68));
    out += QStringLiteral("joint = %1\n").arg(slotsText(r, 72));
    out += QStringLiteral("joint_amc = %1\n").arg(getInt32(r, 116));
    out += QStringLiteral("apply = %1\n").arg(quoted(r.mid(120, 1)));
    out += QStringLiteral("filler = %1\n").arg(quoted(r.mid(121, 37)));
    // Written as a remark because there is no key that could set these two bytes.
    if (r.mid(158, 2) != "\r\n") out += QStringLiteral("# record does not end in CR LF\n");
  }
  out += tailNote(data.size(), 160);
  return true;
}

// The help text repeats the keys that buildProfiles tests, the record width and the slot rules, so
// a change to any of them has to be made in both places.
const Registrar profilesKind(Kind{
    "profiles",
    QStringLiteral(
        "Profiles.dat: 500-byte customer discount profiles, in the order given.\n"
        "  profile <name>              starts a record with every field at its default\n"
        "  description = <text>        texts: quoted keeps blanks; cut or blank-padded to width\n"
        "  single = <10 or 11 values>  single-line discounts, hundredths of a percent; 10 values\n"
        "                              are slots 1 to 10 (slot 0 = 0), 11 are slots 0 to 10\n"
        "  single_amc = <cents>        joint = ..., joint_amc = <cents> likewise\n"
        "  apply = C|R   default_zip = <6>   default_zip_end = O|D   default_class = <4>\n"
        "  exceptions = <19 values>    class exception slots 0 to 18 (default 0 1 2 ... 18)\n"
        "  exception <i> = <j>         one slot (1 to 18)\n"
        "  flag = Y|N   reserved = <68>"),
    buildProfiles, dumpProfiles});

const Registrar lanesKind(Kind{
    "lanes",
    QStringLiteral(
        "A lane file (<profile>.lan, TEMPLANE.DAT): 160-byte lane discounts, in the order given.\n"
        "  lane <from-low> <from-high> <to-low> <to-high>   bounds, blank-padded to 6\n"
        "  mc = <n>  ltl = <n>  tl = <n>  amc = <n>   groups (slot 1, 2-7, 8-10, AMCs), single and\n"
        "                                             joint alike; whole percent / whole dollars\n"
        "  single = <10 or 11 values>  joint = ...    slots as for profiles\n"
        "  single_amc = <n>  joint_amc = <n>  apply = C  filler = <37>"),
    buildLanes, dumpLanes});

}  // namespace
}  // namespace builder

// Builder kinds for the address books of the bill of lading program: SHIPPER.DAT and CONSIGNE.DAT
// (2800-byte records with 21 article templates) and THIRDPTY.DAT (120-byte records), with dumps
// in the same syntax.
#include "tools/builder/builder.h"

#include <QFile>
#include <functional>

namespace builder {
namespace {

// Address record, offsets of the file layout: name 0 (30), address 30 (35), city 65 (20),
// state 85 (2), ZIP 87 (13), phone 100 (20), special instructions 120 (200), article
// descriptions 320 (21 x 100), classes 2420 (21 x 15), HM marks 2735 (21 x 1), reserved 2756 (44).
constexpr int kTemplates = 21;
// The articles take 21 * (100 + 15 + 1) = 2436 bytes; with 320 before them and 44 after, that
// makes 2800. The dump steps by this length, so it must agree with packAddress.
constexpr int kAddressLength = 2800;
// 30 + 35 + 35 + 20, the widths written by packThirdParty.
constexpr int kThirdPartyLength = 120;

// The three article arrays belong together by index. A field left empty is written as blanks, so a
// new record is valid without further setup.
struct Address {
  QByteArray name, address, city, state, zip, phone, special;
  QByteArray description[kTemplates], freightClass[kTemplates], hm[kTemplates];
  QByteArray reserved;
};

// The order of these calls is the layout, since each one appends exactly its width. Changing a
// width or the order moves everything behind it, and dumpAddresses, which reads by fixed offsets,
// has to change with it.
QByteArray packAddress(const Address& a) {
  QByteArray out;
  putText(out, a.name, 30);
  putText(out, a.address, 35);
  putText(out, a.city, 20);
  putText(out, a.state, 2);
  putText(out, a.zip, 13);
  putText(out, a.phone, 20);
  putText(out, a.special, 200);
  // The articles are stored by column, not one after the other: all descriptions, then all
  // classes, then all marks. Template 2 thus has its description at 520, its class at 2450 and its
  // mark at 2737.
  for (const QByteArray& d : a.description) putText(out, d, 100);
  for (const QByteArray& c : a.freightClass) putText(out, c, 15);
  for (const QByteArray& h : a.hm) putText(out, h, 1);
  putText(out, a.reserved, 44);
  return out;
}

// Third party record: name 0 (30), address 30 (35), city-state-ZIP line 65 (35), phone 100 (20).
struct ThirdParty {
  QByteArray name, address, cityStateZip, phone;
};

QByteArray packThirdParty(const ThirdParty& t) {
  QByteArray out;
  putText(out, t.name, 30);
  putText(out, t.address, 35);
  putText(out, t.cityStateZip, 35);
  putText(out, t.phone, 20);
  return out;
}

// The index starts at 0 and counts body lines only. Comments and blank lines are already gone, so
// the number can be lower than the distance from the "@" line in the text.
QString lineError(int index, const QString& message) {
  return QStringLiteral("body line %1: %2").arg(index + 1).arg(message);
}

// "article <k> = <description> [<class> [<hm>]]", k 0 to 20; quoted texts keep their blanks.
bool readArticle(const KeyValue& kv, Address& a, QString& error) {
  qint64 k = -1;
  // 8 is the length of "article " with its blank. The range is checked here because k goes
  // straight into arrays of 21.
  if (!toInt(kv.key.mid(8), k) || k < 0 || k >= kTemplates) {
    error = QStringLiteral("article takes a template number 0 to 20");
    return false;
  }
  const QList<QByteArray> fields = splitFields(kv.value);
  // A quoted empty text counts as a field, so "PARTS" "" "X" sets a mark and leaves the class
  // blank.
  if (fields.isEmpty() || fields.size() > 3) {
    error = QStringLiteral("article = <description> [<class> [<hm>]]");
    return false;
  }
  a.description[k] = fields[0];
  // value gives an empty text for a field that is not there. Naming the same template again
  // therefore also clears a class or mark set before.
  a.freightClass[k] = fields.value(1);
  a.hm[k] = fields.value(2);
  return true;
}

// The body of a book: "record <name>" starts a record, "key = value" lines fill it through set,
// which answers false with a message for a key it does not know.
template <typename Record>
bool parseRecords(const Block& block, QList<Record>& records,
                  const std::function<bool(Record&, const KeyValue&, QString&)>& set, QString& error) {
  for (int i = 0; i < block.lines.size(); ++i) {
    const QByteArray& line = block.lines[i];
    // The blank after the word keeps a key that merely begins with "record" from starting a new
    // record.
    if (line.startsWith("record ") || line == "record") {
      records.append(Record{});
      // Every record type used here needs a name member. The cut leaves the blank before the name,
      // which unquote trims; a bare "record" gives an empty name.
      records.last().name = unquote(line.mid(6));
      continue;
    }
    KeyValue kv;
    if (!splitKeyValue(line, kv)) {
      error = lineError(i, QStringLiteral("expected record <name> or key = value"));
      return false;
    }
    // Calling last on an empty list is not allowed, so this check has to come before set.
    if (records.isEmpty()) {
      error = lineError(i, QStringLiteral("key before the first record line"));
      return false;
    }
    QString e;
    if (!set(records.last(), kv, e)) {
      error = lineError(i, e);
      return false;
    }
  }
  return true;
}

QString unknownKey(const KeyValue& kv) { return QStringLiteral("unknown key %1").arg(QString::fromLatin1(kv.key)); }

// The name is not a key here, as only the record line sets it. An article line is passed on with
// its raw value, because splitFields needs the quotes that text has already lost.
bool setAddressField(Address& a, const KeyValue& kv, QString& error) {
  const QByteArray text = unquote(kv.value);
  if (kv.key == "address") a.address = text;
  else if (kv.key == "city") a.city = text;
  else if (kv.key == "state") a.state = text;
  else if (kv.key == "zip") a.zip = text;
  else if (kv.key == "phone") a.phone = text;
  else if (kv.key == "special") a.special = text;
  else if (kv.key == "reserved") a.reserved = text;
  else if (kv.key.startsWith("article ")) return readArticle(kv, a, error);
  else {
    error = unknownKey(kv);
    return false;
  }
  return true;
}

bool setThirdPartyField(ThirdParty& t, const KeyValue& kv, QString& error) {
  const QByteArray text = unquote(kv.value);
  if (kv.key == "address") t.address = text;
  else if (kv.key == "city_state_zip") t.cityStateZip = text;
  else if (kv.key == "phone") t.phone = text;
  else {
    error = unknownKey(kv);
    return false;
  }
  return true;
}

bool buildAddresses(const Block& block, const QString& outDir, QString& error) {
  QList<Address> records;
  // The file is written only after the whole block has been read, so a bad line leaves an existing
  // file as it was. The record type is spelled out because it cannot be deduced from a plain
  // function passed as a std::function.
  if (!parseRecords<Address>(block, records, setAddressField, error)) return false;
  QByteArray out;
  for (const Address& a : records) out.append(packAddress(a));
  return writeFile(outDir, block.fileName, out, error);
}

bool buildThirdParties(const Block& block, const QString& outDir, QString& error) {
  QList<ThirdParty> records;
  if (!parseRecords<ThirdParty>(block, records, setThirdPartyField, error)) return false;
  QByteArray out;
  for (const ThirdParty& t : records) out.append(packThirdParty(t));
  return writeFile(outDir, block.fileName, out, error);
}

// The note starts with "#", so the parser skips it when a dump is used as a description. A file of
// 2850 bytes gives a note of 50 bytes.
QString tailNote(qsizetype size, int length) {
  const qsizetype tail = size % length;
  return tail ? QStringLiteral("# %1 bytes after the last whole record\n").arg(tail) : QString();
}

bool dumpAddresses(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFileBytes(path, data, error)) return false;
  // Only whole records are dumped; what is left over is counted by tailNote.
  for (qsizetype at = 0; at + kAddressLength <= data.size(); at += kAddressLength) {
    const QByteArray r = data.mid(at, kAddressLength);
    // The texts are written at full width with their padding, unlike in the accessorial dump.
    out += QStringLiteral("record %1\n").arg(quoted(r.mid(0, 30)));
    out += QStringLiteral("address = %1\n").arg(quoted(r.mid(30, 35)));
    out += QStringLiteral("city = %1\n").arg(quoted(r.mid(65, 20)));
    out += QStringLiteral("state = %1\n").arg(quoted(r.mid(85, 2)));
    out += QStringLiteral("zip = %1\n").arg(quoted(r.mid(87, 13)));
    out += QStringLiteral("phone = %1\n").arg(quoted(r.mid(100, 20)));
    out += QStringLiteral("special = %1\n").arg(quoted(r.mid(120, 200)));
    for (int k = 0; k < kTemplates; ++k) {
      const QByteArray description = r.mid(320 + 100 * k, 100);
      const QByteArray freightClass = r.mid(2420 + 15 * k, 15);
      const QByteArray hm = r.mid(2735 + k, 1);
      // Blank templates are left out, as a new record has them.
      if (description.trimmed().isEmpty() && freightClass.trimmed().isEmpty() && hm.trimmed().isEmpty()) continue;
      // Class and mark are written even when blank, so that each keeps its place in the line. The
      // three texts go in with one arg call, which leaves percent signs in them alone.
      out += QStringLiteral("article %1 = %2 %3 %4\n").arg(k).arg(quoted(description), quoted(freightClass), quoted(hm));
    }
    out += QStringLiteral("reserved = %1\n").arg(quoted(r.mid(2756, 44)));
  }
  out += tailNote(data.size(), kAddressLength);
  return true;
}

bool dumpThirdParties(const QString& path, QString& out, QString& error) {
  QByteArray data;
  if (!readFileBytes(path, data, error)) return false;
  // The same walk as in dumpAddresses, with the offsets of packThirdParty.
  for (qsizetype at = 0; at + kThirdPartyLength <= data.size(); at += kThirdPartyLength) {
    const QByteArray r = data.mid(at, kThirdPartyLength);
    out += QStringLiteral("record %1\n").arg(quoted(r.mid(0, 30)));
    out += QStringLiteral("address = %1\n").arg(quoted(r.mid(30, 35)));
    out += QStringLiteral("city_state_zip = %1\n").arg(quoted(r.mid(65, 35)));
    out += QStringLiteral("phone = %1\n").arg(quoted(r.mid(100, 20)));
  }
  out += tailNote(data.size(), kThirdPartyLength);
  return true;
}

// This has to stay above the two registrars that use it, because objects in one source file are
// initialized in the order they are written.
const QString kAddressHelp = QStringLiteral(
    "%1: 2800-byte address records with 21 article templates, in the order given.\n"
    "  record <name>               starts a record, every other field blank\n"
    "  address = <text>  city = <text>  state = <2>  zip = <13>  phone = <20>  special = <200>\n"
    "                              texts: quoted keeps blanks; cut or blank-padded to width\n"
    "  article <k> = <description> [<class> [<hm>]]   template k (0 to 20): 100, 15, 1\n"
    "  reserved = <44>");

// Both address kinds share their functions and differ only in name and help. The file written is
// the one named on the "@" line, not the one in the help.
const Registrar shippersKind(Kind{"shippers", kAddressHelp.arg("SHIPPER.DAT"), buildAddresses, dumpAddresses});
const Registrar consigneesKind(Kind{"consignees", kAddressHelp.arg("CONSIGNE.DAT"), buildAddresses, dumpAddresses});

const Registrar thirdPartiesKind(Kind{
    "thirdparties",
    QStringLiteral("THIRDPTY.DAT: 120-byte third party records, in the order given.\n"
                   "  record <name>               starts a record (30)\n"
                   "  address = <35>  city_state_zip = <35>  phone = <20>"),
    buildThirdParties, dumpThirdParties});

}  // namespace
}  // namespace builder

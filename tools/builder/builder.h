#pragma once
// The data builder: readable descriptions in, binary (and text) data files out.
//
// A description is a text of blocks. A block starts with a line "@<kind> <file name>" and runs
// to the next "@" line; "#" starts a comment line; blank lines are ignored. What the body lines
// of a block mean is up to its kind, which documents itself in kindHelp(). Every kind is written
// from the documented record tables, independently of the programs' readers.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace builder {

struct Block {
  QByteArray kind;
  QString fileName;         // as written after the kind (may be empty for kinds that name their files)
  QList<QByteArray> lines;  // body lines, comments and blank lines removed, trimmed
  int firstLine = 0;        // line number of the "@" line, for messages
};

// Writes the files of one block into outDir; false with a message on error.
using BuildFunction = std::function<bool(const Block& block, const QString& outDir, QString& error)>;
// Writes a readable dump of a data file; false with a message when the file cannot be read.
using DumpFunction = std::function<bool(const QString& path, QString& out, QString& error)>;

struct Kind {
  QByteArray name;
  QString help;  // the body syntax, for --help
  BuildFunction build;
  DumpFunction dump;  // may be empty
};

// Each kind registers itself from its own source file.
struct Registrar {
  explicit Registrar(Kind kind);
};
const QList<Kind>& kinds();

bool parseDescription(const QByteArray& text, QList<Block>& blocks, QString& error);
bool buildFromDescription(const QByteArray& text, const QString& outDir, QString& error);
bool dumpFile(const QByteArray& kind, const QString& path, QString& out, QString& error);

// Helpers for kinds: "key = value" body lines, values kept as bytes (Windows-1252).
struct KeyValue {
  QByteArray key;
  QByteArray value;
};
bool splitKeyValue(const QByteArray& line, KeyValue& out);
// The value of a quoted text ("ABC  ") keeps its blanks; an unquoted one is trimmed.
QByteArray unquote(const QByteArray& value);
bool toInt(const QByteArray& text, qint64& out);
// Splits on blanks and tabs, keeping "quoted texts" whole.
QList<QByteArray> splitFields(const QByteArray& line);
bool writeFile(const QString& outDir, const QString& name, const QByteArray& content, QString& error);
// The whole file, for the dumps; false with the reason in error.
bool readFileBytes(const QString& path, QByteArray& data, QString& error);
// A record text as a dump writes it: between double quotes, blanks kept.
QString quoted(const QByteArray& text);

// Little-endian packing, written here on its own rather than borrowed from the programs.
void putInt16(QByteArray& out, qint64 value);
void putInt24(QByteArray& out, qint64 value);
void putInt32(QByteArray& out, qint64 value);
void putText(QByteArray& out, const QByteArray& text, int width, char pad = ' ');
qint64 getInt16(const QByteArray& data, qsizetype at);
qint64 getInt24(const QByteArray& data, qsizetype at);
qint64 getInt32(const QByteArray& data, qsizetype at);

}  // namespace builder

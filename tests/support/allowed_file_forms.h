#pragma once
// Forms a data file may take that differ from the demo's but that its layout allows: the bytes a
// layout leaves free filled, columns that are not read written, and the other line-end forms of a
// text table. A reader must read each as the plain file, and a check must accept it.
#include "platform/binary_io.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

using FileForm = std::function<QByteArray(const QByteArray&)>;

inline QByteArray withLfLineEnds(const QByteArray& text) { return QByteArray(text).replace("\r\n", "\n"); }

inline QByteArray withoutLastLineEnd(const QByteArray& text) {
  QByteArray out = text;
  if (out.endsWith('\n')) out.chop(1);
  if (out.endsWith('\r')) out.chop(1);
  return out;
}

inline QByteArray withBlankLastLine(const QByteArray& text) { return text + (text.endsWith("\r\n") ? "\r\n" : "\n"); }

// Every non-blank line from its first line on has c in the column (1-based), padded with blanks
// to reach it.
inline FileForm withColumn(int column, char c, int firstLine = 1) {
  return [=](const QByteArray& text) {
    const bool crlf = text.contains("\r\n");
    QList<QByteArray> lines = withLfLineEnds(text).split('\n');
    const bool ended = text.endsWith('\n');
    if (ended) lines.removeLast();
    for (qsizetype i = firstLine - 1; i < lines.size(); ++i) {
      if (lines[i].trimmed().isEmpty()) continue;
      if (lines[i].size() < column) lines[i] = lines[i].leftJustified(column, ' ');
      lines[i][column - 1] = c;
    }
    QByteArray out = lines.join(crlf ? "\r\n" : "\n");
    if (ended) out += crlf ? "\r\n" : "\n";
    return out;
  };
}

// Text after the last column a row's reader reads, on every non-blank line from firstLine on.
inline FileForm withTextAfter(int lastColumn, int firstLine = 1) {
  return [=](const QByteArray& text) {
    QByteArray out = text;
    for (int column = lastColumn + 1; column <= lastColumn + 6; ++column)
      out = withColumn(column, column == lastColumn + 1 ? ' ' : 'Z', firstLine)(out);
    return out;
  };
}

// A base rate file with free bytes between its last rate base record and class factor table 1,
// the header's distance to the tables moved by as many.
inline QByteArray withFillerBeforeFactorTables(const QByteArray& baseRates, int bytes, char filler) {
  platform::LeReader header(baseRates);
  const int32_t recordStart = header.i32();
  const int32_t tableStart = header.i32();
  const qsizetype tablesAt = qsizetype(recordStart) - 1 + tableStart;
  QByteArray out = baseRates.left(tablesAt) + QByteArray(bytes, filler) + baseRates.mid(tablesAt);
  platform::LeWriter moved;
  moved.i32(tableStart + bytes);
  out.replace(4, 4, moved.data());
  return out;
}

// The text tables of the demo folder, each with the forms its lines may take.
struct TextTableForm {
  const char* what;
  FileForm form;
};
inline const std::vector<TextTableForm>& textTableForms() {
  static const std::vector<TextTableForm> forms = {
      {"LF line ends", withLfLineEnds},
      {"no line end after the last line", withoutLastLineEnd},
      {"LF line ends, none after the last line", [](const QByteArray& t) { return withoutLastLineEnd(withLfLineEnds(t)); }},
      {"a blank line at the end", withBlankLastLine},
  };
  return forms;
}
inline const std::vector<const char*>& demoTextTables() {
  static const std::vector<const char*> tables = {"KST001MC.261", "KST001CM.261",  "AFSFILE.DAT",   "VNLPKGAZ.261",
                                                  "AMC.TXT",      "PACKAGEMC.DAT", "DREKSAMC.DAT",  "PELLWOCHG.DAT",
                                                  "PROFCTL.TXT",  "MCF.chg",       "CANZIP.IDX"};
  return tables;
}

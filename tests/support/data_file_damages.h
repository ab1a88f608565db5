#pragma once
// The damages a data file of the demo folder meets, for the tables of the readers' and the
// update's checks: cut inside a record or line, cut at a boundary, the same length of random bytes
// or of NULs (what a file system leaves after a crash), a letter in one digit field, empty.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <vector>

// A data file of the demo folder: its record length (0 for a text table, whose records are lines)
// and the offset of one of its digits (-1 when the layout has no text digits).
struct DemoDataFile {
  const char* name;
  qsizetype recordLength;
  qsizetype digitAt;
};

inline const std::vector<DemoDataFile>& demoDataFiles() {
  static const std::vector<DemoDataFile> files = {
      {"KST001.SPC", 240, -1},        {"KST001ZB.261", 14, -1},      {"KST001MX.261", 1, -1},
      {"KST001BR.261", 60, -1},       {"KST001ER.261", 1144, -1},    {"KST001AE.261", 1716, -1},
      {"KST001LA.261", 1, -1},        {"KST001MC.261", 0, 3},        {"KST001CM.261", 0, 3},
      {"AFSFILE.DAT", 0, 1},          {"VNLPKGZB.261", 2, -1},       {"VNLPKGMX.261", 2, -1},
      {"VNLPKGRT.261", 36, -1},       {"VNLPKGAA.261", 38, -1},      {"VNLPKGAZ.261", 0, 6},
      {"VARNELDP.DAT", 1, -1},        {"AMC.TXT", 0, -2},            {"PACKAGEMC.DAT", 0, 5},
      {"DREKSAMC.DAT", 0, 3},         {"PELLWOCHG.DAT", 0, 8},       {"DIRECTPT.DAT", 1, -1},
      {"ACCESS.DAT", 389, 30},        {"Profiles.dat", 500, -1},     {"Harbor Supply Co.lan", 160, -1},
      {"PROFCTL.TXT", 0, 22},
  };
  return files;
}

struct DataFileDamage {
  QString what;
  QByteArray content;
};

// The damages of a file of that layout. A binary file's last record loses its second half (a
// text table its last line end) and, at a boundary, its last whole record (line); a text table
// gets a letter in a digit (digitAt -2: the first digit of its last line).
inline std::vector<DataFileDamage> dataFileDamages(const DemoDataFile& file, const QByteArray& whole) {
  std::vector<DataFileDamage> damages;
  const qsizetype unit = file.recordLength;
  if (unit > 1) {
    damages.push_back({"cut inside its last record", whole.left(whole.size() - unit / 2)});
    damages.push_back({"cut before its last record", whole.left(whole.size() - unit)});
  } else if (unit == 0) {
    damages.push_back({"cut inside its last line", whole.left(whole.size() - 2)});
    const qsizetype lastLine = whole.lastIndexOf('\n', whole.size() - 2) + 1;
    damages.push_back({"cut before its last line", whole.left(lastLine)});
  } else {
    damages.push_back({"cut short by a byte", whole.left(whole.size() - 1)});
    damages.push_back({"cut to half", whole.left(whole.size() / 2)});
  }
  QByteArray random(whole.size(), '\0');
  QRandomGenerator generator(20261213);
  for (char& c : random) c = char(generator.bounded(256));
  damages.push_back({"random bytes", random});
  damages.push_back({"NUL-filled", QByteArray(whole.size(), '\0')});
  qsizetype digit = file.digitAt;
  if (digit == -2) digit = whole.lastIndexOf('\n', whole.size() - 2) + 1;
  if (digit >= 0) {
    QByteArray letter = whole;
    letter[digit] = 'A';
    damages.push_back({"a letter in a digit field", letter});
  }
  damages.push_back({"empty", QByteArray()});
  return damages;
}

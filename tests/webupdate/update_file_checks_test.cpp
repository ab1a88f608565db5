// The update's check of each downloaded data file is the check its reader makes: every data file
// of the demo folder is whole, and each damage of it (cut inside or at a boundary, random bytes,
// NULs, a letter in a digit field, empty) is refused, but for the damages its layout cannot tell
// from a whole file, listed here with the reason.
#include "tests/support/allowed_file_forms.h"
#include "tests/support/data_file_damages.h"
#include "tests/support/program_folder.h"
#include "webupdate/update_file_checks.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Damages a layout cannot tell from a whole file, each with a whole file it could be.
const QSet<QString> kCannotTell = {
    // Files of one record per ZIP or code up to the last the tariff has: one record fewer is a
    // tariff that ends a ZIP earlier.
    "KST001ZB.261: cut before its last record", "VNLPKGZB.261: cut before its last record",
    // The package matrix may end before its last cells, which then have no zone.
    "VNLPKGMX.261: cut before its last record",
    "VARNELDP.DAT: cut short by a byte", "VARNELDP.DAT: cut to half",
    // Lists of records or rows: one fewer is a shorter list.
    "KST001AE.261: cut before its last record", "ACCESS.DAT: cut before its last record",
    "Profiles.dat: cut before its last record", "Harbor Supply Co.lan: cut before its last record",
    "KST001MC.261: cut before its last line", "VNLPKGAZ.261: cut before its last line",
    "AMC.TXT: cut before its last line", "PACKAGEMC.DAT: cut before its last line",
    "DREKSAMC.DAT: cut before its last line", "PELLWOCHG.DAT: cut before its last line",
    "PROFCTL.TXT: cut before its last line",
    // A cut that takes a text table's last line end and nothing more leaves a last line without
    // its line end, a form the readers read as the whole line.
    "KST001MC.261: cut inside its last line", "KST001CM.261: cut inside its last line",
    "AFSFILE.DAT: cut inside its last line", "VNLPKGAZ.261: cut inside its last line",
    "AMC.TXT: cut inside its last line", "PACKAGEMC.DAT: cut inside its last line",
    "DREKSAMC.DAT: cut inside its last line", "PELLWOCHG.DAT: cut inside its last line",
    "PROFCTL.TXT: cut inside its last line",
    // Every byte of the map is a record number or 0 (no adjustment): only the adjustment file
    // beside it shows a number it does not hold, which the rating checks.
    "KST001LA.261: random bytes", "KST001LA.261: NUL-filled",
    // Area records past the last area: one fewer is a shorter list.
    "VNLPKGAA.261: cut before its last record",
    // A package tariff may have no areas: no area records or no keys.
    "VNLPKGAA.261: empty", "VNLPKGAZ.261: empty",
};

class UpdateFileChecksTest : public testing::Test {
protected:
  void SetUp() override {
    QDirIterator it(KOLT_DEMO_DIR, QDir::Files);
    while (it.hasNext()) {
      const QString source = it.next();
      ASSERT_TRUE(QFile::copy(source, folder.filePath(it.fileName()))) << source.toStdString();
    }
  }
  QString problemOf(const char* name, const QByteArray& content) {
    folder.write("download.upd", content);
    return downloadedFileProblem(name, folder.filePath("download.upd"));
  }
  ProgramFolder folder;
};

TEST_F(UpdateFileChecksTest, EveryDamageADataFileLayoutCanTellIsRefused) {
  for (const DemoDataFile& file : demoDataFiles()) {
    const QByteArray whole = folder.read(file.name);
    ASSERT_FALSE(whole.isEmpty()) << file.name;
    EXPECT_EQ(problemOf(file.name, whole), QString()) << file.name;
    for (const DataFileDamage& damage : dataFileDamages(file, whole)) {
      const QString what = QString::fromLatin1(file.name) + ": " + damage.what;
      const QString problem = problemOf(file.name, damage.content);
      if (kCannotTell.contains(what)) EXPECT_EQ(problem, QString()) << what.toStdString();
      else EXPECT_NE(problem, QString()) << what.toStdString();
    }
  }
}

// The city-state file, the ZIP terminal file and the terminal data file an update brings are
// checked as their readers check them. A ZIP terminal slot is two bytes of any value: only a length that ends inside a slot
// tells a damaged one from a whole one.
TEST_F(UpdateFileChecksTest, TheCityAndTerminalFilesAnUpdateBringsAreCheckedWhole) {
  const QSet<QString> cannotTell = {"ZIPTERM.DAT: random bytes", "ZIPTERM.DAT: NUL-filled",
                                    // One terminal fewer is a carrier with fewer terminals.
                                    "TERMDATA.DAT: cut before its last record"};
  // The terminal data file's telephone number is ten digits at offset 85.
  for (const DemoDataFile& file : {DemoDataFile{"USCITY.DAT", 1, -1}, DemoDataFile{"ZIPTERM.DAT", 1, -1},
                                   DemoDataFile{"TERMDATA.DAT", 200, 85}}) {
    const char* name = file.name;
    const QByteArray whole = folder.read(name);
    ASSERT_FALSE(whole.isEmpty()) << name;
    EXPECT_EQ(problemOf(name, whole), QString()) << name;
    for (const DataFileDamage& damage : dataFileDamages(file, whole)) {
      const QString what = QString::fromLatin1(name) + ": " + damage.what;
      const QString problem = problemOf(name, damage.content);
      if (cannotTell.contains(what)) EXPECT_EQ(problem, QString()) << what.toStdString();
      else EXPECT_NE(problem, QString()) << what.toStdString();
    }
  }
}

// What a layout leaves free is no damage: the update installs each form the readers read as the
// plain file (free bytes before the class factor tables, columns that are not read, the other
// line-end forms of a text table) and the demo's smallest files.
TEST_F(UpdateFileChecksTest, EveryFormALayoutAllowsIsInstalled) {
  struct Case {
    const char* file;
    const char* what;
    FileForm form;
  };
  std::vector<Case> cases = {
      {"KST001BR.261", "NUL bytes before the factor tables",
       [](const QByteArray& c) { return withFillerBeforeFactorTables(c, 60, '\0'); }},
      {"KST001BR.261", "0xFF bytes before the factor tables",
       [](const QByteArray& c) { return withFillerBeforeFactorTables(c, 61, '\xFF'); }},
      {"PELLWOCHG.DAT", "a star in column 6", withColumn(6, '*')},
      {"PELLWOCHG.DAT", "text after column 12", withTextAfter(12)},
      {"KST001MC.261", "letters in columns 7-12", withColumn(8, 'X')},
      {"AMC.TXT", "text after column 17", withTextAfter(17, 8)},
      {"DREKSAMC.DAT", "text after column 25", withTextAfter(25)},
      {"VNLPKGAZ.261", "text after column 11", withTextAfter(11)},
      {"PROFCTL.TXT", "text after column 24", withTextAfter(24)},
      {"CANZIP.IDX", "text after column 9", withTextAfter(9)},
      {"KST001.SPC", "bytes after its record", [](const QByteArray& c) { return c + "NOT READ"; }},
      {"KST001.SPC", "ending after the absolute minimum",
       [](const QByteArray& c) { return c.left(188); }},
      {"CANTERM.DAT", "its last record without the two bytes that are not read",
       [](const QByteArray& c) { return c.left(c.size() - 2); }},
      {"MCF.chg", "as the demo has it (6 bytes)", [](const QByteArray& c) { return c; }},
      {"MCF.chg", "a blank line: no least charge", [](const QByteArray&) { return QByteArray("\r\n"); }},
      {"AFSFILE.DAT", "as the demo has it (7 bytes)", [](const QByteArray& c) { return c; }},
      {"AFSFILE.DAT", "one digit and no line end", [](const QByteArray&) { return QByteArray("9"); }},
  };
  for (const char* table : demoTextTables()) {
    for (const TextTableForm& form : textTableForms()) cases.push_back({table, form.what, form.form});
  }
  for (const Case& c : cases) {
    const QByteArray whole = folder.read(c.file);
    ASSERT_FALSE(whole.isEmpty()) << c.file;
    EXPECT_EQ(problemOf(c.file, c.form(whole)), QString()) << c.file << ": " << c.what;
  }
}

// A value no layout allows in its place is refused by name, as the readers refuse it.
TEST_F(UpdateFileChecksTest, ValuesTheLayoutRulesOutAreRefused) {
  const auto setBytes = [](qsizetype at, QByteArray bytes) {
    return [at, bytes](const QByteArray& c) { return QByteArray(c).replace(at, bytes.size(), bytes); };
  };
  const auto replaced = [](const char* from, const char* to) {
    return [from, to](const QByteArray& c) {
      EXPECT_TRUE(c.contains(from)) << from;
      return QByteArray(c).replace(from, to);
    };
  };
  struct Case {
    const char* file;
    const char* what;
    FileForm damage;
  };
  const Case cases[] = {
      {"KST001.SPC", "deficit rate basis NUL", setBytes(183, QByteArray(1, '\0'))},
      {"KST001.SPC", "deficit rate basis a digit", setBytes(183, "7")},
      {"KST001.SPC", "absolute minimum below 0", setBytes(184, QByteArray("\xFF\xFF\xFF\xFF", 4))},
      {"KST001.SPC", "cut before its absolute minimum ends", [](const QByteArray& c) { return c.left(187); }},
      {"Harbor Supply Co.lan", "a letter in a ZIP Code", setBytes(0, "X")},
      {"Harbor Supply Co.lan", "a Canadian code in lower case", setBytes(0, "k7l1a1")},
      {"PROFCTL.TXT", "a letter in a ZIP Code", setBytes(0, "X")},
      {"VNLPKGAZ.261", "a letter in a ZIP Code", setBytes(0, "X")},
      {"KST001ER.261", "NUL-filled", [](const QByteArray& c) { return QByteArray(c.size(), '\0'); }},
      {"KST001AE.261", "NUL-filled", [](const QByteArray& c) { return QByteArray(c.size(), '\0'); }},
      {"VNLPKGAA.261", "NUL-filled", [](const QByteArray& c) { return QByteArray(c.size(), '\0'); }},
      {"KST001MX.261", "NUL-filled", [](const QByteArray& c) { return QByteArray(c.size(), '\0'); }},
      {"MCF.chg", "a letter among its digits", [](const QByteArray&) { return QByteArray("15X0\r\n"); }},
      {"MCF.chg", "a charge below 0", [](const QByteArray&) { return QByteArray("-99999\r\n"); }},
      {"CANTERM.DAT", "letters for the terminal number", setBytes(6, "ABC")},
      {"CANTERM.DAT", "a letter for the extra days", setBytes(10, "X")},
      {"CANTERM.DAT", "LF line ends (12-byte records)", withLfLineEnds},
      {"CANZIP.IDX", "a letter in a record number", setBytes(5, "X")},
      {"PELLWOCHG.DAT", "a letter in a ZIP Code", setBytes(0, "X")},
      {"DREKSAMC.DAT", "a letter in a charge", setBytes(24, "X")},
      {"DREKSAMC.DAT", "a ZIP Code with a blank after its digits", replaced("10000", "1000 ")},
  };
  for (const Case& c : cases) {
    const QByteArray whole = folder.read(c.file);
    ASSERT_FALSE(whole.isEmpty()) << c.file;
    EXPECT_NE(problemOf(c.file, c.damage(whole)), QString()) << c.file << ": " << c.what;
  }
}

}  // namespace

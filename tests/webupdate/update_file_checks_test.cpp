// The update's check of each downloaded data file is the check its reader makes: every data file
// of the demo folder is whole, and each damage of it (cut inside or at a boundary, random bytes,
// NULs, a letter in a digit field, empty) is refused, but for the damages its layout cannot tell
// from a whole file, listed here with the reason.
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

}  // namespace

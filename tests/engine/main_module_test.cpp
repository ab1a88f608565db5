#include "engine/main_module.h"

#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/url_opener.h"
#include "tests/engine/startup_folder.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"
#include "platform/working_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class MainModuleTest : public ::testing::Test {
protected:
};

// The first line of OWNER.TXT, trimmed, names the licensee. When it is blank or begins with "none"
// in any case, or there is no file, the title falls back to the tariff name without its padding.
// "Acme None Shippers" has the word further in and so counts as an owner.
TEST_F(MainModuleTest, TheWindowTitleRule) {
  struct Case {
    const char* tariffName;  // as stored in the 15 characters
    const char* owner;       // nullptr: no OWNER.TXT
    const char* title;
  };
  const Case cases[] = {
      {"KESTREL LTL 500", nullptr, "Shipment Rating : KESTREL LTL 500"},
      {"KESTREL LTL 500", "", "Shipment Rating : KESTREL LTL 500"},
      {"ABC            ", "   \r\nSecond Line Owner\r\n", "Shipment Rating : ABC"},
      {"ABC            ", "none - unlicensed copy\r\n", "Shipment Rating : ABC"},
      {"ABC            ", "NONE\r\n", "Shipment Rating : ABC"},
      {"ABC            ", "  Heron Supply Co  \r\nignored\r\n", "Shipment Rating : Licensed to Heron Supply Co"},
      {"ABC            ", "Acme None Shippers", "Shipment Rating : Licensed to Acme None Shippers"},
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    // A null owner leaves the file out, while "" writes an empty one; both must end in the tariff
    // name.
    if (c.owner) folder.write("OWNER.TXT", c.owner);
    TariffSpec spec;
    spec.TariffName = c.tariffName;
    EXPECT_EQ(ComposeWindowTitle(spec).toStdString(), c.title) << (c.owner ? c.owner : "(no file)");
  }
}


TEST_F(MainModuleTest, TheSharedStartUpStepsLoadTheProgramData) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  // Starting from another directory keeps the working folder check below from passing unless the
  // load itself changes it. The wrong ini path on the next line does the same for the settings
  // file.
  platform::setWorkingFolder(QDir::tempPath());  // the program folder becomes the working directory
  platform::setIniFilePath("elsewhere/KOLT.INI");

  QString error;
  ASSERT_TRUE(LoadProgramData(folder.path(), error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
  EXPECT_EQ(platform::iniFilePath(), QDir(folder.path()).filePath("KOLT.INI"));
  EXPECT_EQ(startupTables().AmcRowCount, 1);
  EXPECT_EQ(startupTables().PackageMinCharge, 2500);
  EXPECT_EQ(startupTables().LaneMinCount, 1);
  EXPECT_EQ(startupTables().DeliverySurchargeAmounts.value(0), "20.00");
  TariffSpec spec;
  GetTariffSpec(spec);
  EXPECT_EQ(spec.TariffId, "KST001");
}

TEST_F(MainModuleTest, AMissingStartUpFileGivesTheTextToShow) {
  struct Case {
    const char* name;
    // Runs on a complete start-up folder and damages one thing in it, so the message can only come
    // from that damage. The lambdas capture nothing, which lets them convert to this plain
    // function pointer.
    void (*spoil)(const ProgramFolder&);
    const char* message;
  };
  const Case cases[] = {
      {"no PACKAGEMC.DAT", [](const ProgramFolder& f) { QFile::remove(f.filePath("PACKAGEMC.DAT")); },
       "File not found: PACKAGEMC.DAT"},
      {"no DREKSAMC.DAT", [](const ProgramFolder& f) { QFile::remove(f.filePath("DREKSAMC.DAT")); },
       "File not found: DREKSAMC.DAT"},
      {"no PELLWOCHG.DAT", [](const ProgramFolder& f) { QFile::remove(f.filePath("PELLWOCHG.DAT")); },
       "File not found: PELLWOCHG.DAT"},
      {"no AMC.TXT while switched on", [](const ProgramFolder& f) { QFile::remove(f.filePath("AMC.TXT")); },
       "File not found: AMC.TXT"},
      {"short PACKAGEMC.DAT", [](const ProgramFolder& f) { f.write("PACKAGEMC.DAT", "PMC002500\r\n"); },
       "Input past end of file: PACKAGEMC.DAT"},
      {"no tariff specification file", [](const ProgramFolder& f) { QFile::remove(f.filePath("KST001.SPC")); },
       "File not found: KST001.SPC"},
      {"tariff specification not set",
       [](const ProgramFolder& f) { f.writeIni("[Rating]\r\nUse Varnel AMC Table=YES\r\n"); },
       "No tariff specification file: [Rating] \"Tariff Spec File\" is not set in KOLT.INI"},
  };
  for (const Case& c : cases) {
    // Forgets what the previous case loaded or set before the next folder is tried.
    platform::resetProgramState();
    ProgramFolder folder;
    writeStartupFolder(folder);
    c.spoil(folder);
    QString error;
    EXPECT_FALSE(LoadProgramData(folder.path(), error)) << c.name;
    // Only the first line is compared here, since a missing specification file adds a paragraph,
    // which is checked separately below.
    EXPECT_EQ(error.section('\n', 0, 0).toStdString(), c.message);
    // The tariff specification is named by a setting: the message says where it was looked for.
    if (QByteArray(c.message).endsWith(".SPC"))
      EXPECT_TRUE(error.endsWith("\n\n[Rating] \"Tariff Spec File\" in KOLT.INI names this file; it was looked for in "
                                 "the program folder " + QDir::toNativeSeparators(folder.path()) + "."))
          << error.toStdString();
  }
}

// Both programs clean their folder as they start: the scratch files of a program killed part way
// through a save go, those of a program still running stay.
TEST_F(MainModuleTest, StartUpRemovesStaleScratchFilesAndKeepsALiveOne) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  // Yields a process id that belongs to no running process. The child leaves through _exit so that
  // it runs none of the test program's exit handlers, and it must be waited for, because an
  // unreaped child still holds its id.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const QString stale = ".SHIPPER.DAT." + QString::number(child) + "-0.tmp";
  // The parent of the test process is still running, so its id stands for a live program.
  const QString live = ".CONSIGNE.DAT." + QString::number(::getppid()) + "-0.tmp";
  for (const QString& name : {stale, live}) {
    folder.write(name, "partial");
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Both files are made ten minutes old, so age cannot be what tells them apart; only the
    // process id in the name differs in kind.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-600), QFileDevice::FileModificationTime));
  }
  QString error;
  ASSERT_TRUE(LoadProgramData(folder.path(), error)) << error.toStdString();
  EXPECT_FALSE(folder.exists(stale));
  EXPECT_TRUE(folder.exists(live));
}

TEST_F(MainModuleTest, WithoutTheAmcSwitchTheAmcTableStaysEmpty) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\n");
  // With the switch on, this missing file stops the load, as in the table of messages above; here
  // the load must succeed without it.
  QFile::remove(folder.filePath("AMC.TXT"));
  QString error;
  ASSERT_TRUE(LoadProgramData(folder.path(), error)) << error.toStdString();
  EXPECT_EQ(startupTables().AmcRowCount, 0);
}

// The calls build on each other: "Rating" is stored first, "set" and "GET" only answer it, and the
// last "SET" replaces it with "BOL".
TEST_F(MainModuleTest, ProgramSectionStoresOnlyOnTheExactRequestWord) {
  EXPECT_EQ(ProgramSection("Rating", "SET"), "Rating");
  EXPECT_EQ(ProgramSection("BOL", "set"), "Rating");
  EXPECT_EQ(ProgramSection("BOL", "GET"), "Rating");
  EXPECT_EQ(ProgramSection("BOL", "SET"), "BOL");
}


// A missing setting counts as NONE. The quotes in the third case keep the leading blank, so the
// value is no longer exactly NONE and is opened.
TEST_F(MainModuleTest, LaunchWebSiteOpensAnythingButTheExactNone) {
  struct Case {
    QByteArray ini;
    const char* opened;  // nullptr: nothing opened
  };
  const Case cases[] = {
      {"", nullptr},
      {"[Rating]\r\nLaunch URL=NONE\r\n", nullptr},
      {"[Rating]\r\nLaunch URL=\" NONE\"\r\n", " NONE"},
      {"[Rating]\r\nLaunch URL=https://kestrel.example/rates\r\n", "https://kestrel.example/rates"},
  };
  QStringList opened;
  platform::setUrlOpener([&](const QString& url) {
    opened << url;
    return true;
  });
  ScriptedInteraction ui;
  for (const Case& c : cases) {
    ProgramFolder folder;
    folder.writeIni(c.ini);
    // The opener appends to this one list across all cases, so it is emptied before each launch.
    opened.clear();
    LaunchWebSite();
    EXPECT_EQ(opened, c.opened ? QStringList{c.opened} : QStringList{}) << c.ini.toStdString();
  }
  EXPECT_TRUE(ui.messages().isEmpty());
  // The opener holds a reference to the local list and must not stay installed after the test
  // returns.
  platform::setUrlOpener({});
}

// Without a browser the user is given the address, to copy it into one.
TEST_F(MainModuleTest, ASiteNoBrowserOpensIsNamedInAMessage) {
  ProgramFolder folder;
  folder.writeIni("[Rating]\r\nLaunch URL=https://kestrel.example/rates\r\n");
  // Answering false reports that no browser took the address, which leads to the message.
  platform::setUrlOpener([](const QString&) { return false; });
  ScriptedInteraction ui;
  // The answer is queued before the launch, because the box is shown during that call.
  ui.answerNext(platform::MsgResult::OK);
  LaunchWebSite();
  platform::setUrlOpener({});
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, "No web browser could be started for the web site. Its address is:\r\n\r\n"
                                   "https://kestrel.example/rates");
  EXPECT_EQ(ui.messages()[0].title, "Web Site");
}


TEST_F(MainModuleTest, InitTariffFilesLoadsTheSpecification) {
  ProgramFolder folder;
  folder.writeIni(kStartupIni);
  folder.build(kStartupSpec);
  EXPECT_EQ(InitTariffFiles(), 0);
  folder.writeIni("");  // the record is kept for the run
  TariffSpec spec;
  // The settings are blank by now, so the specification can only come from what InitTariffFiles
  // loaded.
  GetTariffSpec(spec);
  EXPECT_EQ(tariffDateCode(spec), "260105");
  EXPECT_EQ(CloseTariffFiles(), 0);
}


}  // namespace

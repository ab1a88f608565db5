// Start-up of the bill of lading program, run in the test's process on a small program folder.
#include "engine/main_module.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "lading/bol_stores.h"
#include "lading/bol_title.h"
#include "lading/frm_bol.h"
#include "lading/mod_bol.h"
#include "platform/file_ops.h"
#include "platform/files_together.h"
#include "platform/gui/single_instance.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tests/support/program_folder.h"
#include "tests/support/settings_left_alone.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/second_start.h"

#include <QDir>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened fails the test without stopping it, and the caller then goes on
// with empty bytes.
QByteArray sourceFile(const QString& relative) {
  QFile file(QString(KOLT_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
  return file.readAll();
}

// Each test gets a new folder holding all that a normal start reads, so a test only has to change
// what it is about.
class ModBolTest : public ::testing::Test {
protected:
  void SetUp() override {
    frmBOL::setSplashMinimumForTests(0);
    for (const char* name : {"AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT"})
      folder.write(name, sourceFile(QString("sample/") + name));
    // The build from spec.desc is what puts KST001.SPC in the folder; the missing-file test leaves
    // that file out by skipping this call.
    folder.build(sourceFile("sample/spec.desc"));
    // The setting names a path outside the test folder and in lower case. The start still finds
    // KST001.SPC, because it looks for the file name in the program folder.
    folder.writeIni("[Rating]\r\nTariff Spec File=C:\\RATER\\kst001.spc\r\nUse Varnel AMC Table=YES\r\n");
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
};

TEST_F(ModBolTest, StartUpShowsTheWindowWithTheTariffCaption) {
  ASSERT_EQ(modBOL::Main(folder.path()), StartupStatus::Running);
  ASSERT_TRUE(frmBOL::isLoaded());
  EXPECT_TRUE(frmBOL::instance().isVisible());
  // The window's caption takes the tariff name, while the program title below keeps the company
  // name, since this KOLT.INI has no "Rating Button" key.
  EXPECT_EQ(frmBOL::instance().windowTitle(), "Bill of Lading : KESTREL LTL 500");
  // Boxes without a title of their own carry the program title of start-up.
  EXPECT_EQ(platform::applicationTitle(), "Bill of Lading : Kolt");
  EXPECT_EQ(ProgramSection(QString(), "GET"), "BOL");
  // The demo's PACKAGEMC.DAT: 25.00 for four ZIP codes.
  EXPECT_EQ(startupTables().PackageMinCharge, 2500);
  EXPECT_EQ(startupTables().PackageMinCount, 4);
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST_F(ModBolTest, ASecondCopyBringsTheFirstForwardAndShowsNoWindow) {
  // The first copy, whichever title its window shows.
  platform::SingleInstance first("Ladvex", folder.path());
  // Held until the test ends, so the start below meets a copy that is already running.
  ASSERT_TRUE(first.acquire());
  QSignalSpy activated(&first, &platform::SingleInstance::activationRequested);

  EXPECT_EQ(modBOL::Main(folder.path()), StartupStatus::PriorInstance);
  EXPECT_FALSE(frmBOL::isLoaded());
  // The signal may already have come while Main ran. The count is looked at first because wait()
  // only sees a further signal and would sit out its ten seconds.
  EXPECT_TRUE(activated.count() > 0 || activated.wait(10000));
  // The rating program of the same folder is no copy of this one.
  platform::resetProgramState();
  // The first copy still holds its place here, so this succeeds only if the program's name counts
  // as well as the folder.
  platform::SingleInstance rater("Tarvex", folder.path());
  ASSERT_TRUE(rater.acquire());
}

TEST_F(ModBolTest, ASecondStartBringsBackTheMinimizedWindow) {
  ASSERT_EQ(modBOL::Main(folder.path()), StartupStatus::Running);
  const SecondStart second = startSecondCopyOverMinimized(frmBOL::instance(), "Ladvex", folder.path());
  EXPECT_FALSE(second.secondRanAlone);
  EXPECT_TRUE(second.restored);
}

TEST_F(ModBolTest, TheTitleBeforeTheWindowNamesTheCompanyUnlessTheRatingButtonIsOn) {
  TariffSpec spec;
  spec.TariffName = "KESTREL LTL 500";
  // Only a missing key or exactly "NO" gives the company name. The comparison minds case: "no"
  // counts as on and gives the tariff name.
  const struct {
    const char* button;  // nullptr: no key
    const char* title;
  } cases[] = {{nullptr, "Bill of Lading : Kolt"},
               {"NO", "Bill of Lading : Kolt"},
               {"YES", "Bill of Lading : KESTREL LTL 500"},
               {"no", "Bill of Lading : KESTREL LTL 500"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button ? c.button : "no key");
    // Rewriting the file drops the key left by the case before, which the "no key" case relies on.
    folder.writeIni("[BOL]\r\n");
    if (c.button) platform::writeSetting("BOL", "Rating Button", c.button);
    EXPECT_EQ(ComposeBolTitle(spec), c.title);
  }
}

TEST_F(ModBolTest, AMissingStartUpFileIsNamedAndNoWindowShows) {
  const struct {
    const char* removed;     // a file taken away, or nullptr
    const char* iniLine;     // the [Rating] lines instead, or nullptr
    const char* message;
  } cases[] = {
      {"DREKSAMC.DAT", nullptr, "File not found: DREKSAMC.DAT"},
      {"KST001.SPC", nullptr, "File not found: C:\\RATER\\kst001.spc"},
      {nullptr, "Use Varnel AMC Table=YES", "No tariff specification file: [Rating] \"Tariff Spec File\" is not set in KOLT.INI"},
  };
  boxes.setAutoAcknowledge(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The fixture's folder holds every file, so each case fills a folder of its own with just one
    // thing missing.
    ProgramFolder own;
    for (const char* name : {"AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT"})
      if (!c.removed || QByteArray(name) != c.removed) own.write(name, sourceFile(QString("sample/") + name));
    if (!c.removed || QByteArray(c.removed) != "KST001.SPC") own.build(sourceFile("sample/spec.desc"));
    // In the last case the other line takes the place of the tariff setting, so the section is
    // there but the key is not.
    own.writeIni("[Rating]\r\n" + QByteArray(c.iniLine ? c.iniLine : "Tariff Spec File=C:\\RATER\\kst001.spc") + "\r\n");
    boxes.clear();
    // Every case starts the program again in the same process, so what the last start left is
    // cleared first; the splash time is set after the reset so that it holds for this start.
    platform::resetProgramState();
    frmBOL::setSplashMinimumForTests(0);
    EXPECT_EQ(startupExitStatus(modBOL::Main(own.path())), 1);
    EXPECT_FALSE(frmBOL::isLoaded());
    // Stops here unless there is exactly one box, as the lines below read the first one.
    ASSERT_EQ(boxes.messages().size(), 1);
    // Only the first line is compared; for the tariff file the box goes on with the setting and
    // the folder.
    EXPECT_EQ(boxes.messages()[0].text.section('\n', 0, 0), c.message);
    EXPECT_EQ(boxes.messages()[0].title, "Error");
    // A file named by a setting is told with that setting and the folder looked in.
    if (QByteArray(c.message).endsWith(".spc"))
      EXPECT_TRUE(boxes.messages()[0].text.endsWith("[Rating] \"Tariff Spec File\" in KOLT.INI names this file; it was "
                                                     "looked for in the program folder " +
                                                     QDir::toNativeSeparators(own.path()) + "."))
          << boxes.messages()[0].text.toStdString();
  }
}

}  // namespace

// A start that changes no setting writes nothing: KOLT.INI keeps its time.
TEST_F(ModBolTest, AStartThatChangesNothingLeavesTheSettingsFileAlone) {
  boxes.setAutoAcknowledge(true);
  const auto start = [&] {
    platform::resetProgramState();
    frmBOL::setSplashMinimumForTests(0);
    ASSERT_EQ(modBOL::Main(folder.path()), StartupStatus::Running);
    // Lets work that the start has queued run too, so that a late write to the settings would
    // show.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  expectSecondStartLeavesSettingsAlone(folder, start);
}

// A change of two files killed between its renames is finished by this program's start too.
TEST_F(ModBolTest, TheStartFinishesAChangeOfTwoFilesCutOff) {
  folder.write("PROFCTL.TXT", "old control");
  folder.write("Profiles.dat", "old profiles");
  platform::clearFileFaults();
  QString failedFile, error;
  // A full run without a kill, done to count its file changes.
  ASSERT_TRUE(platform::replaceFilesTogether({{"PROFCTL.TXT", "new control"}, {"Profiles.dat", "new profiles"}},
                                             failedFile, error));
  // If the run counted 6 changes, the sixth removes the record and the fifth is the second rename,
  // so the kill is set at 5.
  const int lastRename = platform::fileChangeCount() - 1;  // then only the record's removal
  folder.write("PROFCTL.TXT", "old control");
  folder.write("Profiles.dat", "old profiles");
  // The kill ends a whole process, so it happens in a child that works on the same folder on disk.
  const pid_t child = ::fork();
  if (child == 0) {
    // The child inherits the parent's count and must start again from zero for the number to fit.
    platform::clearFileFaults();
    platform::killAtFileChange(lastRename);
    platform::replaceFilesTogether({{"PROFCTL.TXT", "new control"}, {"Profiles.dat", "new profiles"}}, failedFile, error);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that got through the change unharmed would exit normally and stop the test here.
  ASSERT_TRUE(WIFSIGNALED(status));
  // The state wanted before the start: first file renamed, second not.
  ASSERT_EQ(folder.read("PROFCTL.TXT"), "new control");
  ASSERT_EQ(folder.read("Profiles.dat"), "old profiles");

  ASSERT_EQ(modBOL::Main(folder.path()), StartupStatus::Running);
  EXPECT_EQ(folder.read("PROFCTL.TXT"), "new control");
  EXPECT_EQ(folder.read("Profiles.dat"), "new profiles");
  EXPECT_FALSE(folder.exists(platform::filesTogetherRecordPath()));
}

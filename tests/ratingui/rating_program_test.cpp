/*
 * Starts the rating program through MainModuleMain on a temporary program folder and checks what
 * the start leaves behind: exit status, loaded tables, window title, message boxes and settings
 * file. Each test first writes the folder, then changes or removes files in it, then queues
 * answers for the boxes, and only then starts, because the boxes open before MainModuleMain
 * returns. The results are read from program-wide state such as the startup tables, the working
 * folder and the one rating window.
 */
#include "ratingui/rating_program.h"

#include "engine/direct_points.h"
#include "engine/main_module.h"
#include "engine/settings_getters.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "geo/direct_point_link.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/frm_rating_form_commands.h"
#include "tests/engine/startup_folder.h"
#include "tests/support/program_folder.h"
#include "tests/support/settings_left_alone.h"
#include "tests/support/scripted_interaction.h"
#include "platform/working_folder.h"
#include "tests/support/second_start.h"

#include <QDir>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class RatingProgramTest : public ::testing::Test {
protected:
  void SetUp() override { setSplashMinimumForTests(0); }

  // The help desk window opens at the end of the load by default; its title names it.
  static void expectHelpDesk(ScriptedInteraction& ui) {
    // The name is checked only if a box opens, so a start without one would pass unnoticed here;
    // the first test counts the boxes as well.
    ui.answerNextModal([](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), "frmHelpDesk");
      return int(QDialog::Accepted);
    });
  }
};

TEST_F(RatingProgramTest, StartUpLoadsEverythingAndShowsTheTitledWindow) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  // The added key falls into whichever section kStartupIni ends with, so that has to be the
  // section the setting is read from.
  folder.writeIni(kStartupIni + "Direct Points File=DIRECTPT.DAT\r\n");
  // One byte for each ZIP, at the offset ZIP - 1: 10001 bytes are just enough to reach offset
  // 10000.
  QByteArray directPoints(10001, '\0');
  directPoints[10000] = 1;  // ZIP 10001 is a direct point
  folder.write("DIRECTPT.DAT", directPoints);
  platform::setWorkingFolder(QDir::tempPath());  // start-up makes the program folder the working directory
  // Like the working folder above, this is set wrong on purpose, so the checks after the start can
  // only hold if the start itself replaced both.
  platform::setIniFilePath("elsewhere/KOLT.INI");
  ScriptedInteraction ui;
  expectHelpDesk(ui);

  const StartupStatus status = MainModuleMain(folder.path());
  ASSERT_EQ(status, StartupStatus::Running);
  EXPECT_EQ(startupExitStatus(status), 0);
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
  EXPECT_EQ(ProgramSection(QString(), QString()), "Rating");
  // The service guide windows reach the direct points through the link start-up made.
  EXPECT_EQ(linkedOriginDirectCode("10001"), 1);

  // Asked before RatingForm() is used, since that gives a window without any start too, as the
  // test of the ZIP texts relies on.
  ASSERT_TRUE(frmRatingForm::isLoaded());
  EXPECT_TRUE(RatingForm().isVisible());
  EXPECT_EQ(RatingForm().windowTitle(), "Shipment Rating : Licensed to Kestrel Freight Lines demo");
  // Boxes without a title of their own show the program's title.
  EXPECT_EQ(platform::applicationTitle(), RatingForm().windowTitle());
  EXPECT_EQ(ui.modalCount(), 1);
}


TEST_F(RatingProgramTest, ASecondStartBringsBackTheMinimizedWindow) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  ScriptedInteraction ui;
  expectHelpDesk(ui);
  ASSERT_EQ(MainModuleMain(folder.path()), StartupStatus::Running);
  const SecondStart second = startSecondCopyOverMinimized(frmRatingForm::instance(), "Tarvex", folder.path());
  // Two separate results: the second copy must notice the first, and the first copy's window must
  // come back from being minimized.
  EXPECT_FALSE(second.secondRanAlone);
  EXPECT_TRUE(second.restored);
}

TEST_F(RatingProgramTest, AStartUpFailureIsShownAndEndsBeforeAnyWindow) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  // One missing table is enough to end the start. No help desk answer is queued, as the start
  // stops before that box.
  QFile::remove(folder.filePath("PACKAGEMC.DAT"));
  ScriptedInteraction boxes;
  boxes.answerNext(platform::MsgResult::OK);
  const StartupStatus status = MainModuleMain(folder.path());
  EXPECT_EQ(status, StartupStatus::Failed);
  EXPECT_NE(startupExitStatus(status), 0);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "File not found: PACKAGEMC.DAT");
  EXPECT_EQ(boxes.messages()[0].title, "Error");
  EXPECT_FALSE(frmRatingForm::isLoaded());
}

TEST_F(RatingProgramTest, WithoutOwnerTheTitleTakesTheTariffName) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  // Replaces the whole file, leaving the tariff as the only setting. With it the start still
  // reaches Running although AMC.TXT is removed below.
  folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\n");
  QFile::remove(folder.filePath("OWNER.TXT"));
  QFile::remove(folder.filePath("AMC.TXT"));
  ScriptedInteraction ui;
  expectHelpDesk(ui);
  ASSERT_EQ(MainModuleMain(folder.path()), StartupStatus::Running);
  EXPECT_EQ(RatingForm().windowTitle(), "Shipment Rating : KESTREL LTL 500");
}


// Needs no start. Both getters return the text exactly as typed, with its blanks and lower case.
TEST_F(RatingProgramTest, RateBaseAndZipTextsOfTheRatingWindow) {
  ShowRBNumber(RatingForm(), 1234);
  EXPECT_EQ(RatingFormControls().Label3->text(), "RB Number 1234");
  RatingFormControls().txtRatingFormOriginZip->setText(" 10001");
  RatingFormControls().txtRatingFormDestZip->setText("m5v ");
  EXPECT_EQ(GetRatingOriginZipText(RatingForm()), " 10001");
  EXPECT_EQ(GetRatingDestZipText(RatingForm()), "m5v ");
}


}  // namespace

// A start that changes no setting writes nothing: KOLT.INI keeps its time, so that every reader
// goes on trusting what it read.
TEST_F(RatingProgramTest, AStartThatChangesNothingLeavesTheSettingsFileAlone) {
  ProgramFolder folder;
  writeStartupFolder(folder);
  folder.writeIni(kStartupIni);
  ScriptedInteraction ui;
  ui.setAutoAcknowledge(true);
  // Each call stands for a fresh run: the program-wide state is reset first, and the box answer is
  // queued again because one answer serves one box. A failed ASSERT leaves only the lambda, not
  // the test.
  const auto start = [&] {
    platform::resetProgramState();
    setSplashMinimumForTests(0);
    ui.answerNextModal([](QDialog&) { return int(QDialog::Accepted); });
    ASSERT_EQ(MainModuleMain(folder.path()), StartupStatus::Running);
    // Lets work that the start has put in the event queue run, so that a late write to the
    // settings would be noticed too.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  };
  expectSecondStartLeavesSettingsAlone(folder, start);
}

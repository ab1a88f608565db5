/*
 * Starts a real script through startProgram and asks showHelpTopic for missing help, with each
 * test making its own ProgramFolder first as the place where names are looked up.
 */
#include "platform/gui/launch.h"

#include "tests/support/program_folder.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(StartProgram, RunsAProgramOfTheProgramFolderWithItsArguments) {
  ProgramFolder folder;
  folder.write("Helper.sh", "#!/bin/sh\necho \"$1|$2\" > started.txt\n");
  QFile::setPermissions(folder.filePath("Helper.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  ASSERT_TRUE(startProgram("HELPER.SH first \"second word\""));
  // The script writes its file in a separate process, so the check polls for up to 5 seconds.
  QTRY_VERIFY_WITH_TIMEOUT(folder.read("started.txt") == "first|second word\n", 5000);
}

TEST(StartProgram, ReportsWhatCannotBeStarted) {
  ProgramFolder folder;
  EXPECT_FALSE(startProgram(""));
  EXPECT_FALSE(startProgram("NOSUCHPROGRAM.EXE"));
}

TEST(ShowHelpTopic, MissingHelpFileShowsNothing) {
  ProgramFolder folder;
  EXPECT_FALSE(showHelpTopic("KOLT.CHM", "rating.htm"));
  EXPECT_FALSE(showHelpTopic("", "rating.htm"));
}

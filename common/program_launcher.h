#pragma once
// Starting the companion programs that KOLT.INI [Main Menu] names: the speed sheets, the service
// time program and the two deliverables. Nothing is passed to the started program.
#include <QString>

// Starts the program of a program word ("SpeedSheet", "SpeedSheet1", "SpeedSheet2", "Rater",
// "BillOfLading", "ServiceTime", any case). Speed sheets 1 and 2 fall back to the main speed sheet
// program when they have none of their own. "NONE" or an unknown word starts nothing. A program
// that cannot be started is reported to the user. True when a program was started.
bool LaunchCompanionProgram(const QString& programWord);

// Starts a command line without waiting; a failure is reported to the user ("Cannot start <program>.",
// titled with the program's title) and answers false.
bool StartProgramReporting(const QString& commandLine);

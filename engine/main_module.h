#pragma once
// The start-up steps both programs share, and the small routines of the rating program's main
// module that name no window.
#include <QString>
#include <cstdint>

struct TariffSpec;

// How start-up ended.
enum class StartupStatus {
  Running,        // the program's window is shown; the program lives on in its events
  PriorInstance,  // another copy runs and was brought to the front; this copy ends quietly
  Failed,         // a start-up file was missing or unreadable; the user has been told
};

// The process exit status of a start-up outcome: 0 unless it failed.
int startupExitStatus(StartupStatus status);

// The start-up steps both programs share, in their fixed order: the program folder becomes the
// working directory, the settings path is programFolder + "/KOLT.INI", an update of the data files
// cut off part way is rolled back, the start-up tables are loaded and the tariff specification is
// read. False, with the text to show the user in error, when the update could not be rolled back
// or a start-up file is missing or unreadable.
bool LoadProgramData(const QString& programFolder, QString& error);

// The program title: "Shipment Rating : Licensed to " and the first line of OWNER.TXT, or, when
// there is no owner (file missing or empty, a blank line, or a line beginning with the
// placeholder "NONE" in any case), "Shipment Rating : " and the trimmed tariff name.
QString ComposeWindowTitle(const TariffSpec& spec);

// The section of the settings file that holds the program's own splash-window keys. With the
// request exactly "SET" stores value; always answers the stored text.
QString ProgramSection(const QString& value, const QString& request);

// Opens the web site of [Rating] "Launch URL" unless it is exactly "NONE". When no browser could
// be started, a message gives the address.
void LaunchWebSite();

// Loads the tariff specification for the run and makes the opening tariff query; answers the
// numeric value of its result code (0).
int16_t InitTariffFiles();
// The closing tariff query; it answers 0 and closes nothing: the tariff files stay open between
// queries and are opened anew when replaced on disk (platform/kept_files.h).
int16_t CloseTariffFiles();

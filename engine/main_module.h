#pragma once
// Start-up of the rating program and the small routines of its main module.
#include <QString>
#include <cstdint>
#include <functional>

struct TariffSpec;

// How start-up ended.
enum class StartupStatus {
  Running,        // the rating window is shown; the program lives on in its events
  PriorInstance,  // another copy runs and was brought to the front; this copy ends quietly
  Failed,         // a start-up file was missing or unreadable; the user has been told
};

// The start-up of the rating program, in its fixed order: the settings path (programFolder +
// "/KOLT.INI", the folder becoming the working directory), the start-up tables, the tariff
// specification, the program title, the single-copy check, the program section, and the rating
// window loaded (its load shows the splash window, then the window). A failure is reported in a message box and no window is shown.
StartupStatus MainModuleMain(const QString& programFolder);
// The process exit status of a start-up outcome: 0 unless it failed.
int startupExitStatus(StartupStatus status);

// The program title: "Shipment Rating : Licensed to " and the first line of OWNER.TXT, or, when
// there is no owner (file missing or empty, a blank line, or a line beginning with the
// placeholder "NONE" in any case), "Shipment Rating : " and the trimmed tariff name.
QString ComposeWindowTitle(const TariffSpec& spec);

// The single-copy check: 0 when this is the only copy of the program in its folder (the copy then
// holds the lock for the rest of the run and answers later copies), otherwise a non-zero handle
// after the running copy has been asked to raise and activate its rating window. A copy that
// finds another must end without showing a window. The title is the program title; copies are
// told apart by program folder and user, so two copies started at the same moment cannot both pass.
int32_t ActivatePriorInstance(const QString& title);
// Called each time a later copy had this copy's rating window brought to the front (scripted
// runs report it). An empty function removes it.
void setPriorInstanceActivationObserver(std::function<void()> observer);

// The section of the settings file that holds the program's own splash-window keys. With the
// request exactly "SET" stores value; always answers the stored text.
QString ProgramSection(const QString& value, const QString& request);

// Opens the web site of [Rating] "Launch URL" unless it is exactly "NONE"; failures are silent.
void LaunchWebSite();

// Loads the tariff specification for the run and makes the opening tariff query; answers the
// numeric value of its result code (0).
int16_t InitTariffFiles();
// The closing tariff query; nothing stays open between queries, so it answers 0.
int16_t CloseTariffFiles();

// Set by the rating window's load when [Main Menu] "RB Display" is "YES": the ZIP check then
// shows the rate base of the pair.
extern bool RbDisplayEnabled;

// Shows "RB Number " and the rate base in the rating window's status line.
void ShowRBNumber(int32_t rateBase);
// The texts of the rating window's origin and destination boxes, as typed.
QString GetRatingOriginZipText();
QString GetRatingDestZipText();

// For tests: forget the program section, the single-copy lock and the start-up state.
void resetMainModuleForTests();

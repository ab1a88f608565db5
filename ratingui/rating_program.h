#pragma once
// The start-up of the rating program: the shared start-up steps, the single-copy check and the
// rating window (the small routines of its main module that reach the rating window are in
// ratingui/rate_base_display.h).
#include "engine/main_module.h"
#include "ratingui/rate_base_display.h"
#include "ratingui/rate_base_display.h"

#include <QString>
#include <cstdint>
#include <functional>

// The start-up of the rating program, in its fixed order: the program data (settings path with
// programFolder as the working directory, start-up tables, tariff specification), the program
// title, the single-copy check, the program section, the direct-point link of the service guide,
// and the rating window loaded (its load shows the splash window, then the window). A failure is
// reported in a message box and no window is shown.
StartupStatus MainModuleMain(const QString& programFolder);
// What the lower layers reach of the rating window through registered links: the direct points of
// the service guide windows, the discount display of the advanced discount grid, the point boxes
// the search window pastes into, the owner and lane of the rate views, and the owner and result
// clearing of the update windows. Start-up makes them before the window loads.
void linkRatingWindowServices();

// The single-copy check: 0 when this is the only copy of the program in its folder (the copy then
// holds the lock for the rest of the run and answers later copies), otherwise a non-zero handle
// after the running copy has been asked to raise and activate its rating window. A copy that
// finds another must end without showing a window. The title is the program title; copies are
// told apart by program folder and user, so two copies started at the same moment cannot both pass.
int32_t ActivatePriorInstance(const QString& title);
// Called each time a later copy had this copy's rating window brought to the front (scripted
// runs report it). An empty function removes it.
void setPriorInstanceActivationObserver(std::function<void()> observer);

#pragma once
// What the rating window uses of the updates from the update server: the fuel surcharge
// percentages and the program's data files. The update server is [Rating] "Update Server";
// with "NONE" (the default) no request is ever sent.
#include <QString>
#include <cstdint>
#include <functional>

// Called with the received LTL and TL percentages, as the server sent them, by the fuel surcharge
// window's update: the window shows them in its boxes, unstored.
using FuelPercentBoxes = std::function<void(const QString& ltl, const QString& tl)>;

// The fuel surcharge update. With "RATING" (the rating window's load) a changed LTL or TL
// percentage is written to [Rating] "LTL Fuel Surcharge" / "TL Fuel Surcharge"; with any other
// mode the received values go to the fuel surcharge window through intoBoxes (when given) before
// the summary. Answers 1 when a value changed (the summary has been shown), 0 when none did or no
// update server or code is configured (no request, nothing said), 99 when the request or its reply
// failed (nothing written, nothing said).
int16_t UpdateFuelSurchargeFromWeb(const QString& mode, const FuelPercentBoxes& intoBoxes = {});

// The fuel surcharge window, shown modally over the rating window.
void ShowRatingFuel();

// Asks the update server which data files have newer versions than FILE_VERSIONS.TXT and keeps
// them for the installer: their number, 0 when there is nothing to update, -1 when the check
// failed or no update server or code is configured (the kept list is then left as it was).
int16_t CheckForRaterUpdates();

// The data update window in its install state ("There are updates available for this rater.").
void ShowUpdatesAvailable();

// The data update window in its search state ("Click Search below to look for online updates.").
void ShowUpdatePrompt();

#pragma once
// The rating program's updates from the update server: fuel surcharge percentages and data files.
// The web work is not part of this version: the checks answer "no change" and "no updates"
// without making any request.
#include <QString>
#include <cstdint>

// The fuel surcharge update ("RATING" from the rating window's load): 1 changed, 0 no change,
// 99 the request failed. Answers 0.
int16_t UpdateFuelSurchargeFromWeb(const QString& mode);

// The number of data files with newer versions on the server. Answers 0.
int16_t CheckForRaterUpdates();

// The data update window in its "updates available" state. Shows nothing in this version.
void ShowUpdatesAvailable();

// The data update window in its first state, from the Tools menu: tells the user that online
// updates are not available in this version.
void ShowUpdatePrompt();

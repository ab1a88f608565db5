#pragma once
// Start-up of Ladvex, the bill of lading program, and the small routines of its main module.
#include "engine/main_module.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace modBOL {

// The start-up of the bill of lading program, in its fixed order: the program data (the folder
// becoming the working directory, the settings path, the start-up tables, the tariff
// specification), the program title, the single-copy check, the program section "BOL", the opening
// tariff query, and the bill of lading window loaded and shown. A failure is reported in a message
// box naming the file, and no window is shown.
StartupStatus Main(const QString& programFolder);


}  // namespace modBOL

// The single-copy check under the name "Ladvex": 0 when this is the only copy for its user and
// program folder (it then answers later copies for the rest of the run), otherwise non-zero after
// the running copy was asked to bring its window to the front. The title is not used: another
// program's window whose title holds it is no running copy.
int32_t ActivatePriorBolInstance(const QString& title);
// Called each time a later copy brought this copy's window to the front (scripted runs report it).
void setBolActivationObserver(std::function<void()> observer);

#pragma once
// Starting programs, opening addresses and help topics, and screen units.
#include <QString>

class QWidget;

namespace platform {

// Opens a URL or document with the desktop's handler; false when nothing could open it.
bool openUrl(const QString& url);
// Starts a program from a command line without waiting for it; a bare or relative program name
// is resolved in the program folder. False when it could not be started.
bool startProgram(const QString& commandLine);
// Shows a topic of the help file; false when the file does not exist.
bool showHelpTopic(const QString& helpFile, const QString& topic);
// Raises and activates a top-level window.
void activateWindow(QWidget* window);

// Positions and sizes of the programs' windows are kept in twips, 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform

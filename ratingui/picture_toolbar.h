#pragma once
// Pictures of the rating window: loading bitmap files by bare name from the program folder, and
// the table of the picture toolbar (bitmaps, hints and commands of Picture2 to Picture14).
#include <QString>

class QLabel;

// Loads a picture file (found like a data file: program folder, any letter case) into a picture
// box. A missing or unreadable file leaves the box without a picture and answers false; the
// program goes on, since a picture is only decoration.
bool loadPictureFile(QLabel* box, const QString& fileName);
// The file name last loaded into a box (empty when none), so that tests and the toolbar can tell
// which bitmap a button shows.
QString loadedPictureName(const QLabel* box);

// One button of the picture toolbar.
struct ToolbarPicture {
  int number;            // 2 to 14: PictureN
  const char* downFile;  // shown while a mouse button is down
  const char* upFile;    // the released look
  const char* hint;      // fixed hint text (nullptr: computed from the settings)
  int hintWidth;         // pixels (0: computed)
  int hintLeft;          // pixels (-1: computed)
};
// The row of PictureN, or nullptr.
const ToolbarPicture* toolbarPictureSpec(int number);

// The hint of the web button: 6 pixels per character of the trimmed address, at most 550, at left
// 138 while narrower than 400, else 13.
int webHintWidth(const QString& url);
int webHintLeft(int width);

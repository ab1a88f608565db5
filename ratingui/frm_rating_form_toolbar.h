#pragma once
// The picture toolbar of the rating window: bitmaps, hints and commands of Picture2 to Picture14.
#include "common/picture_file.h"

#include <QString>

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

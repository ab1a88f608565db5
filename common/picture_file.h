#pragma once
// Pictures loaded by bare file name from the program folder into picture boxes.
#include <QString>

class QLabel;

// Loads a picture file (found like a data file: program folder, any letter case) into a picture
// box. A missing or unreadable file leaves the box without a picture and answers false; the
// program goes on, since a picture is only decoration. Loaded in a check scope, a picture is looked
// for again only once the program folder's entries changed (workingFolderEntries), not at every
// rating; outside any scope every load looks.
bool loadPictureFile(QLabel* box, const QString& fileName);
// The file name last loaded into a box (empty when none), so that tests and the toolbar can tell
// which bitmap a button shows.
QString loadedPictureName(const QLabel* box);

#pragma once
// Whether a typed point code is acceptable: the kinds of code the installation allows, the form
// of each kind, and whether the tariff knows the point. Nothing is shown to the user here.
#include <QString>

class RatingWindow;

// [Rating] "Valid Zip Code Types" (default "USA5") as four "Y"/"N" characters in the order USA3,
// USA5, CAN3, CAN6; read on the first call and kept for the run.
QString GetValidZipTypes();

// True when zip has the form of kind ("1" USA3, "2" USA5, "3" CAN3, "4" CAN6) and that kind is
// allowed. For kind "4" a 7-character code is first compacted in the caller's variable to its
// first three and last three characters.
bool IsValidZipFormat(QString& zip, const QString& kind);

// True when the tariff's point lookup finds the code. With the rate base display on, it also
// shows the rate base of the pair the window's point boxes hold.
bool IsZipServed(RatingWindow& window, const QString& zip);

// The kind a typed code is checked as: a code starting with a digit is "1" at three characters,
// else "2"; any other code (an empty one too) is "3" below four characters, else "4".
QString pointKindOf(const QString& code);

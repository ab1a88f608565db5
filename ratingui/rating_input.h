#pragma once
// The rating window's point boxes as the search window and the dialogs reach them.
#include <QByteArray>
#include <QString>

// Checks the origin / destination box: its text trimmed and upper-cased, stored in slot 1 / 5 of
// the current shipment. True when the point is accepted.
bool ValidateOriginZip();
bool ValidateDestZip();

// Puts the code into the origin box.
void SetOriginZipText(const QString& code);

// A code picked in the search window as the destination: a range is first narrowed to one code
// (the user may cancel, and nothing is pasted); then the code goes into the destination box, is
// checked, and the search window's destination paste button is disabled.
void InsertDestZipFromSearch(QByteArray code);

// After the discount display options changed: reloads the current profile.
void DiscountOptionsOK();

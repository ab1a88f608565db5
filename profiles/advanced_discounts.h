#pragma once
// The logic behind the advanced discount window: for whom it was opened, the checks of every
// discount and AMC box, and the fill and store of the single-line / joint-line grid of the
// profile in use, as plain texts that the window puts into and takes from its boxes.
#include <QString>
#include <cstdint>
#include <functional>

struct ProfileRecord;

// "PUT" stores value ("RATING" or "PROFILE") as the opener; any other request only asks. Answers
// the stored opener.
QString AdvancedDiscountCaller(const QString& request, const QString& value);

// A non-zero code (1-10 single line boxes, 11-20 joint line boxes) is stored; 0 only asks.
// Answers the stored code.
int16_t LastDiscountBox(int16_t code);

// "VAR", empty, or digits with at most one "." and a value not above 99 (discount) or 99999 (AMC).
bool IsValidDiscountPercent(const QString& text);
bool IsValidAmcAmount(const QString& text);

// How the AMC boxes of the rating window and the profile editor show an accepted AMC entry (not
// "VAR"): empty for 0; with a point, dollars; without one, dollars below 100 and cents from 100 on
// (150 shows 01.50); mask "#00.00". So the text a box shows reads back as the same amount.
QString AmcBoxText(const QString& entry);

// The texts of the advanced discount grid: box i holds break i + 1.
struct AdvancedDiscountTexts {
  QString SingleLine[10];
  QString JointLine[10];
  QString SingleLineAMC;
  QString JointLineAMC;
  bool jointLineShown = false;  // only while direct points are in use
  bool locked = false;          // a locked profile ("N") is shown read only and never stored
  bool amcLocked = false;       // the minimums of the default profile stay as they are in the editor
};
// The profile in use as the grid shows it: empty for 0, "00.00" for a break, "#00.00" for an AMC;
// without direct points the joint line boxes are empty and the joint line AMC is not given.
AdvancedDiscountTexts FillAdvancedDiscountTexts();

// What a store of the grid leaves for its window to do.
struct AdvancedDiscountStore {
  bool closeWindow = false;   // the profile is locked: nothing was stored
  bool summaryShown = false;  // opened from the profile editor: its summary boxes show these
  QString MC, LTL, TL, AMC;   // as the boxes show them: empty for 0.00
};
// Stores the grid's texts into the profile in use (memory only; each text without its points read
// as a whole number, empty or not a number 0; the joint line copies the single line without direct
// points). Opened from the rating window, the stored discounts are shown there.
AdvancedDiscountStore StoreAdvancedDiscountTexts(const AdvancedDiscountTexts& texts);

// How the grid, opened from the rating window ("RATING"), shows the stored discounts there. The
// rating program registers it at start-up; without one nothing is shown.
void registerRatingDiscountDisplay(std::function<void(const ProfileRecord&)> show);

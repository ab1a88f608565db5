#pragma once
// The result area of the rating window: its controls, and the arrangement of the six charge
// lines under the rated-as line by which optional charges a rated shipment has.
#include <QPoint>
#include <QSize>
#include <cstdint>

class QLabel;
class QWidget;
struct ResultAreaControls;
class RatingWindow;

// A label's own font made bold or regular. A label already so is left alone: every rating sets
// the weight of each result line, and setting a font again costs more than the line's text.
void setLabelBold(QLabel* label, bool bold);
// A widget shown or hidden as its own choice; one already so is left alone, so that the display
// never hides a line only to show it again.
void setShown(QWidget* widget, bool shown);

// Creates the result area's controls (the rating window's "Result area" block) as children of
// area, at their design positions. Called once by the window's constructor.
void buildResultArea(ResultAreaControls& form, QWidget* area);

// The window's design positions are pixels of the whole window; the result panel starts at
// design x kResultAreaDesignLeft and design y 0, so a design top is also the top inside the panel.
constexpr int kResultAreaDesignLeft = 260;
// Where a design position lands inside the result panel.
constexpr QPoint resultAreaPoint(int designLeft, int designTop) {
  return QPoint(designLeft - kResultAreaDesignLeft, designTop);
}
// The size the result panel needs for every control of the area.
constexpr QSize kResultAreaSize{300, 500};
// Design top of article row 0 to 6 (the rate, charge and class-exception labels of the row); the
// window lines its weight and class boxes up with these.
constexpr int kResultRowTop = 70;
constexpr int kResultRowPitch = 24;
constexpr int resultRowTop(int row) { return kResultRowTop + row * kResultRowPitch; }

// Which of the four optional charges a rated shipment has, 1 to 16:
//   1 none   2 D   3 F   4 A   5 F,A   6 D,F   7 D,A   8 D,F,A
//   9 S     10 D,S 11 F,S 12 A,S 13 F,A,S 14 D,F,S 15 D,A,S 16 D,F,A,S
// (D discount, F fuel surcharge, A accessorial total, S delivery surcharge). Only an exact 0 is
// absent.
using ChargeLayoutCase = int16_t;
ChargeLayoutCase chargeLayoutCaseOf(double discount, double fuel, double accessorial, double delivery);

// Hides the six charge lines and both rules, sets them not bold, puts the lines back at their
// default tops and the rules at their default heights, and classifies the shipment.
void ResetChargeLines(RatingWindow& window, ChargeLayoutCase& layoutCase, const double& discount, const double& fuel,
                      const double& accessorial, const double& delivery);
// ResetChargeLines but for the fonts: for a caller that sets the weight of every line itself once
// the lines are written, so that no line turns regular and back to bold on every rating.
void PlaceChargeLines(RatingWindow& window, ChargeLayoutCase& layoutCase, double discount, double fuel, double accessorial,
                      double delivery);
// Shows and moves the lines and rules the case needs; a case outside 2 to 16 changes nothing.
void ArrangeChargeLines(RatingWindow& window, const ChargeLayoutCase& layoutCase);
// PlaceChargeLines and then ArrangeChargeLines, with every line and rule set only where it ends
// otherwise than it stands.
void LayOutChargeLines(RatingWindow& window, ChargeLayoutCase& layoutCase, double discount, double fuel, double accessorial,
                       double delivery);

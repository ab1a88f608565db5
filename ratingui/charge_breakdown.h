#pragma once
// The result area of the rating window: its controls, and the drawing of a rating's display on
// them.
#include "ratingui/rating_display.h"

#include <QPoint>
#include <QSize>

#include <cstdint>

class QFrame;
class QLabel;
class QWidget;

// The result panel's labels: article rates and charges, sums, the deficit and rated-as lines, the
// six breakdown lines with their two rules, the note line, the save status and the option charges.
struct ResultAreaControls {
  QLabel* (&lblRatingFormRate)[kRatingArticleRows];
  QLabel* (&lblRatingFormCharge)[kRatingArticleRows];
  QLabel* (&lblExcClass)[kRatingArticleRows];
  QLabel*& lblRatingTotalWeight;
  QLabel*& lblRatingChargeSum;
  QLabel*& lblRatingDeficitWeight;
  QLabel*& lblRatingDeficitClass;
  QLabel*& lblRatingDeficitRate;
  QLabel*& lblRatingDeficitCharge;
  QLabel*& lblRatingRatedAsLit;
  QLabel*& lblRatingRatedAsWeight;
  QLabel*& lblRatingRatedAsAmt;
  QLabel* (&lblRatingDescription)[kRatingDescriptionLines];
  QLabel* (&lblRatingAmount)[kRatingDescriptionLines];
  QFrame*& linRatingLine1;
  QFrame*& linRatingLine2;
  QLabel*& lblRatesAreDiscounted;
  QLabel*& lblRatingSave;
  QLabel*& lblCOD;
  QLabel*& lblDeclared;
  QLabel*& lblHazMat;
};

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

// Draws a rated shipment's display on the area: every label, line and rule set only where it ends
// otherwise than it stands, as the display runs on every rating.
void drawRatingDisplay(ResultAreaControls& form, const RatingDisplay& display);
// The area's figures, breakdown lines, rules and save status emptied or hidden, and the note
// hidden at its default place.
void emptyResultArea(ResultAreaControls& form);

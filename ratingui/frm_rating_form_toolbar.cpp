/*
 * Drives the picture toolbar from one table, keyed by picture number. Pressing a picture shows its
 * down bitmap, releasing it restores the up bitmap and then runs the matching menu handler, and
 * moving over it shows a hint in the shared label Text1. Save and Print first check that their
 * menu actions are enabled. Hints that depend on the settings are worked out at each mouse move,
 * and moving over the origin labels hides the hint.
 */
#include "ratingui/frm_rating_form_toolbar.h"

#include "platform/files.h"
#include "platform/settings.h"
#include "ratingui/frm_rating_form.h"
#include "engine/settings_getters.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int kHintTop = 24;
constexpr int kHintHeight = 18;

// Rows are found by number, not by position. A new row also needs a case in Picture_MouseUp, and
// one with a null hint, zero width or left of -1 needs its values filled in by Picture_MouseMove.
const ToolbarPicture kToolbar[] = {
    {2, "SaveSSDn.bmp", "SaveSSUp.bmp", " Save Shipment ", 81, 0},
    {3, "PrntSSDn.bmp", "PrntSSUp.bmp", " Print Shipment", 81, 19},
    {4, "ZipDn.bmp", "ZipUp.bmp", " Search for City or ZIP Code", 139, 23},
    {5, "USASSDn.bmp", "USASSUp.bmp", " Service Guide", 81, 158},
    {6, "BookSSDn.bmp", "BookSSUp.bmp", " Rules", 38, -1},
    {7, "HelpSSDn.bmp", "HelpSSUp.bmp", " Help", 33, -1},
    {8, "ProfDn.bmp", "ProfUp.bmp", " Profile Editor", 74, 88},
    {9, "FuelSSDn.bmp", "FuelSSUp.bmp", " Fuel Surcharge", 82, 68},
    {10, "SpShDn.bmp", "SpShUp.bmp", " Speed Sheet", 78, 138},
    {11, "BOLDn.bmp", "BOLUp.bmp", nullptr, 79, 118},
    {12, "dollarDn.bmp", "DollarUp.bmp", " Currency Conversion", 110, 78},
    {13, "DenstyDn.bmp", "DenstyUp.bmp", " Density Calculator", 110, 78},
    {14, "WebDn.bmp", "WebUp.bmp", nullptr, 0, -1},
};

bool isNone(const QString& value) { return value == QLatin1String("NONE"); }

// The hint widths were made for a small dialog font: the hint takes the largest font, down to a
// floor, whose text fits its width, so that no hint is cut off.
void fitHintFont(QLabel* hint, int width) {
  QFont font = hint->font();
  // Leaves out the frame on both sides and two spare pixels: a width of 81 with a frame of 1
  // leaves 77 for the text.
  const int room = width - 2 * hint->frameWidth() - 2;
  // If even 8 pixels is too wide, the loop runs out and the font stays at 8.
  for (int pixels = 12; pixels >= 8; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(hint->text()) <= room) break;
  }
  hint->setFont(font);
}

}  // namespace

const ToolbarPicture* toolbarPictureSpec(int number) {
  for (const ToolbarPicture& spec : kToolbar) {
    if (spec.number == number) return &spec;
  }
  return nullptr;
}

// 20 characters give 120 pixels; 92 would give 552 and are held to 550.
int webHintWidth(const QString& url) { return qMin(6 * int(url.trimmed().size()), 550); }
// Takes the capped width from webHintWidth: 66 characters give 396 and left 138, 67 give 402 and
// left 13.
int webHintLeft(int width) { return width < 400 ? 138 : 13; }

// The toolbar's handlers of the rating window.

void frmRatingForm::Picture_MouseDown(int number) {
  const ToolbarPicture* spec = toolbarPictureSpec(number);
  if (!spec) return;
  // Save and Print stay grey and do nothing while their commands are unavailable.
  if (number == 2 && !mnuRatingFileSave->isEnabled()) return;
  if (number == 3 && !mnuRatingFilePrint->isEnabled()) return;
  loadPictureFile(toolbarPicture(number), spec->downFile);
}

void frmRatingForm::Picture_MouseMove(int number) {
  const ToolbarPicture* spec = toolbarPictureSpec(number);
  if (!spec) return;
  QString hint = spec->hint ? QString::fromLatin1(spec->hint) : QString();
  int width = spec->hintWidth;
  int left = spec->hintLeft;
  const bool serviceTime = !isNone(GetServiceTimeExeName());
  const bool rules = !isNone(GetRulesTariffFile());
  switch (number) {
    // The hint moves right when a service guide is configured: 201 with one, 175 without.
    case 6: left = serviceTime ? 201 : 175; break;
    // Help moves with both settings: 286 when both are present, 265 with just one, 234 with
    // neither.
    case 7: left = serviceTime && rules ? 286 : (serviceTime || rules ? 265 : 234); break;
    case 11: hint = BolFileName; break;
    case 14:
      hint = LaunchUrl;
      width = webHintWidth(LaunchUrl);
      left = webHintLeft(width);
      break;
    default: break;
  }
  Text1->setText(hint);
  Text1->setGeometry(left, kHintTop, width, kHintHeight);
  // Must follow setText, because the font is chosen by measuring the label's current text.
  fitHintFont(Text1, width);
  Text1->setVisible(true);
  Text1->raise();
}

void frmRatingForm::Picture_MouseUp(int number) {
  const ToolbarPicture* spec = toolbarPictureSpec(number);
  if (!spec) return;
  // The same test as on pressing, made before the bitmap is loaded, so that releasing the mouse
  // does not replace the grey picture with the normal one.
  if (number == 2 && !mnuRatingFileSave->isEnabled()) return;
  if (number == 3 && !mnuRatingFilePrint->isEnabled()) return;
  // The released look comes first, so that a dialog opened by the command covers a normal button.
  loadPictureFile(toolbarPicture(number), spec->upFile);
  switch (number) {
    case 2: mnuRatingFileSaveIn_Click(); break;
    case 3: mnuRatingFilePrint_Click(); break;
    case 4: mnuCityZipLookup_Click(); break;
    case 5: mnuRatingService_Click(); break;
    case 6: mnuRatingRules_Click(); break;
    case 7: mnuRatingContents_Click(); break;
    case 8: mnuRatingProfile_Click(); break;
    case 9: mnuRatingFuel_Click(); break;
    case 10: mnuRatingSpeedSheet1_Click(); break;
    case 11: mnuBOL_Click(); break;
    case 12: mnuCurrencyConversion_Click(); break;
    case 13: mnuRatingDensity_Click(); break;
    case 14: mnuRatingWebSite_Click(); break;
    default: break;
  }
}

void frmRatingForm::lblRatingFormOrigin_MouseMove() { Text1->setVisible(false); }
void frmRatingForm::lblRatingOriginCityState_MouseMove() { Text1->setVisible(false); }
void frmRatingForm::lblRatingOriginDirect_MouseMove() { Text1->setVisible(false); }
void frmRatingForm::lblRatingOriginTerm_MouseMove() { Text1->setVisible(false); }

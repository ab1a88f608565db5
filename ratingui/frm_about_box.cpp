/*
 * Shows a modal About box with texts from the settings, the engine getters and the program's own
 * file. The constructor lays the controls out for a narrow, short window; Form_Load then fills
 * them and may choose the wide or the tall size, so it has to run once, before the box is shown.
 * The length of the product name decides the width, and the presence of free text lines decides
 * the height. Both are held in local variables and applied near the end, after the steps that can
 * change them.
 */
#include "ratingui/frm_about_box.h"

#include "engine/settings_getters.h"
#include "platform/access_keys.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"
#include "platform/settings.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/rating_window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kNarrowWidth = 6300;
constexpr int kWideWidth = 7560;
constexpr int kShortHeight = 2775;
constexpr int kTallHeight = 5550;
// Added to a label's left edge in the wide box: 1050 + 1020 = 2070 twips.
constexpr int kWideShift = 1020;
constexpr int kAboutTextLines = 50;
// Product names longer than this need the wide box.
constexpr int kNarrowNameLength = 40;

// Only the shift is converted, as x() is already in pixels. Each call moves the widget further, so
// a second load would shift the labels twice.
void shiftRightTwips(QWidget* w, int twips) { w->move(w->x() + platform::twipsToPixels(twips), w->y()); }

}  // namespace

QString ProgramFileDescription() { return QStringLiteral("Shipment Rating"); }

QString ProgramFileCopyright() { return QStringLiteral("Copyright (C) 2026 Kolt Software"); }

QString ProgramFileLine() {
  const QFileInfo file(QCoreApplication::applicationFilePath());
  // The ".exe" form is kept on every platform, so that the line reads the same everywhere.
  QString line = "(" + file.completeBaseName().toLower() + ".exe:  ";
  // A missing file still gives a complete line, such as "(rate.exe:  - 0 bytes)".
  if (file.exists()) {
    line += file.lastModified().date().toString("M/d/yyyy") + " - " + QString::number(file.size()) + " bytes)";
  } else {
    line += "- 0 bytes)";
  }
  return line;
}

frmAboutBox::frmAboutBox(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmAboutBox");
  Picture1 = new QLabel(this);
  Picture1->setScaledContents(true);
  Label1 = new QLabel("Rozuvozo Dirar Ezo Zozirir", this);
  QFont bold = Label1->font();
  bold.setBold(true);
  // The title's size from its line's height (375 twips): the font may be set in pixels, whose
  // point size reads as -1.
  bold.setPixelSize(platform::twipsToPixels(375) * 3 / 5);
  Label1->setFont(bold);
  Label5 = new QLabel(this);
  Label2 = new QLabel(this);
  Label3 = new QLabel(this);
  Label6 = new QLabel(this);
  Label4 = new QLabel(this);
  Text1 = new QPlainTextEdit(this);
  Text1->setAccessibleName(QStringLiteral("About"));  // no label stands beside it
  Text1->setReadOnly(true);
  // Stays hidden and disabled unless Form_Load finds at least one text line.
  Text1->setVisible(false);
  Text1->setEnabled(false);
  cmdAboutOkay = new QPushButton("&Ok", this);
  cmdAboutOkay->setDefault(true);

  // The design: a narrow, short box; the load widens or lengthens it.
  platform::placeInTwips(Picture1, 240, 600, 480, 480);
  platform::placeInTwips(Label1, 1050, 120, 5000, 375);
  platform::placeInTwips(Label5, 1050, 600, 4000, 255);
  platform::placeInTwips(Label2, 1050, 900, 4000, 255);
  platform::placeInTwips(Label3, 1050, 1200, 5000, 255);
  platform::placeInTwips(Label6, 1050, 1500, 5000, 255);
  platform::placeInTwips(Label4, 1050, 1860, 4000, 255);
  platform::placeInTwips(Text1, 315, 2100, 4455, 2000);
  platform::placeInTwips(cmdAboutOkay, kNarrowWidth - 1020, 1800, 855, 375);
  setFixedSize(platform::twipsToPixels(kNarrowWidth), platform::twipsToPixels(kShortHeight));

  connect(cmdAboutOkay, &QPushButton::clicked, this, &frmAboutBox::cmdAboutOkay_Click);
}

void frmAboutBox::Form_Load() {
  int width = kNarrowWidth;
  int height = kShortHeight;

  // "NONE" keeps the constructor's title text and leaves productName_ empty, so the window title
  // is then just "About ".
  const QString name = GetProductName();
  if (name != QLatin1String("NONE")) {
    if (name.size() > kNarrowNameLength) {
      width = kWideWidth;
      // The wide title runs from 30 to 7530 twips, which just fits the 7560 of the wide box.
      platform::placeInTwips(Label1, 30, 120, 7500, 375);
      cmdAboutOkay->move(platform::twipsToPixels(width - 1020), cmdAboutOkay->y());
    }
    Label1->setText(platform::accessKeyDisplayText(name));
    productName_ = name;
  }

  const QString version = platform::readSetting("Main Menu", "Product Version", "NONE");
  if (version != QLatin1String("NONE")) Label5->setText("Version " + version);
  Label2->setText(ProgramFileDescription());
  Label3->setText(ProgramFileLine());
  Label6->setText(GetTariffLabel());

  QStringList lines(kAboutTextLines);
  int last = 0;
  for (int n = 1; n <= kAboutTextLines; ++n) {
    const QString line = platform::readSetting("ABOUT", "About Text Line " + QString::number(n), "NONE");
    if (line == QLatin1String("NONE")) continue;
    lines[n - 1] = line;
    last = n;
  }
  if (last > 0) {
    height = kTallHeight;
    Label4->move(Label4->x(), platform::twipsToPixels(4900));
    platform::placeInTwips(Text1, width == kNarrowWidth ? 315 : 525, 2100, 4455, 2000);
    Text1->setEnabled(true);
    Text1->setVisible(true);
    QString text;
    for (int n = 1; n <= last; ++n) text += lines[n - 1] + '\n';
    Text1->setPlainText(text);
  }

  const QString copyright = platform::readSettingTrimmed("Main Menu", "Copyright Date", "NONE");
  Label4->setText(copyright == QLatin1String("NONE") ? ProgramFileCopyright() : copyright);

  const QString description = ProgramFileDescription().trimmed();
  const bool rating = description == QLatin1String("Shipment Rating") || description == QLatin1String("Rate Shipments");
  QPixmap icon(platform::resolveFile(rating ? "rticon.ico" : "ssicon.ico"));
  Picture1->setPixmap(icon);

  QString title = productName_;
  // Removes one "&" of the first pair only: "A && B" reads "A & B" in the title, and any later
  // pair stays doubled.
  const qsizetype doubled = title.indexOf("&&");
  if (doubled >= 0) title.remove(doubled, 1);
  setWindowTitle("About " + title);

  if (width > kNarrowWidth) {
    // Label1 and Text1 are left out because they already got their wide positions above.
    for (QLabel* label : {Label2, Label3, Label4, Label5, Label6}) shiftRightTwips(label, kWideShift);
  }
  setFixedSize(platform::twipsToPixels(width), platform::twipsToPixels(height));
  // Placed last, once the final size is fixed.
  PlaceAboutBoxForm(window_, *this);
}

void frmAboutBox::cmdAboutOkay_Click() { done(QDialog::Accepted); }

int ShowAboutBox(RatingWindow& window) {
  frmAboutBox box(window);
  box.Form_Load();
  return platform::showModal(box);
}

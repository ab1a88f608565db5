#include "ratingui/frm_about_company.h"

#include "engine/settings_getters.h"
#include "platform/access_keys.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/rating_window.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

namespace {

// The logo box of the design, in twips.
constexpr int kLogoLeft = 240;
constexpr int kLogoTop = 240;
constexpr int kLogoWidth = 1500;
constexpr int kLogoHeight = 1500;

// The logo box resized about its centre can fall on half a twip, which rounds away from zero.
int twips(double value) { return int(std::lround(value)); }

}  // namespace

frmAboutCompany::frmAboutCompany(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmAboutCompany");
  Picture1 = new QLabel(this);
  Picture1->setAlignment(Qt::AlignCenter);
  Label1 = new QLabel(this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = new QLabel(this);
  Label3 = new QLabel(this);
  Label5 = new QLabel(this);
  Label4 = new QLabel(this);
  Label6 = new QLabel(this);
  Command1 = new QPushButton("&OK", this);
  Command1->setDefault(true);

  platform::placeInTwips(Picture1, kLogoLeft, kLogoTop, kLogoWidth, kLogoHeight);
  platform::placeInTwips(Label1, 1950, 240, 3600, 300);
  platform::placeInTwips(Label2, 1950, 600, 3600, 255);
  platform::placeInTwips(Label3, 1950, 900, 3600, 255);
  platform::placeInTwips(Label5, 1950, 1200, 3600, 255);
  platform::placeInTwips(Label4, 1950, 1500, 3600, 255);
  platform::placeInTwips(Label6, 1950, 1800, 3600, 255);
  platform::placeInTwips(Command1, 4560, 2880, 960, 375);
  setFixedSize(platform::twipsToPixels(5760), platform::twipsToPixels(3480));

  connect(Command1, &QPushButton::clicked, this, &frmAboutCompany::Command1_Click);
}

void frmAboutCompany::Form_Load() {
  PlaceAboutCompanyForm(window_, *this);

  // A logo size given in the settings resizes the box about its design centre.
  const double w = std::trunc(platform::numericValue(QStringView(platform::readSetting("About Company", "Small Logo Width", "0"))));
  const double h = std::trunc(platform::numericValue(QStringView(platform::readSetting("About Company", "Small Logo Height", "0"))));
  if (w > 0 && h > 0) {
    platform::placeInTwips(Picture1, twips(kLogoLeft + (kLogoWidth - w) / 2), twips(kLogoTop + (kLogoHeight - h) / 2), twips(w),
                           twips(h));
  }

  const QString name = GetCarrierName();
  QString title;
  if (name != QLatin1String("NONE")) {
    title = "About " + name;
    Label1->setText(platform::accessKeyDisplayText(name));
  } else {
    Label1->setVisible(false);
  }
  // The first "&&" reads as one "&"; a single "&" stays.
  const qsizetype p = title.indexOf('&');
  if (p >= 0 && p < title.size() - 1 && title[p + 1] == '&') title.remove(p, 1);
  setWindowTitle(title);

  const QString logo = GetPictureFileName().trimmed();
  if (logo == QLatin1String("NONE")) {
    Picture1->setEnabled(false);
    Picture1->setVisible(false);
  } else {
    // Fitted into the box at the logo's own aspect ratio, never stretched.
    const QPixmap picture(platform::resolveFile(logo));
    Picture1->setPixmap(picture.isNull() ? picture
                                         : picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }

  // An absent key reads as the one-blank default and hides its line; a present, empty one shows.
  const struct {
    const char* key;
    QLabel* label;
  } lines[] = {{"Carrier Address1", Label2}, {"Carrier Address2", Label3}, {"Carrier Address3", Label5}};
  for (const auto& line : lines) {
    const QString value = platform::readSetting("Main Menu", line.key, " ");
    if (value == QLatin1String(" ")) line.label->setVisible(false);
    else line.label->setText(value);
  }
  Label4->setVisible(false);
  const QString web = platform::readSetting("Main Menu", "Carrier Web Address", " ");
  if (web == QLatin1String(" ")) Label6->setVisible(false);
  else Label6->setText(web);
}

void frmAboutCompany::Command1_Click() { done(QDialog::Accepted); }

int ShowAboutCompany(RatingWindow& window) {
  frmAboutCompany box(window);
  box.Form_Load();
  return platform::showModal(box);
}

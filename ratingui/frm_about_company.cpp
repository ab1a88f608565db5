#include "ratingui/frm_about_company.h"

#include "engine/settings_getters.h"
#include "platform/access_keys.h"
#include "platform/files.h"
#include "platform/gui/launch.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/frm_rating_form.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

namespace {

// The logo box of the design, in twips.
constexpr double kLogoLeft = 240;
constexpr double kLogoTop = 240;
constexpr double kLogoWidth = 1500;
constexpr double kLogoHeight = 1500;

int pixels(double twips) { return platform::twipsToPixels(int(std::lround(twips))); }

void placeTwips(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
}

}  // namespace

frmAboutCompany::frmAboutCompany(QWidget* owner) : QDialog(owner) {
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

  placeTwips(Picture1, kLogoLeft, kLogoTop, kLogoWidth, kLogoHeight);
  placeTwips(Label1, 1950, 240, 3600, 300);
  placeTwips(Label2, 1950, 600, 3600, 255);
  placeTwips(Label3, 1950, 900, 3600, 255);
  placeTwips(Label5, 1950, 1200, 3600, 255);
  placeTwips(Label4, 1950, 1500, 3600, 255);
  placeTwips(Label6, 1950, 1800, 3600, 255);
  placeTwips(Command1, 4560, 2880, 960, 375);
  setFixedSize(pixels(5760), pixels(3480));

  connect(Command1, &QPushButton::clicked, this, &frmAboutCompany::Command1_Click);
}

void frmAboutCompany::Form_Load() {
  PlaceAboutCompanyForm(*this);

  // A logo size given in the settings resizes the box about its design centre.
  const double w = std::trunc(platform::numericValue(QStringView(platform::readSetting("About Company", "Small Logo Width", "0"))));
  const double h = std::trunc(platform::numericValue(QStringView(platform::readSetting("About Company", "Small Logo Height", "0"))));
  if (w > 0 && h > 0) {
    placeTwips(Picture1, kLogoLeft + (kLogoWidth - w) / 2, kLogoTop + (kLogoHeight - h) / 2, w, h);
  }

  const QString name = platform::readSetting("Main Menu", "Carrier Name", "NONE");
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

int ShowAboutCompany() {
  frmAboutCompany window(&RatingForm());
  window.Form_Load();
  return platform::showModal(window);
}

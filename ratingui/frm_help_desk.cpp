#include "ratingui/frm_help_desk.h"

#include "engine/settings_getters.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/settings.h"
#include "platform/shown_text.h"
#include "platform/text1252.h"
#include "ratingui/dialog_placement.h"
#include "ratingui/rating_window.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString helpDeskTitle(const QString& value) {
  const int amp = value.indexOf('&');
  if (amp < 0) return QString();
  return value.left(amp) + value.mid(amp + 1);
}

frmHelpDesk::frmHelpDesk(RatingWindow& window) : QDialog(&window.dialogOwner()), window_(window) {
  setObjectName("frmHelpDesk");
  txtHelpDesk = new QPlainTextEdit(this);
  txtHelpDesk->setAccessibleName(QStringLiteral("Help desk"));  // no label stands beside it
  txtHelpDesk->setObjectName("txtHelpDesk");
  // The text is read and scrolled, not edited, and the keyboard starts on OK, so that Enter
  // closes the window as soon as it is up.
  txtHelpDesk->setReadOnly(true);
  txtHelpDesk->setFocusPolicy(Qt::ClickFocus);
  txtHelpDesk->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  chkDontShow = new QCheckBox(tr("Don't show this the next time I start up"), this);
  chkDontShow->setObjectName("chkDontShow");
  cmdOK = new QPushButton(tr("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(chkDontShow);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtHelpDesk);
  layout->addLayout(buttons);
  // Wide enough for lines of 80 characters of the fixed font, as help desk notes are written.
  const int textWidth = txtHelpDesk->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('x')));
  resize(qMax(520, textWidth + 60), 380);
  connect(cmdOK, &QPushButton::clicked, this, &frmHelpDesk::cmdOK_Click);
  cmdOK->setFocus();
}

void frmHelpDesk::Form_Load() {
  PlaceHelpDeskForm(window_, *this);
  setWindowTitle(helpDeskTitle(GetHelpDeskCaption()));
  const QString file = GetHelpDeskFile();
  if (file == QLatin1String("NONE")) return;
  // A missing or unreadable file shows an empty text.
  QByteArray bytes;
  platform::readShownText(file, windowTitle(), bytes);
  txtHelpDesk->setPlainText(platform::fromWindows1252(bytes));
}

void frmHelpDesk::cmdOK_Click() {
  if (!chkDontShow->isHidden()) {
    platform::writeSetting("Rating", "Help Desk On Startup", chkDontShow->isChecked() ? "NO" : "YES");
  }
  accept();
}

int ShowHelpDesk(RatingWindow& window, bool fromMenu) {
  frmHelpDesk desk(window);
  desk.Form_Load();
  if (fromMenu) desk.chkDontShow->hide();
  return platform::showModal(desk);
}

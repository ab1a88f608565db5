/*
 * Lists the services of the accessorial file in a read-only window. AccessorialDetailsText builds
 * the whole listing as one string without needing a window; Form_Load then fetches it for the
 * configured file, adapts its line ends and widens the text box to fit. The dialog must be loaded
 * before it is shown, or the text box stays empty.
 */
#include "ratingui/frm_accessorial_details.h"

#include "engine/accessorials.h"
#include "platform/interaction.h"
#include "platform/text1252.h"
#include "engine/settings_getters.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// Description lines stand under the service name, indented past it.
const QString kIndent(35, QLatin1Char(' '));
}  // namespace

QString AccessorialDetailsText(const QString& file) {
  QString text;
  if (file == QLatin1String("NONE")) return text;
  const int32_t count = AccessorialRecordCount(file);
  for (int32_t n = 1; n <= count; ++n) {
    AccessorialRecord record;
    // Records are numbered from 1. A failed read ends the listing but keeps the services already
    // gathered.
    if (!ReadAccessorialRecord(file, n, record)) break;
    text += platform::fromWindows1252(platform::trimText(record.ChargeName)) + QStringLiteral("\r\n");
    // Every ";" ends a line; one at the very end starts no further line.
    QString description = platform::fromWindows1252(platform::trimText(record.Description));
    // "A;B;" gives the lines A and B, and the empty rest then ends the loop. "A;;B" gives a line
    // of blanks between the two.
    while (!description.isEmpty()) {
      const qsizetype cut = description.indexOf(QLatin1Char(';'));
      const QString piece = cut < 0 ? description : description.left(cut);
      text += kIndent + piece + QStringLiteral("\r\n");
      description = cut < 0 ? QString() : description.mid(cut + 1);
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

frmAccessorialDetails::frmAccessorialDetails(QWidget* owner) : QDialog(owner) {
  setObjectName("frmAccessorialDetails");
  setWindowTitle("Accessorial Details");
  txtAccDetails = new QPlainTextEdit(this);
  txtAccDetails->setReadOnly(true);
  txtAccDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The indented lines line up under a fixed-pitch font.
  QFont fixed(QStringLiteral("Monospace"));
  // The hint lets Qt pick another fixed-pitch font when the named family is not installed.
  fixed.setStyleHint(QFont::TypeWriter);
  txtAccDetails->setFont(fixed);
  txtAccDetails->setMinimumSize(560, 360);
  cmdAccDetails = new QPushButton("&Close", this);
  cmdAccDetails->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdAccDetails);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtAccDetails);
  layout->addLayout(buttons);

  connect(cmdAccDetails, &QPushButton::clicked, this, &frmAccessorialDetails::cmdAccDetails_Click);
  adjustSize();
}

void frmAccessorialDetails::Form_Load() {
  // The title is settled first because it is reused below as the accessible name of the text box.
  if (GetAccessorialLabel() == QLatin1String("Special Services")) setWindowTitle("Special Service Details");
  QString text = AccessorialDetailsText(GetAccessorialFileName());
  // The width is measured on pieces split at "\n", so a leftover "\r" would be measured with them.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  txtAccDetails->setPlainText(text);
  txtAccDetails->setAccessibleName(windowTitle());  // the details are the window's whole content
  // As wide as the longest line, so that no line is cut or needs the scroll bar, within the screen.
  int widest = 0;
  const QFontMetrics metrics(txtAccDetails->font());
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = qMax(widest, metrics.horizontalAdvance(line));
  // Adds both document margins, both frame edges, the scroll bar and 8 spare pixels. A widest line
  // of 700 with margins of 4, a frame of 1 and a bar of 16 needs 734.
  const int room = widest + 2 * int(txtAccDetails->document()->documentMargin()) + 2 * txtAccDetails->frameWidth() +
                   txtAccDetails->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  const QScreen* screen = this->screen();
  const int most = screen ? screen->availableGeometry().width() - 60 : 960;
  // A room of 734 is kept as it is, while 500 is raised to 560.
  txtAccDetails->setMinimumWidth(qBound(560, room, most));
  adjustSize();
}

void frmAccessorialDetails::cmdAccDetails_Click() { done(QDialog::Accepted); }

int ShowAccessorialDetails(QWidget* owner) {
  frmAccessorialDetails window(owner);
  window.Form_Load();
  return platform::showModal(window);
}

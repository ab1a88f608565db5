/*
 * Builds a dialog with a text box and a Close button, sized from the metrics of its font, and
 * shows a list of lines in it. ShowPrintPreview makes a new window for each call, places it, fills
 * it and returns what showModal answers.
 */
#include "output/frm_print_preview.h"

#include "platform/gui/printer.h"
#include "platform/interaction.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

frmPrintPreview::frmPrintPreview(QWidget* owner) : QDialog(owner) {
  setObjectName("frmPrintPreview");
  setWindowTitle("Print Preview");
  txtPrintPreview = new QPlainTextEdit(this);
  txtPrintPreview->setAccessibleName(QStringLiteral("Quote"));  // no label stands beside it
  txtPrintPreview->setObjectName("txtPrintPreview");
  txtPrintPreview->setReadOnly(true);
  // Without wrapping each line of the page stays one row, so its columns keep their places; a
  // longer line scrolls sideways.
  txtPrintPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font(platform::printerFontFamily("Courier"));
  // If the family is not installed, the hint makes Qt look for another fixed-pitch font.
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(9.75);
  txtPrintPreview->setFont(font);
  cmdPrintPreviewClose = new QPushButton("&Close", this);
  cmdPrintPreviewClose->setObjectName("cmdPrintPreviewClose");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdPrintPreviewClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtPrintPreview, 1);
  layout->addLayout(buttons);
  connect(cmdPrintPreviewClose, &QPushButton::clicked, this, &frmPrintPreview::cmdPrintPreviewClose_Click);

  // Room for a whole line of the page beside the scroll bar, and about 40 lines.
  const QFontMetricsF metrics(font);
  // In a fixed-pitch font 68 letters are 68 columns: at 8 pixels each, 544 pixels.
  const int textWidth = int(metrics.horizontalAdvance(QString(68, QLatin1Char('M'))));
  resize(textWidth + txtPrintPreview->verticalScrollBar()->sizeHint().width() + 40, int(metrics.lineSpacing() * 40));
}

void frmPrintPreview::cmdPrintPreviewClose_Click() { done(QDialog::Accepted); }

int ShowPrintPreview(const QStringList& lines) {
  frmPrintPreview window(QApplication::activeWindow());
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The screen's own corner is added because a screen need not start at 0. On one 1920 pixels
    // wide from 0, a window 600 wide goes to x = 660.
    window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
  }
  window.txtPrintPreview->setPlainText(lines.join(QLatin1Char('\n')));
  return platform::showModal(window);
}

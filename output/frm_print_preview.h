#pragma once
// The quote on the screen: the page in a read-only fixed-pitch text box, centred on the screen.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class frmPrintPreview : public QDialog {
  Q_OBJECT
public:
  explicit frmPrintPreview(QWidget* owner = nullptr);

  QPlainTextEdit* txtPrintPreview = nullptr;
  QPushButton* cmdPrintPreviewClose = nullptr;

  void cmdPrintPreviewClose_Click();
};

// Shows the page modally in a new preview window centred on the screen.
int ShowPrintPreview(const QStringList& lines);

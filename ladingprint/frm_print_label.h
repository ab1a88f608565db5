#pragma once
// The copies dialog of the labels window. OK prints copies pages of each selected entry's label
// (0 to 999; 0 prints nothing), each entry one document, on the label stock of the labels window;
// entries whose records are gone from the book are named afterwards. A printer problem is asked
// about (Retry or Cancel) and leaves the dialog open.
#include <QDialog>

class MailLabelsWindow;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinButton;

class frmPrintLabel : public QDialog {
  Q_OBJECT
public:
  explicit frmPrintLabel(MailLabelsWindow& labels);

  QLabel* Label1 = nullptr;
  QLineEdit* txtCopies = nullptr;
  SpinButton* spnCopies = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSetup = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Centres the dialog over the labels window; one copy.
  void Form_Load();
  void cmdOK_Click();
  void cmdSetup_Click();
  void cmdCancel_Click();
  // One more or one fewer copy, kept within 1 to 99.
  void spnCopies_SpinUp();
  void spnCopies_SpinDown();

private:
  MailLabelsWindow& labels_;
};

// The title of the labels' messages.
extern const char* const kPrintLabelTitle;  // "Print Label"

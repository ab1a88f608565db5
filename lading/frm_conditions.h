#pragma once
// The conditions dialog: the text file named by [BOL] "Conditions File", shown whole.
#include <QDialog>

class BolWindow;
class QPlainTextEdit;
class QPushButton;

class frmConditions : public QDialog {
  Q_OBJECT
public:
  explicit frmConditions(BolWindow& owner);

  QPlainTextEdit* Text1 = nullptr;
  QPushButton* cmdOK = nullptr;

  // Places the dialog and shows the conditions text; "NONE" shows nothing, and a file that cannot
  // be read is reported and shows nothing.
  void Form_Load();
  void cmdOK_Click();

private:
  BolWindow& owner_;
};

// Creates the dialog, loads it and shows it modally over its owner.
int ShowConditions(BolWindow& owner);

#pragma once
// The product About box: product name, version, the program file's description, name, date and
// size, the copyright line, the tariff label and free text lines from the settings file. Its
// sizes and positions are kept in twips, as the settings and the placement rules give them.
#include <QDialog>

class RatingWindow;

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit frmAboutBox(RatingWindow& window);

  QLabel* Label1 = nullptr;  // product name
  QLabel* Label2 = nullptr;  // program file description
  QLabel* Label3 = nullptr;  // program file name, date and size
  QLabel* Label4 = nullptr;  // copyright
  QLabel* Label5 = nullptr;  // version
  QLabel* Label6 = nullptr;  // tariff label
  QPlainTextEdit* Text1 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* cmdAboutOkay = nullptr;

  // The product name as configured (access-key marks kept); empty when none is.
  QString productName() const { return productName_; }

  void Form_Load();
  void cmdAboutOkay_Click();

private:
  RatingWindow& window_;
  QString productName_;
};

// The program file's own version texts, fixed when the program is built.
QString ProgramFileDescription();
QString ProgramFileCopyright();
// "(tarvex.exe:  1/5/2026 - 123456 bytes)" for the running program's file.
QString ProgramFileLine();

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowAboutBox(RatingWindow& window);

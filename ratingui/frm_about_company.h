#pragma once
// The carrier's About box: its name, address lines, web address and logo from the settings file.
#include <QDialog>

class RatingWindow;

class QLabel;
class QPushButton;

class frmAboutCompany : public QDialog {
  Q_OBJECT
public:
  explicit frmAboutCompany(RatingWindow& window);

  QLabel* Label1 = nullptr;  // carrier name
  QLabel* Label2 = nullptr;  // address line 1
  QLabel* Label3 = nullptr;  // address line 2
  QLabel* Label4 = nullptr;  // never shown
  QLabel* Label5 = nullptr;  // address line 3
  QLabel* Label6 = nullptr;  // web address
  QLabel* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;

  void Form_Load();
  void Command1_Click();

private:
  RatingWindow& window_;
};

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowAboutCompany(RatingWindow& window);

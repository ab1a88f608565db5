#pragma once
// The density calculator: the cubic volume and the density (pounds per cubic foot) of one
// article from its length, width and height in inches and its weight in pounds.
#include <QDialog>

class RatingWindow;

class QLabel;
class QLineEdit;
class QPushButton;

class frmDensity : public QDialog {
  Q_OBJECT
public:
  explicit frmDensity(RatingWindow& window);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtLength = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtWidth = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* txtWeight = nullptr;
  QLabel* lblCubic = nullptr;
  QLabel* lblDensity = nullptr;
  QPushButton* cmdCalc = nullptr;
  QPushButton* cmdExit = nullptr;

  // Centres the window over the rating window.
  void Form_Load();
  void cmdCalc_Click();
  void cmdExit_Click();
  // Enter moves to the next box (the key is swallowed); any other key clears the results. In the
  // weight box Enter calculates once length, width and height are given.
  void txtLength_KeyPress(int& keyAscii);
  void txtWidth_KeyPress(int& keyAscii);
  void txtHeight_KeyPress(int& keyAscii);
  void txtWeight_KeyPress(int& keyAscii);
  // A box that is not empty but holds no number: a message, and the focus goes back.
  void txtLength_LostFocus();
  void txtWidth_LostFocus();
  void txtHeight_LostFocus();
  void txtWeight_LostFocus();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing (Exit, the close box) runs no check of the box being left.
  void done(int result) override;

private:
  RatingWindow& window_;
  bool closing_ = false;
  void dimensionKeyPress(QLineEdit* box, int& keyAscii);
  void checkBox(QLineEdit* box, const char* message);
};

// The number text of the calculator: rounded to one decimal, half up on the second decimal of
// the number's 15-digit text, with no zero before the point (0.5787 -> ".6", 12.25 -> "12.3").
QString densityRoundedText(double value);

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowDensity(RatingWindow& window);

#pragma once
// The currency conversion dialog: the number of Canadian dollars per US dollar, kept in the
// settings file as [Rating] "Conversion Value" (0 = no conversion).
#include <QDialog>

class RatingWindow;

class QLabel;
class QLineEdit;
class QPushButton;

class frmCurrConv : public QDialog {
  Q_OBJECT
public:
  explicit frmCurrConv(RatingWindow& window);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtCurrConv = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // Cancel

  // Places the window and shows the stored value (empty when there is none).
  void Form_Load();
  // Stores the typed value when it differs from the stored one, and then clears the shown result.
  void Command1_Click();
  void Command2_Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  RatingWindow& window_;
};

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowCurrConv(RatingWindow& window);

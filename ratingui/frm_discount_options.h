#pragma once
// The discount display options: whether the rating window's boxes for typed-in discounts are
// usable ("Skip Discounts") and in which form discounts are shown ("Discount Display").
#include <QDialog>

class QCheckBox;
class RatingWindow;
class QGroupBox;
class QPushButton;
class QRadioButton;

class frmDiscountOptions : public QDialog {
  Q_OBJECT
public:
  explicit frmDiscountOptions(RatingWindow& window);

  QCheckBox* chkSkipDiscounts = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* optDiscountsMC_LTL_TL = nullptr;
  QRadioButton* optDiscountsLTL_TL = nullptr;
  QRadioButton* optDiscountsFlat = nullptr;
  QPushButton* cmdDiscountsOK = nullptr;
  QPushButton* cmdDiscountsCancel = nullptr;

  // Places the window and sets the controls from the settings.
  void Form_Load();
  // Writes "Skip Discounts" (and enables or disables the window's discount boxes), and
  // "Discount Display" only when it changed, then redraws the discount display.
  void cmdDiscountsOK_Click();
  void cmdDiscountsCancel_Click();

private:
  RatingWindow& window_;
};

// Creates the window, loads it and shows it modally; it is unloaded when it closes.
int ShowDiscountOptions(RatingWindow& window);

#pragma once
// The package rate view of a lane: the 19 package weight brackets with their rates in dollars.
// Not modal; filled by FillPackageRateView.
#include <QWidget>

class QLabel;
class QPushButton;

class frmPkgRateView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kBrackets = 19;

  // The window, created and loaded on first use; nullptr from loaded() when there is none.
  static frmPkgRateView& instance();
  static frmPkgRateView* loaded();
  static void unload();

  QLabel* lblWeight[kBrackets] = {};
  QLabel* lblRate[kBrackets] = {};
  QPushButton* cmdClose = nullptr;

  // Centres the window over the rate view (over the rating window when there is none).
  void Form_Load();
  void cmdClose_Click();

private:
  explicit frmPkgRateView(QWidget* owner);
};

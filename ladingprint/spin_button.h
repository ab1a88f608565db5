#pragma once
// A spin button: two small arrow buttons, up above down, that only say which one was pressed.
// The copies box beside it is changed by the dialog's handlers, so typed text is never limited
// by the button.
#include <QWidget>

class QToolButton;

class SpinButton : public QWidget {
  Q_OBJECT
public:
  explicit SpinButton(QWidget* parent = nullptr);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

signals:
  void spinUp();
  void spinDown();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

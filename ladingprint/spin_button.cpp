/*
 * Lays two auto-repeating arrow buttons over the widget's whole area and passes their clicks on as
 * the signals spinUp and spinDown.
 */
#include "ladingprint/spin_button.h"

#include <QToolButton>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    b->setFocusPolicy(Qt::NoFocus);  // the focus stays in the copies box
    b->setAutoRepeat(true);
  }
  connect(up_, &QToolButton::clicked, this, &SpinButton::spinUp);
  connect(down_, &QToolButton::clicked, this, &SpinButton::spinDown);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: at height 25 the upper gets 12 and the lower 13.
  down_->setGeometry(0, half, width(), height() - half);
}

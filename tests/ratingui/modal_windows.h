#pragma once
// Modal windows driven as a user drives them: the next window shown modally is shown and made
// active, handed to the test, and its opener made active again when it closes. Nested windows
// queue their own answer before the click that opens them.
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// beforeShow, when given, runs before the window is shown (to put the first focus elsewhere, as a
// user's first click would).
template <class Window>
void onNextModal(ScriptedInteraction& ui, std::function<void(Window&)> act,
                 std::function<void(Window&)> beforeShow = {}) {
  ui.answerNextModal([act = std::move(act), beforeShow = std::move(beforeShow)](QDialog& dialog) {
    QPointer<QWidget> opener = QApplication::activeWindow();
    auto* window = dynamic_cast<Window*>(&dialog);
    EXPECT_NE(window, nullptr) << dialog.metaObject()->className();
    if (!window) return int(QDialog::Rejected);
    if (beforeShow) beforeShow(*window);
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    act(*window);
    window->hide();
    if (opener && opener->isVisible()) {
      QApplication::setActiveWindow(opener);
      EXPECT_TRUE(QTest::qWaitForWindowActive(opener));
    }
    return window->result();
  });
}

// Whole window titles: a message box and a window of fixed size are widened to their titles, also
// when a title grows while the window is shown; a window already wide enough, and one without a
// title bar, keep their width.
#include "platform/gui/window_titles.h"

#include "platform/interaction.h"
#include "tests/support/scripted_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

int fit(const QWidget& window) { return platform::titleFitWidth(window.windowTitle(), window.font()); }

TEST(WindowTitles, AMessageBoxStaysAsWideAsItsTitleOnceLaidOutAndItsTextCanBeCopied) {
  ScriptedInteraction ui;
  platform::setMessageHandler({});  // the real boxes, answered below
  const char* const titles[] = {"Single Shipment Charge Options",
                                "Shipment Rating : Licensed to Kestrel Freight Lines demo"};
  for (const char* title : titles) {
    SCOPED_TRACE(title);
    int width = 0, needed = 0;
    bool onScreen = false;
    Qt::TextInteractionFlags flags;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // As the user sees it: after the box's own layout passes have run.
      QTest::qWait(100);
      box->adjustSize();
      QTest::qWait(50);
      width = box->width();
      needed = fit(*box);
      onScreen = box->screen()->availableGeometry().contains(box->geometry());
      flags = box->textInteractionFlags();
      box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(platform::MsgBox("Invalid ZIP Code", platform::MsgButtons::OK, platform::MsgIcon::Exclamation, title),
              platform::MsgResult::OK);
    EXPECT_GT(needed, 200);
    EXPECT_GE(width, needed);
    EXPECT_TRUE(onScreen);
    EXPECT_TRUE(flags & Qt::TextSelectableByMouse);
  }
}

TEST(WindowTitles, AWindowWidensToItsTitleWhenShownAndWhenTheTitleGrows) {
  QDialog fixed;
  fixed.setFixedSize(120, 80);
  fixed.setWindowTitle("Package Rates Zone 5 - From 10001 To 30303");
  fixed.show();
  EXPECT_EQ(fixed.width(), fit(fixed));
  EXPECT_EQ(fixed.height(), 80);
  fixed.setWindowTitle(fixed.windowTitle() + " and further");
  EXPECT_EQ(fixed.width(), fit(fixed));

  QDialog wide;
  wide.resize(900, 100);
  wide.setWindowTitle("Print");
  wide.show();
  EXPECT_EQ(wide.width(), 900);

  QLabel splash("A picture");
  splash.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  splash.setWindowTitle("A long title that no title bar shows");
  splash.resize(60, 20);
  splash.show();
  EXPECT_EQ(splash.width(), 60);
}

}  // namespace

// Whole titles under a real window manager: the windows are shown in a virtual display under
// openbox, whose title bars draw in their own face (DejaVu Sans Bold, as Debian's openbox does),
// not in the program's. Each window is widened by the program's rule alone, and the title its
// title bar draws is read back from the screen: a title cut by the window manager is drawn
// narrower than the whole title in that face, with an ellipsis in its middle.
//
// The test starts Xvfb and openbox itself and runs its second half in a child copy of this test
// program on that display; only where no X display can be had is it skipped.
#include "platform/gui/window_titles.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr char kChildVariable[] = "KOLT_TITLES_UNDER_WM";

// The titles of the program's windows that run longest, with their filled-in parts as a user sees
// them, and a few short ones.
const char* const kTitles[] = {
    "Single Shipment Charge Options",
    "Package Rates Zone 2 - From 10001 To 30303",
    "Rate View - From 10001 To 30303",
    "Save Profile As",
    "Shipment Rating : Licensed to Kestrel Freight Lines demo",
    "Profile Editor:Prairie Feed & Grain",
    "Search for City or ZIP Code",
    "Bill of Lading : KESTREL LTL 500",
    "Special Service Charges",
    "Load Third Party",
    "Help",
};

// The title bar as openbox draws it here: the label only (no icon, the buttons drawn white on
// white so that only the title's own letters are dark), black text on white, in the face
// above.
const char kTheme[] =
    "border.width: 1\n"
    "padding.width: 3\n"
    "padding.height: 2\n"
    "window.handle.width: 0\n"
    "window.client.padding.width: 0\n"
    "window.client.padding.height: 0\n"
    "window.active.border.color: #000000\n"
    "window.inactive.border.color: #000000\n"
    "window.active.title.separator.color: #ffffff\n"
    "window.inactive.title.separator.color: #ffffff\n"
    "window.active.title.bg: flat solid\n"
    "window.active.title.bg.color: #ffffff\n"
    "window.inactive.title.bg: flat solid\n"
    "window.inactive.title.bg.color: #ffffff\n"
    "window.active.label.bg: parentrelative\n"
    "window.inactive.label.bg: parentrelative\n"
    "window.active.label.text.color: #000000\n"
    "window.inactive.label.text.color: #000000\n"
    "window.label.text.justify: left\n"
    "window.active.button.unpressed.bg: parentrelative\n"
    "window.active.button.unpressed.image.color: #ffffff\n"
    "window.active.button.disabled.bg: parentrelative\n"
    "window.active.button.disabled.image.color: #ffffff\n"
    "window.active.button.hover.bg: parentrelative\n"
    "window.active.button.hover.image.color: #ffffff\n"
    "window.active.button.pressed.bg: parentrelative\n"
    "window.active.button.pressed.image.color: #ffffff\n"
    "window.inactive.button.unpressed.bg: parentrelative\n"
    "window.inactive.button.unpressed.image.color: #ffffff\n"
    "window.inactive.button.disabled.bg: parentrelative\n"
    "window.inactive.button.disabled.image.color: #ffffff\n"
    "window.inactive.button.hover.bg: parentrelative\n"
    "window.inactive.button.hover.image.color: #ffffff\n"
    "window.inactive.button.pressed.bg: parentrelative\n"
    "window.inactive.button.pressed.image.color: #ffffff\n";

const char kConfig[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
    "  <theme>\n"
    "    <name>KoltTitles</name>\n"
    "    <titleLayout>LIMC</titleLayout>\n"
    "    <keepBorder>yes</keepBorder>\n"
    "    <font place=\"ActiveWindow\"><name>DejaVu Sans</name><size>8</size><weight>Bold</weight>"
    "<slant>Normal</slant></font>\n"
    "    <font place=\"InactiveWindow\"><name>DejaVu Sans</name><size>8</size><weight>Bold</weight>"
    "<slant>Normal</slant></font>\n"
    "  </theme>\n"
    "</openbox_config>\n";

// The span of dark pixels in the title bar, left to right: the drawn title's width. The border
// and the client area are left out.
int drawnTitleWidth(const QImage& bar) {
  int first = -1, last = -1;
  for (int x = 2; x < bar.width() - 2; ++x) {
    for (int y = 2; y < bar.height() - 1; ++y) {
      if (qGray(bar.pixel(x, y)) < 160) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// A free display number of this machine.
int freeDisplay() {
  for (int n = 90 + int(QCoreApplication::applicationPid() % 50); n < 200; ++n) {
    if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
        !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
      return n;
  }
  return -1;
}

void stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished(3000);
  }
}

TEST(WindowTitlesUnderAWindowManager, EveryTitleIsDrawnWhole) {
  if (qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "the child's own run";
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "no X display can be had here: Xvfb is not installed (tools/install_deps.sh)";
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  ASSERT_FALSE(openbox.isEmpty()) << "openbox is not installed: tools/install_deps.sh installs it";
  const int display = freeDisplay();
  if (display < 0) GTEST_SKIP() << "no X display can be had here: no free display number";

  QProcess server;
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server.start(xvfb, {QStringLiteral(":%1").arg(display), "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten",
                      "tcp"});
  const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
  for (int waited = 0; waited < 5000 && !QFile::exists(socket) && server.state() != QProcess::NotRunning; waited += 50)
    QTest::qWait(50);
  if (!QFile::exists(socket)) {
    stop(server);
    GTEST_SKIP() << "no X display can be had here: Xvfb did not start on :" << display;
  }

  QTemporaryDir home;
  ASSERT_TRUE(QDir(home.path()).mkpath("themes/KoltTitles/openbox-3"));
  QFile theme(home.filePath("themes/KoltTitles/openbox-3/themerc"));
  ASSERT_TRUE(theme.open(QIODevice::WriteOnly));
  theme.write(kTheme);
  theme.close();
  QFile config(home.filePath("rc.xml"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(kConfig);
  config.close();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QStringLiteral(":%1").arg(display));
  environment.insert("XDG_DATA_HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.path());
  QProcess manager;
  manager.setProcessEnvironment(environment);
  manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  manager.start(openbox, {"--config-file", config.fileName()});
  ASSERT_TRUE(manager.waitForStarted(5000));

  // The second half, on that display with the real window system.
  QProcess child;
  environment.insert(kChildVariable, "1");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=WindowTitlesUnderAWindowManager.ChildTitlesAreDrawnWhole"});
  const bool finished = child.waitForFinished(120000);
  const QByteArray output = child.readAll();
  stop(manager);
  stop(server);
  ASSERT_TRUE(finished) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Shows a window of that title, the width asked for (the program's rule may widen it, unless the
// width is forced once shown), and reads back how wide its title bar draws the title; 0 when no
// window manager framed it.
struct Drawn {
  int title = 0;
  int window = 0;
};
Drawn drawWindow(QWidget& window, int width, bool forced);
Drawn drawTitle(const QString& title, int width, bool forced = false) {
  QDialog window;
  window.setWindowTitle(title);
  window.resize(width, 60);
  return drawWindow(window, width, forced);
}

// The same for a window made by the caller, shown where the test reads the screen.
Drawn drawWindow(QWidget& window, int width, bool forced) {
  window.move(40, 60);
  Drawn drawn;
  // A window manager still starting on a busy machine frames the window late: it is shown again.
  QMargins frame;
  for (int attempt = 0; attempt < 3 && frame.top() <= 8; ++attempt) {
    window.hide();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) continue;
    if (forced) window.setFixedWidth(width);
    frame = window.windowHandle()->frameMargins();
    for (int waited = 0; waited < 10000 && frame.top() <= 8; waited += 50) {
      QTest::qWait(50);
      frame = window.windowHandle()->frameMargins();
    }
  }
  if (frame.top() <= 8) return drawn;
  // Read until the title bar is drawn and stays as it is drawn.
  int last = -1;
  for (int waited = 0; waited < 10000; waited += 100) {
    QTest::qWait(100);
    // The client's place and the frame's margins, both as the window manager last told them.
    frame = window.windowHandle()->frameMargins();
    const QRect client = window.geometry();
    const QRect outer(client.left() - frame.left(), client.top() - frame.top(),
                      client.width() + frame.left() + frame.right(), frame.top());
    const QImage bar = window.screen()->grabWindow(0, outer.left(), outer.top(), outer.width(), outer.height()).toImage();
    drawn.title = drawnTitleWidth(bar);
    if (drawn.title > 0 && drawn.title == last) break;
    last = drawn.title;
  }
  drawn.window = window.width();
  window.hide();
  QTest::qWait(50);
  return drawn;
}

TEST(WindowTitlesUnderAWindowManager, ChildTitlesAreDrawnWhole) {
  if (!qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "runs in the child of EveryTitleIsDrawnWhole";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  for (const char* title : kTitles) {
    SCOPED_TRACE(title);
    // The whole title as the title bar draws it, in a window far wider than it.
    const Drawn whole = drawTitle(title, 900);
    ASSERT_GT(whole.title, 0) << "no window manager frames the window, or it draws no title";
    // A window whose own layout asks for little: its width is the program's rule for its title.
    const Drawn fitted = drawTitle(title, 100);
    EXPECT_GE(fitted.window, platform::titleFitWidth(title, QDialog().font()));
    // A cut title is drawn as wide as its label, with an ellipsis in it: narrower than the whole.
    EXPECT_GE(fitted.title + 1, whole.title) << "the title bar draws " << fitted.title << " of " << whole.title
                                             << " pixels in a window " << fitted.window << " wide";
  }
  // A message box titled with the program's title, as a refused value shows it: its own layout
  // passes after it is shown leave its title whole.
  {
    const Drawn whole = drawTitle(kTitles[4], 900);
    QMessageBox box(QMessageBox::Warning, kTitles[4], "          Invalid ZIP Code          ");
    const Drawn message = drawWindow(box, 0, false);
    EXPECT_GE(message.window, platform::titleFitWidth(kTitles[4], box.font()));
    EXPECT_GE(message.title + 1, whole.title) << "the message box's title bar draws " << message.title << " of "
                                              << whole.title << " pixels in a box " << message.window << " wide";
  }
  // The reading itself: a window kept narrower than its title shows it cut, drawn narrower.
  const Drawn whole = drawTitle(kTitles[4], 900);
  const Drawn narrow = drawTitle(kTitles[4], 300, true);
  EXPECT_GT(narrow.title, 0);
  EXPECT_LT(narrow.title + 20, whole.title);
}

}  // namespace

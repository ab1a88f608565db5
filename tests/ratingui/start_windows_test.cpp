// The windows of the rating program's start: the splash window (size, place and picture from the
// program's settings section) and the help desk window (title, text, the start-up choice).
#include "ratingui/dialog_placement.h"
#include "ratingui/frm_help_desk.h"
#include "common/frm_splash.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>

namespace {

class StartWindowsTest : public RatingWindowTest {};

TEST_F(StartWindowsTest, TheSplashWindowTakesItsSizePlaceAndPictureFromTheSettings) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * 15;  // twips
  struct Case {
    QByteArray ini;
    QRect window;    // twips
    QSize picture;   // twips
    const char* pictureFile;
  };
  const auto centred = [&](int width, int height) {
    return QRect(int(std::nearbyint((screen.width() - width) / 2.0)), int(std::nearbyint((screen.height() - height) / 2.0)),
                 width, height);
  };
  const Case cases[] = {
      {"", centred(7590, 5775), {480, 361}, ""},
      {"[Rating]\r\nSplash Screen= NONE \r\n", centred(7590, 5775), {480, 361}, ""},
      {"[Rating]\r\nSplash Screen Width=6000\r\nSplash Screen Height=4500\r\nSplash Screen Picture Width=3000\r\n"
       "Splash Screen Picture Height=1500\r\nSplash Screen= splash.bmp \r\n",
       centred(6000, 4500), {3000, 1500}, "splash.bmp"},
      // Placed beyond the screen: nothing corrects it.
      {"[Rating]\r\nSplash Screen Left=" + QByteArray::number(screen.width() + 1500) + "\r\nSplash Screen Top=300\r\n",
       QRect(screen.width() + 1500, 300, 7590, 5775), {480, 361}, ""},
      // Another program's section is not read.
      {"[BOL]\r\nSplash Screen Width=3000\r\n", centred(7590, 5775), {480, 361}, ""},
      // Hand-edited numbers beyond any screen: sizes no larger than the screen, the place as far
      // off as it can be kept.
      {"[Rating]\r\nSplash Screen Width=99999999999\r\nSplash Screen Height=99999999999\r\n"
       "Splash Screen Picture Width=99999999999\r\nSplash Screen Left=-99999999999\r\nSplash Screen Top=99999999999\r\n",
       QRect(-1'000'000, 1'000'000, screen.width(), screen.height()), {screen.width(), 361}, ""},
  };
  // The window stands on whole pixels of fifteen twips.
  const auto pixels = [](int twips) { return twips / 15; };
  writePictures(folder, {"splash.bmp"});
  for (const Case& c : cases) {
    folder.writeIni(c.ini);
    frmmainmenu& splash = frmmainmenu::showSplash();
    EXPECT_EQ(splash.geometry(), QRect(pixels(c.window.x()), pixels(c.window.y()), pixels(c.window.width()),
                                       pixels(c.window.height())))
        << c.ini.toStdString();
    EXPECT_EQ(splash.Picture1->size(), QSize(pixels(c.picture.width()), pixels(c.picture.height())))
        << c.ini.toStdString();
    EXPECT_EQ(loadedPictureName(splash.Picture1), c.pictureFile) << c.ini.toStdString();
    frmmainmenu::unloadSplash();
    // Unloading writes where the window stood, in [Main Menu].
    EXPECT_EQ(platform::readSetting("Main Menu", "Left", ""), QString::number(pixels(c.window.x()) * 15));
    EXPECT_EQ(platform::readSetting("Main Menu", "Top", ""), QString::number(pixels(c.window.y()) * 15));
  }

  // The bill of lading program keeps its splash settings in its own section.
  ProgramSection("BOL", "SET");
  folder.writeIni("[BOL]\r\nSplash Screen Width=3000\r\nSplash Screen Height=1500\r\n");
  EXPECT_EQ(frmmainmenu::showSplash().size(), QSize(200, 100));
}

TEST_F(StartWindowsTest, TheHelpDeskTitleDropsTheFirstAmpersandOnly) {
  struct Case {
    const char* value;
    const char* title;
  };
  const Case cases[] = {
      {"&Help Desk", "Help Desk"}, {"Rate &Desk", "Rate Desk"}, {"Desk&", "Desk"},
      {"A&&B", "A&B"},             {"R&D && Co", "RD && Co"},  {"NONE", ""},
      {"Help Desk", ""},           {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(helpDeskTitle(c.value), c.title) << c.value;
}

TEST_F(StartWindowsTest, TheHelpDeskAtStartUpKeepsTheUsersChoice) {
  folder.writeIni("[Rating]\r\nHelp Desk=&Help Desk\r\nHelp Desk File=DESK.TXT\r\n");
  // The text as bytes of the Windows code page.
  folder.write("DESK.TXT", "Call the rate desk\r\nCaf\xe9 hours 7:00 to 18:00\r\n");
  // Nothing else happens while the window is open; the test plays the user.
  struct Seen {
    QString title;
    QString text;
    bool offered = false;
    QPoint offset;
  } seen;
  auto user = [&](bool tick) {
    return [&, tick](QDialog& dialog) {
      auto& desk = static_cast<frmHelpDesk&>(dialog);
      seen.title = desk.windowTitle();
      seen.text = desk.txtHelpDesk->toPlainText();
      seen.offered = !desk.chkDontShow->isHidden();
      seen.offset = (desk.pos() - form().pos()) * 15;
      desk.chkDontShow->setChecked(tick);
      desk.cmdOK->click();
      return desk.result();
    };
  };

  // At start-up: ticking the box writes "NO", leaving it writes "YES" again.
  ui.answerNextModal(user(true));
  form().Form_Load();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(seen.title, "Help Desk");
  EXPECT_TRUE(seen.text.startsWith("Call the rate desk")) << seen.text.toStdString();
  EXPECT_TRUE(seen.text.contains(QString::fromUtf8("Caf\u00e9 hours 7:00 to 18:00"))) << seen.text.toStdString();
  EXPECT_TRUE(seen.offered);
  EXPECT_EQ(seen.offset, QPoint(990, 2040));
  EXPECT_EQ(platform::readSetting("Rating", "Help Desk On Startup", ""), "NO");

  // The next start shows no help desk; the Help menu does, without the box, and OK leaves the
  // start-up choice alone.
  resetRatingProgramState();
  form().Form_Load();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(RatingFormControls().mnuHelpDesk->text(), "&Help Desk");
  ui.answerNextModal(user(true));
  form().mnuHelpDesk_Click();
  EXPECT_FALSE(seen.offered);
  EXPECT_EQ(platform::readSetting("Rating", "Help Desk On Startup", ""), "NO");

  platform::writeSetting("Rating", "Help Desk On Startup", "YES");
  resetRatingProgramState();
  ui.answerNextModal(user(false));
  form().Form_Load();
  EXPECT_EQ(ui.modalCount(), 3);
  EXPECT_EQ(platform::readSetting("Rating", "Help Desk On Startup", ""), "YES");
}

// The help desk text is read, not edited, and Enter presses OK as soon as the window is up.
TEST_F(StartWindowsTest, TheHelpDeskClosesWithEnterAndKeepsItsText) {
  folder.writeIni("[Rating]\r\nHelp Desk File=DESK.TXT\r\n");
  folder.write("DESK.TXT", "Call the rate desk\r\n");
  frmHelpDesk desk(form());
  desk.Form_Load();
  desk.show();
  QApplication::setActiveWindow(&desk);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&desk));
  QTest::keyClicks(QApplication::focusWidget(), "typed");
  EXPECT_EQ(desk.txtHelpDesk->toPlainText(), "Call the rate desk\n");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(desk.result(), int(QDialog::Accepted));
  EXPECT_TRUE(desk.isHidden());
}

// A help desk file far too large to be notes: its first 1 MB is shown, and the user is told.
TEST_F(StartWindowsTest, AHelpDeskFileBeyond1MbShowsItsStart) {
  folder.writeIni("[Rating]\r\nHelp Desk=Rate Desk\r\nHelp Desk File=DESK.TXT\r\n");
  folder.write("DESK.TXT", QByteArray("Call the rate desk\r\n").repeated(200'000));
  ui.answerNext(platform::MsgResult::OK);
  frmHelpDesk desk(form());
  desk.Form_Load();
  EXPECT_EQ(ui.messageTexts(), QStringList{"DESK.TXT is larger than 1 MB: only its first 1 MB is shown."});
  EXPECT_EQ(ui.messages().value(0).title.toStdString(), desk.windowTitle().toStdString());
  EXPECT_EQ(desk.txtHelpDesk->toPlainText().toLatin1(), QByteArray("Call the rate desk\n").repeated(1024 * 1024 / 20));
}

TEST_F(StartWindowsTest, AMissingHelpDeskFileShowsAnEmptyText) {
  folder.writeIni("[Rating]\r\nHelp Desk File=GONE.TXT\r\n");
  QString text = "unset";
  ui.answerNextModal([&](QDialog& dialog) {
    text = static_cast<frmHelpDesk&>(dialog).txtHelpDesk->toPlainText();
    return int(QDialog::Accepted);
  });
  form().Form_Load();
  EXPECT_EQ(text, "");
  EXPECT_TRUE(ui.messages().isEmpty());
}

}  // namespace

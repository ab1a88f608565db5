// The data update window driven as a user drives it: its search and install states, what a
// search or an installation ends with, and Cancel, Escape and the close box stopping a search or
// an installation in the middle with nothing of the update installed.
#include "platform/gui/twips.h"
#include "tests/webupdate/install_fixture.h"
#include "webupdate/frm_rater_update.h"
#include "webupdate/web_updates.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray kCheck = "/raterupdate/raterupdate.asp?RC=R9";
const QString kAvailable =
    "There are updates available for this rater.\r\n\r\nClick Install below to download and install the updates now.";
const QString kUnableToInstall =
    "Rater Update is unable to download the updates at this time.  Please try again later.";

class RaterUpdateWindowTest : public InstallTest {
protected:
  void TearDown() override { window.reset(); }
  // The window in its search or install state, shown and active.
  void open(bool installState) {
    window = std::make_unique<frmRaterUpdate>();
    window->Form_Load();
    installState ? window->showInstallState() : window->showSearchState();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void expectInstallState() const {
    EXPECT_TRUE(window->cmdInstall->isVisible() && window->cmdInstall->isEnabled());
    EXPECT_FALSE(window->cmdSearch->isVisible() || window->cmdSearch->isEnabled());
    EXPECT_EQ(window->Label1->text(), kAvailable);
  }
  // Pending files, as a check leaves them.
  void checkFinds(const QByteArray& reply) {
    server.script(kCheck, textReply(reply));
    ASSERT_GT(CheckForRaterUpdates(), 0);
  }

  std::unique_ptr<frmRaterUpdate> window;
};

TEST_F(RaterUpdateWindowTest, TheMenuOpensTheSearchState) {
  bool checked = false;
  ui.answerNextModal([&](QDialog& dialog) {
    auto& w = static_cast<frmRaterUpdate&>(dialog);
    EXPECT_EQ(w.windowTitle(), "Rater Update");
    EXPECT_EQ(w.Label1->text(), "Click Search below to look for online updates.");
    EXPECT_FALSE(w.cmdSearch->isHidden());
    EXPECT_TRUE(w.cmdSearch->isEnabled());
    EXPECT_EQ(w.cmdSearch->pos(), QPoint(platform::twipsToPixels(1200), platform::twipsToPixels(2760)));
    EXPECT_TRUE(w.cmdInstall->isHidden());
    EXPECT_FALSE(w.cmdInstall->isEnabled());
    EXPECT_TRUE(w.ProgressBar1->isHidden());
    EXPECT_EQ(w.cmdCancel->text(), "&Cancel");
    // Centred over the rating window.
    EXPECT_EQ(w.x() + w.width() / 2, form().x() + form().width() / 2);
    checked = true;
    return int(QDialog::Rejected);
  });
  form().mnuRatingUpdate_Click();
  EXPECT_TRUE(checked);
}

TEST_F(RaterUpdateWindowTest, WhatASearchEndsWith) {
  const QString unable = "Unable to search for updates at this time.  Please try again later.";
  const struct {
    const char* what;
    ScriptedReply reply;
    QString ended;  // empty: the install state
  } cases[] = {
      {"a newer file", textReply("KST001AE.261,2"), ""},
      {"nothing newer", textReply("NONE"), "There are no updates available."},
      {"a file not installed here", textReply("C.DAT,1"), "There are no updates available."},
      {"a server error", textReply("KST001AE.261,2", 500), unable},
      {"an error page", textReply("<html><body>Service unavailable, retry later</body></html>"), unable},
  };
  for (const auto& c : cases) {
    server.script(kCheck, c.reply);
    open(false);
    click(window->cmdSearch);
    if (c.ended.isEmpty()) {
      expectInstallState();
      EXPECT_EQ(window->cmdCancel->text(), "&Cancel") << c.what;
    } else {
      EXPECT_EQ(window->Label1->text(), c.ended) << c.what;
      EXPECT_FALSE(window->cmdSearch->isEnabled()) << c.what;
      EXPECT_EQ(window->cmdCancel->text(), "&Close") << c.what;
    }
    EXPECT_TRUE(window->cmdCancel->isEnabled()) << c.what;
  }

  // Without a server or a code nothing is asked, and the window names the setting.
  const qsizetype requests = server.requestLines().size();
  const struct {
    QByteArray ini;
    QString missing;
  } unset[] = {
      {"[Rating]\r\nUpdate Server=NONE\r\nRater Update Code=R9\r\n",
       "No update server is configured: [Rating] \"Update Server\" is not set in KOLT.INI."},
      {"[Rating]\r\nUpdate Server=" + server.address().toLatin1() + "\r\nRater Update Code=NONE\r\n",
       "No update code is configured: [Rating] \"Rater Update Code\" is not set in KOLT.INI."},
  };
  for (const auto& c : unset) {
    folder.writeIni(c.ini);
    open(false);
    click(window->cmdSearch);
    EXPECT_EQ(window->Label1->text(), c.missing);
    EXPECT_FALSE(window->cmdSearch->isEnabled());
    EXPECT_EQ(window->cmdCancel->text(), "&Close");
  }
  EXPECT_EQ(server.requestLines().size(), requests);
  click(window->cmdCancel);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(RaterUpdateWindowTest, WhatAnInstallationEndsWith) {
  checkFinds("KST001AE.261,2");
  open(true);
  expectInstallState();
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(), "Your rater has been successfully updated.");
  EXPECT_EQ(folder.read("KST001AE.261"), newFiles.value("KST001AE.261"));
  EXPECT_TRUE(window->ProgressBar1->isVisible());
  EXPECT_EQ(window->ProgressBar1->value(), window->ProgressBar1->maximum());
  EXPECT_FALSE(window->cmdInstall->isEnabled());
  EXPECT_EQ(window->cmdCancel->text(), "&Close");

  // A failure says what failed, naming the file.
  server.script("/upd/KST001ER.261", textReply("<!DOCTYPE html><p>gone</p>", 200, "text/html"));
  checkFinds("KST001ER.261,2");
  open(true);
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(),
            kUnableToInstall + "\r\n\r\nKST001ER.261 could not be downloaded: the server sent a web page instead of the file.");
  EXPECT_EQ(window->ProgressBar1->value(), window->ProgressBar1->maximum());
  EXPECT_FALSE(window->cmdInstall->isEnabled());
  EXPECT_EQ(window->cmdCancel->text(), "&Close");
  EXPECT_EQ(folder.read("KST001ER.261"), old("KST001ER.261"));

  // The web address "NONE" fails without a request, naming the setting.
  writeIni("NONE");
  const qsizetype requests = server.requestLines().size();
  open(true);
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(), kUnableToInstall +
                                        "\r\n\r\nNo download address is configured: [Rating] \"Rater Update Web Address\" "
                                        "is not set in KOLT.INI.");
  EXPECT_EQ(server.requestLines().size(), requests);

  // A start-up file gone: the files are in, but the program should be started again.
  writeIni(server.address().toLatin1() + "/upd");
  serve("KST001ER.261", newFiles.value("KST001ER.261"));
  QFile::remove(folder.filePath("PACKAGEMC.DAT"));
  open(true);
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(), "Your rater has been successfully updated.\r\n\r\nPlease restart the rater.");
}

// Cancel, Escape or the close box while the second of three files comes in slowly: the download in
// flight stops, the third is never asked for, the window closes, and not a byte of the folder
// has changed.
TEST_F(RaterUpdateWindowTest, ACancelInTheMiddleOfTheInstallationInstallsNothing) {
  ScriptedReply slow = textReply(newFiles.value("KST001ER.261"), 200, "application/octet-stream");
  slow.bodyPieces = 20;
  slow.pauseBetweenPiecesMs = 250;
  server.script("/upd/KST001ER.261", slow);
  const struct {
    const char* how;
    std::function<void(frmRaterUpdate&)> stop;
  } ways[] = {
      {"Cancel", [](frmRaterUpdate& w) { click(w.cmdCancel); }},
      {"Escape", [](frmRaterUpdate& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"the close box", [](frmRaterUpdate& w) { w.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    pend({{"KST001AE.261", "2"}, {"KST001ER.261", "2"}, {"KST001BR.261", "2"}});
    const qsizetype requestsBefore = server.requestLines().size();
    const QMap<QString, QByteArray> before = folderHashes(folder.path());
    open(true);
    bool buttonsWhileInstalling = false;
    bool pressed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The second file's request has come in and its body is on its way.
      if (pressed || server.requestLines().size() < requestsBefore + 2) return;
      pressed = true;
      buttonsWhileInstalling =
          !window->cmdInstall->isEnabled() && !window->cmdSearch->isEnabled() && window->cmdCancel->isEnabled();
      way.stop(*window);
    });
    poll.start(20);
    click(window->cmdInstall);
    poll.stop();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(buttonsWhileInstalling);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), int(QDialog::Rejected));
    EXPECT_EQ(server.targets().mid(requestsBefore), (QList<QByteArray>{"/upd/KST001AE.261", "/upd/KST001ER.261"}));
    EXPECT_EQ(changedFiles(before, folderHashes(folder.path())), QStringList());
  }
}

TEST_F(RaterUpdateWindowTest, ACancelDuringASearchKeepsWhatTheLastSearchFound) {
  checkFinds("KST001AE.261,2");
  ScriptedReply slow = textReply("KST001ER.261,2");
  slow.pauseBeforeHeadersMs = 5000;
  server.script(kCheck, slow);
  open(false);
  QTimer::singleShot(100, [&] { click(window->cmdCancel); });
  click(window->cmdSearch);
  EXPECT_FALSE(window->isVisible());
  QList<QByteArray> names;
  QList<QByteArray> versions;
  int16_t count = 0;
  PendingUpdateList("GET", names, versions, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(names, QList<QByteArray>{"KST001AE.261"});
}

}  // namespace

// The data update window driven as a user drives it: its search and install states, what a
// search or an installation ends with, and a window that cannot be closed while either runs.
#include "platform/launch.h"
#include "tests/ratingui/rating_window_fixture.h"
#include "tests/webupdate/update_server.h"
#include "webupdate/frm_rater_update.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/web_request.h"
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

class RaterUpdateWindowTest : public RatingWindowTest {
protected:
  void SetUp() override {
    RatingWindowTest::SetUp();
    setWebRequestsForTests(2000, 2000);
    resetRaterUpdateCheckForTests();
    writeDemoTariff(folder);
    writeIni(server.address().toLatin1());
    folder.write(kFileVersionsName, "A.DAT,5\r\n");
    folder.write("A.DAT", "old bytes of A");
    server.script("/upd/A.DAT", textReply("new bytes of A", 200, "application/octet-stream"));
  }
  void TearDown() override {
    window.reset();
    resetRaterUpdateCheckForTests();
    RatingWindowTest::TearDown();
  }
  void writeIni(const QByteArray& serverAddress) {
    folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\nUse Varnel AMC Table=YES\r\nHelp Desk On Startup=NO\r\n"
                    "Update Server=" + serverAddress + "\r\nRater Update Code=R9\r\n"
                    "Rater Update Web Address=" + server.address().toLatin1() + "/upd\r\n");
  }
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
    CheckForRaterUpdates();
  }

  UpdateServer server;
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
  const struct {
    const char* what;
    ScriptedReply reply;
    QString ended;  // empty: the install state
  } cases[] = {
      {"a newer file", textReply("A.DAT,6"), ""},
      {"nothing newer", textReply("NONE"), "There are no updates available."},
      {"a file not installed here", textReply("C.DAT,1"), "There are no updates available."},
      {"a server error", textReply("A.DAT,6", 500), "Unable to search for updates at this time.  Please try again later."},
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

  writeIni("NONE");
  const qsizetype requests = server.requestLines().size();
  open(false);
  click(window->cmdSearch);
  EXPECT_EQ(window->Label1->text(), "No update server is configured.");
  EXPECT_FALSE(window->cmdSearch->isEnabled());
  EXPECT_EQ(window->cmdCancel->text(), "&Close");
  EXPECT_EQ(server.requestLines().size(), requests);
  click(window->cmdCancel);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(RaterUpdateWindowTest, WhatAnInstallationEndsWith) {
  checkFinds("A.DAT,6");
  open(true);
  expectInstallState();
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(), "Your rater has been successfully updated.");
  EXPECT_EQ(folder.read("A.DAT"), "new bytes of A");
  EXPECT_TRUE(window->ProgressBar1->isVisible());
  EXPECT_EQ(window->ProgressBar1->value(), window->ProgressBar1->maximum());
  EXPECT_FALSE(window->cmdInstall->isEnabled());
  EXPECT_EQ(window->cmdCancel->text(), "&Close");

  server.script("/upd/A.DAT", textReply("<!DOCTYPE html><p>gone</p>", 200, "text/html"));
  checkFinds("A.DAT,7");
  open(true);
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(),
            "Rater Update is unable to download the updates at this time.  Please try again later.");
  EXPECT_EQ(window->ProgressBar1->value(), window->ProgressBar1->maximum());
  EXPECT_FALSE(window->cmdInstall->isEnabled());
  EXPECT_EQ(window->cmdCancel->text(), "&Close");
  EXPECT_EQ(folder.read("A.DAT"), "new bytes of A");

  // The web address "NONE" fails without a request.
  folder.writeIni("[Rating]\r\nRater Update Web Address=NONE\r\n");
  const qsizetype requests = server.requestLines().size();
  open(true);
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(),
            "Rater Update is unable to download the updates at this time.  Please try again later.");
  EXPECT_EQ(server.requestLines().size(), requests);

  // A start-up file gone: the files are in, but the program should be started again.
  writeIni(server.address().toLatin1());
  server.script("/upd/A.DAT", textReply("newest bytes of A", 200, "application/octet-stream"));
  QFile::remove(folder.filePath("PACKAGEMC.DAT"));
  open(true);
  click(window->cmdInstall);
  EXPECT_EQ(window->Label1->text(), "Your rater has been successfully updated.\r\n\r\nPlease restart the rater.");
}

TEST_F(RaterUpdateWindowTest, NothingClosesTheWindowWhileASearchOrAnInstallationRuns) {
  ScriptedReply slowCheck = textReply("A.DAT,6");
  slowCheck.pauseBeforeHeadersMs = 300;
  server.script(kCheck, slowCheck);
  ScriptedReply slowFile = textReply("new bytes of A", 200, "application/octet-stream");
  slowFile.pauseBeforeHeadersMs = 300;
  server.script("/upd/A.DAT", slowFile);

  open(false);
  for (QPushButton* pressed : {window->cmdSearch, window->cmdInstall}) {
    bool anyEnabled = true;
    bool stillVisible = false;
    QTimer::singleShot(100, [&] {
      anyEnabled = window->cmdSearch->isEnabled() || window->cmdInstall->isEnabled() || window->cmdCancel->isEnabled();
      click(window->cmdCancel);
      QTest::keyClick(window.get(), Qt::Key_Escape);
      window->close();
      stillVisible = window->isVisible();
    });
    click(pressed);
    EXPECT_FALSE(anyEnabled);
    EXPECT_TRUE(stillVisible);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmdCancel->isEnabled());
  }
  EXPECT_EQ(server.targets(), (QList<QByteArray>{kCheck, "/upd/A.DAT"}));
  EXPECT_EQ(window->Label1->text(), "Your rater has been successfully updated.");
  click(window->cmdCancel);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace

// The picture toolbar of the rating window: pressed and released pictures, the grey Save and
// Print buttons that do nothing until a result is shown, the hints with their places and widths,
// and the command each button runs when it is released.
#include "ratingui/frm_rating_form_toolbar.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTextBrowser>

namespace {

class PictureToolbarTest : public RatingWindowTest {
protected:
  // What the hint box shows: text, place and width (top 24 for every button).
  struct Hint {
    QString text;
    int left;
    int width;
  };
  static Hint hint() {
    const QLabel* box = RatingFormControls().Text1;
    EXPECT_TRUE(box->isVisibleTo(&form()));
    EXPECT_EQ(box->y(), 24);
    return {box->text(), box->x(), box->width()};
  }
};

TEST_F(PictureToolbarTest, SaveAndPrintDoNothingUntilAResultIsShown) {
  int saves = 0;
  setSaveShipmentLineForTests([&] {
    ++saves;
    return true;
  });
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");

  for (int number : {2, 3}) {
    form().Picture_MouseDown(number);
    EXPECT_EQ(loadedPictureName(RatingFormControls().toolbarPicture(number)), number == 2 ? "SaveSSGy.bmp" : "PrntSSGy.bmp");
    form().Picture_MouseUp(number);
    EXPECT_EQ(loadedPictureName(RatingFormControls().toolbarPicture(number)), number == 2 ? "SaveSSGy.bmp" : "PrntSSGy.bmp");
  }
  EXPECT_EQ(ui.modalCount(), 0);
  EXPECT_TRUE(ui.messages().isEmpty());
  // The hint is still offered.
  form().Picture2_MouseMove();
  const Hint save = hint();
  EXPECT_EQ(save.text, " Save Shipment ");
  EXPECT_EQ(save.left, 0);
  EXPECT_EQ(save.width, 81);

  // After a rating: pressed picture while the button is down, the released one before its
  // command runs. Save opens the save setup, it does not save.
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(RatingFormControls().mnuRatingFileSave->isEnabled());
  form().Picture2_MouseDown();
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture2), "SaveSSDn.bmp");
  ui.answerNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmSaveSetup");
    return int(QDialog::Rejected);
  });
  form().Picture2_MouseUp();
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture2), "SaveSSUp.bmp");
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(saves, 0);

  // An edit greys them again.
  form().chkHazMat_Click();
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture2), "SaveSSGy.bmp");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture3), "PrntSSGy.bmp");
}

TEST_F(PictureToolbarTest, HintsStandWhereTheSettingsPutThem) {
  struct Case {
    QByteArray mainMenu;
    int rulesLeft;
    int helpLeft;
  };
  const Case cases[] = {
      {"", 175, 234},
      {"Service Time Executable Name=svctime\r\n", 201, 265},
      {"Rules Tariff File=Rules.chm\r\n", 175, 265},
      {"Service Time Executable Name=svctime\r\nRules Tariff File=Rules.chm\r\n", 201, 286},
  };
  for (const Case& c : cases) {
    resetRatingProgramState();
    folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n[Main Menu]\r\n" + c.mainMenu);
    load();
    form().Picture6_MouseMove();
    const Hint rules = hint();
    EXPECT_EQ(rules.text, " Rules");
    EXPECT_EQ(rules.left, c.rulesLeft) << c.mainMenu.toStdString();
    EXPECT_EQ(rules.width, 38);
    form().Picture7_MouseMove();
    const Hint help = hint();
    EXPECT_EQ(help.text, " Help");
    EXPECT_EQ(help.left, c.helpLeft) << c.mainMenu.toStdString();
    EXPECT_EQ(help.width, 33);
  }
}

TEST_F(PictureToolbarTest, WebAndBillOfLadingHintsShowTheirSettings) {
  struct Case {
    QString url;
    int width;
    int left;
  };
  const Case cases[] = {
      {"https://kestrel.exam", 120, 138},              // 20 characters
      {"https://kestrel.example/" + QString(76, 'x'), 550, 13},  // 100 characters
      {"https://kestrel.example/" + QString(42, 'r'), 396, 138},  // 66: just below 400
      {"https://kestrel.example/" + QString(43, 'r'), 402, 13},
  };
  for (const Case& c : cases) {
    resetRatingProgramState();
    folder.writeIni(("[Rating]\r\nHelp Desk On Startup=NO\r\nBOL File Name=Border Pass\r\nLaunch URL=" + c.url + "\r\n")
                        .toLatin1());
    load();
    form().Picture14_MouseMove();
    const Hint web = hint();
    EXPECT_EQ(web.text, c.url);
    EXPECT_EQ(web.width, c.width) << c.url.size();
    EXPECT_EQ(web.left, c.left) << c.url.size();
  }
  // The bill of lading hint is the stored name itself, without the leading blank of the others.
  form().Picture11_MouseMove();
  EXPECT_EQ(hint().text, "Border Pass");
  EXPECT_EQ(hint().width, 79);
}

TEST_F(PictureToolbarTest, TheOriginLabelsAndTheBackgroundHideTheHint) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  load();
  void (frmRatingForm::*hiders[])() = {&frmRatingForm::lblRatingFormOrigin_MouseMove,
                                       &frmRatingForm::lblRatingOriginCityState_MouseMove,
                                       &frmRatingForm::lblRatingOriginDirect_MouseMove,
                                       &frmRatingForm::lblRatingOriginTerm_MouseMove, &frmRatingForm::Form_MouseMove,
                                       &frmRatingForm::Frame1_MouseMove};
  for (auto hide : hiders) {
    form().Picture4_MouseMove();
    ASSERT_TRUE(RatingFormControls().Text1->isVisibleTo(&form()));
    (form().*hide)();
    EXPECT_FALSE(RatingFormControls().Text1->isVisibleTo(&form()));
  }
  // Another button's hint replaces the shown one.
  form().Picture4_MouseMove();
  form().Picture9_MouseMove();
  EXPECT_EQ(hint().text, " Fuel Surcharge");
  EXPECT_EQ(hint().left, 68);
}

// The mouse moved over a picture of the shown window shows its name, which stays while the mouse
// moves on it and goes when it leaves for the frame or the window.
TEST_F(PictureToolbarTest, ThePictureUnderTheMouseShowsItsName) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  load();
  QApplication::setActiveWindow(&form());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
  QLabel* fuel = RatingFormControls().Picture9;
  QTest::mouseMove(fuel, QPoint(3, 3));
  QTest::mouseMove(fuel, fuel->rect().center());
  ASSERT_TRUE(RatingFormControls().Text1->isVisible());
  EXPECT_EQ(RatingFormControls().Text1->text(), " Fuel Surcharge");
  // Into the frame between the pictures, then back and out over the window's boxes.
  const QPoint belowPictures = RatingFormControls().Frame1->mapFromGlobal(fuel->mapToGlobal(QPoint(fuel->width() / 2, fuel->height() + 2)));
  if (RatingFormControls().Frame1->rect().contains(belowPictures) && !RatingFormControls().Frame1->childAt(belowPictures)) {
    QTest::mouseMove(RatingFormControls().Frame1, belowPictures);
    EXPECT_FALSE(RatingFormControls().Text1->isVisible());
  }
  QTest::mouseMove(fuel, fuel->rect().center());
  EXPECT_TRUE(RatingFormControls().Text1->isVisible());
  QTest::mouseMove(RatingFormControls().txtRatingFormDestZip, QPoint(3, 3));
  EXPECT_FALSE(RatingFormControls().Text1->isVisible());
}

TEST_F(PictureToolbarTest, ReleasingAButtonRunsItsMenuCommand) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\nHelp File=Rating.chm\r\n"
                  "[Main Menu]\r\nSpeed Sheet Executable Name=nowhere-sheet\r\n");
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", "<html><head><title>Rating Help</title></head><body>Contents</body></html>");
  writePictures(folder, {"HelpSSDn.bmp", "HelpSSUp.bmp", "ZipDn.bmp", "ZipUp.bmp"});
  load();

  // Help: the help page, with the pressed picture only while the button is down.
  form().Picture7_MouseDown();
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture7), "HelpSSDn.bmp");
  form().Picture7_MouseUp();
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture7), "HelpSSUp.bmp");
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_EQ(helpViewer()->windowTitle(), "Rating Help");

  // The speed sheet button starts the speed sheet program (here one that cannot be started).
  ui.setAutoAcknowledge(true);
  form().Picture10_MouseDown();
  form().Picture10_MouseUp();
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, "Cannot start nowhere-sheet.");

  // The search button opens the search window modally, over a button already released.
  QString pictureUnderDialog;
  ui.answerNextModal([&](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmZipVu");
    pictureUnderDialog = loadedPictureName(RatingFormControls().Picture4);
    return int(QDialog::Rejected);
  });
  form().Picture4_MouseDown();
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture4), "ZipDn.bmp");
  form().Picture4_MouseUp();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(pictureUnderDialog, "ZipUp.bmp");
}

}  // namespace

// The rating window's commands: Compute on the demo tariff and what it makes available, Save once
// per result, the hazardous-materials box, the check items of the Options and Tools menus, the
// help documents, and the commands whose windows are not in this version.
#include "common/program_launcher.h"
#include "platform/gui/printer.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QThread>

namespace {

class RatingCommandsTest : public RatingWindowTest {
protected:
  void expectOutputsAvailable(bool available, bool saveToo) {
    EXPECT_EQ(RatingFormControls().mnuRatingFilePrint->isEnabled(), available);
    EXPECT_EQ(loadedPictureName(RatingFormControls().Picture3), available ? "PrntSSUp.bmp" : "PrntSSGy.bmp");
    EXPECT_EQ(RatingFormControls().cmdRatingSave->isEnabled(), available && saveToo);
    EXPECT_EQ(RatingFormControls().mnuRatingFileSave->isEnabled(), available && saveToo);
    EXPECT_EQ(loadedPictureName(RatingFormControls().Picture2), available && saveToo ? "SaveSSUp.bmp" : "SaveSSGy.bmp");
  }
};

// Lane 10001 -> 10451 is base-rate lane 1200: class 100 rates at the group base value itself,
// $52.00 per hundred pounds below 500 lb; 300 lb cost 3 x 52.00 = $156.00, above the $85.00
// minimum, and the next weight group (5 x 47.00 = $235.00) is dearer, so no deficit weight.
TEST_F(RatingCommandsTest, ComputeShowsTheRatingAndMakesTheOutputCommandsAvailable) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();

  EXPECT_EQ(RatingFormControls().lblRatingFormRate[0]->text(), "$52.00");
  EXPECT_EQ(RatingFormControls().lblRatingFormCharge[0]->text(), "$156.00");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Total");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "$156.00");
  EXPECT_TRUE(RatingForm().showsRatedCharge());
  expectOutputsAvailable(true, true);

  // A second Compute without an edit does not rate again; an edit clears the result once.
  putShipmentField(ShipmentSlot::Charge, "marker");
  form().cmdRatingCompute_Click();
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::Charge), "marker");
  form().chkHazMat_Click();
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "");
  expectOutputsAvailable(false, true);
}

TEST_F(RatingCommandsTest, ComputeInCanadianDollarsShowsBothTotals) {
  loadOnDemoTariff("Conversion Value=1.25\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();

  // $156.00 x 1.25 = $195.00.
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Total US");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "$156.00");
  EXPECT_EQ(RatingFormControls().lblRatingDescription[0]->text(), "Total Canadian");
  EXPECT_EQ(RatingFormControls().lblRatingAmount[0]->text(), "$195.00");
  EXPECT_TRUE(RatingFormControls().lblRatesAreDiscounted->isVisibleTo(&form()));
  EXPECT_EQ(RatingFormControls().lblRatesAreDiscounted->text(), "Currency Exchange Rate  1.25");
}

// Harbor Supply Co takes 62.5% off LTL weights. 300 lb of class 100 and 1200 lb of class 70 rate
// together in the 1M group: 3 x $41.00 + 12 x $33.62 = $526.44; less 62.5% ($329.025, $329.03)
// leaves $197.41; 12.5% fuel on that is $24.68 (24.676), total $222.09, in Canadian dollars at
// 1.25 $277.61 (277.6125).
TEST_F(RatingCommandsTest, ComputeWithADiscountAndFuelShowsTheBreakdown) {
  struct Case {
    const char* ini;
    QStringList lines;  // description | amount of each visible line
    const char* note;   // nullptr: note line hidden
  };
  const Case cases[] = {
      {"LTL Fuel Surcharge=12.5\r\n",
       {"Less 62.5% discount|($329.03)", "Subtotal|$197.41", "Plus 12.5% fuel surcharge|$24.68", "Total|$222.09"},
       nullptr},
      {"LTL Fuel Surcharge=12.5\r\nConversion Value=1.25\r\n",
       {"Less 62.5% discount|($329.03)", "Subtotal|$197.41", "Plus 12.5% fuel surcharge|$24.68",
        "Total    CAN  $277.61       US|$222.09"},
       "Currency Exchange Rate  1.25"},
      {"",  // discount only: the total follows the discount at once
       {"Less 62.5% discount|($329.03)", "Total|$197.41"}, nullptr},
  };
  for (const Case& c : cases) {
    resetRatingProgramState();
    loadOnDemoTariff(c.ini);
    RatingFormControls().cboRatingProfile->setCurrentIndex(RatingFormControls().cboRatingProfile->findText("Harbor Supply Co"));
    form().cboRatingProfile_Click();
    enterShipment("10001", "10451", "300", "100");
    RatingFormControls().txtRatingFormWeight[1]->setText("1200");
    RatingFormControls().txtRatingClass[1]->setText("70");
    form().cmdRatingCompute_Click();

    EXPECT_EQ(RatingFormControls().lblRatingFormCharge[0]->text(), "$123.00") << c.ini;
    EXPECT_EQ(RatingFormControls().lblRatingFormCharge[1]->text(), "$403.44") << c.ini;
    EXPECT_EQ(RatingFormControls().lblRatingTotalWeight->text(), "1500") << c.ini;
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsLit->text(), "Subtotal") << c.ini;
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "$526.44") << c.ini;
    QStringList shown;
    for (int k = 0; k < frmRatingForm::kDescriptionLines; ++k) {
      if (RatingFormControls().lblRatingDescription[k]->isVisibleTo(&form())) {
        shown << RatingFormControls().lblRatingDescription[k]->text() + "|" + RatingFormControls().lblRatingAmount[k]->text();
      }
    }
    EXPECT_EQ(shown, c.lines) << c.ini;
    const int last = int(c.lines.size()) - 1;
    EXPECT_TRUE(RatingFormControls().lblRatingAmount[last]->font().bold()) << c.ini;
    EXPECT_EQ(RatingFormControls().lblRatesAreDiscounted->isVisibleTo(&form()), c.note != nullptr) << c.ini;
    if (c.note) {
      EXPECT_EQ(RatingFormControls().lblRatesAreDiscounted->text(), c.note);
    }
  }
}

TEST_F(RatingCommandsTest, AFailedRatingLeavesTheOutputCommandsUnavailable) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");
  ui.setAutoAcknowledge(true);

  // No rate for the pair: the run tells the user and shows nothing.
  enterShipment("30303", "30601", "300", "100");
  form().cmdRatingCompute_Click();
  EXPECT_FALSE(RatingForm().showsRatedCharge());
  expectOutputsAvailable(false, true);

  // A weight without a class is refused before the run.
  ui.clear();
  enterShipment("10001", "10451", "300", "");
  RatingFormControls().txtRatingFormWeight[1]->setText("200");
  RatingFormControls().txtRatingClass[1]->setText("100");
  form().cmdRatingCompute_Click();
  EXPECT_FALSE(RatingForm().showsRatedCharge());
  expectOutputsAvailable(false, true);
  EXPECT_FALSE(ui.messages().isEmpty());
}

TEST_F(RatingCommandsTest, ComputeChecksEveryFilledClassBoxEvenWhenTheInputIsRefused) {
  loadOnDemoTariff();
  ui.setAutoAcknowledge(true);
  enterShipment("", "10451", "300", "92");
  RatingFormControls().txtRatingFormWeight[2]->setText("100");
  RatingFormControls().txtRatingClass[2]->setText("33");
  form().cmdRatingCompute_Click();
  EXPECT_EQ(RatingFormControls().txtRatingClass[0]->text(), "92.5");
  EXPECT_TRUE(ui.messageTexts().contains(
      "          Invalid Class          \n\n"
      "Type one of the classes 500, 400, 300, 250, 200, 175, 150, 125, 110, 100, 92.5, 85, 77.5, 70, 65, 60, 55, 50."));
}

// Accessorials not in use: the button stays hidden and unavailable, whatever Compute shows.
TEST_F(RatingCommandsTest, ComputeLeavesTheAccessorialButtonAloneWhenAccessorialsAreNotInUse) {
  loadOnDemoTariff("Use Accessorials=NO\r\n");
  EXPECT_TRUE(RatingFormControls().cmdRatingAccessorials->isHidden());
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(RatingForm().showsRatedCharge());
  EXPECT_TRUE(RatingFormControls().mnuRatingFilePrint->isEnabled());
  EXPECT_FALSE(RatingFormControls().cmdRatingAccessorials->isEnabled());
  EXPECT_TRUE(RatingFormControls().cmdRatingAccessorials->isHidden());
}

TEST_F(RatingCommandsTest, SaveAllLeavesSaveUnavailableWhilePrintBecomesAvailable) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\nSave All Shipments=YES\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(RatingForm().showsRatedCharge());
  expectOutputsAvailable(true, false);
}

TEST_F(RatingCommandsTest, AResultIsSavedOnceWhicheverWaySaveIsAsked) {
  int saves = 0;
  bool answer = true;
  setSaveShipmentLineForTests([&] {
    ++saves;
    return answer;
  });
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(RatingFormControls().cmdRatingSave->isEnabled());

  form().cmdRatingSave_Click();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(RatingFormControls().lblRatingSave->isVisibleTo(&form()));
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Saved");
  EXPECT_FALSE(RatingFormControls().cmdRatingSave->isEnabled());

  // The menu entry stays enabled until the next clear, but does not save the result again; nor
  // does the toolbar's Save picture, which opens the save setup instead.
  EXPECT_TRUE(RatingFormControls().mnuRatingFileSave->isEnabled());
  form().mnuRatingFileSave_Click();
  RatingFormControls().mnuRatingFileSave->trigger();
  ui.answerNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmSaveSetup");
    return int(QDialog::Rejected);
  });
  form().Picture2_MouseDown();
  form().Picture2_MouseUp();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(saves, 1);

  // After an edit the next rating makes Save available again; a failed save says so.
  form().chkHazMat_Click();
  EXPECT_TRUE(RatingFormControls().lblRatingSave->isHidden());
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(RatingFormControls().cmdRatingSave->isEnabled());
  answer = false;
  form().mnuRatingFileSave_Click();
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Not Saved");
  EXPECT_FALSE(RatingFormControls().cmdRatingSave->isEnabled());
}

TEST_F(RatingCommandsTest, HazardousMaterialsKeys) {
  loadOnDemoTariff();
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(RatingForm().showsRatedCharge());

  int key = 'a';
  form().chkHazMat_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(RatingForm().showsRatedCharge());

  key = '7';
  form().chkHazMat_KeyPress(key);
  EXPECT_EQ(key, '7');
  EXPECT_FALSE(RatingForm().showsRatedCharge());

  form().show();
  form().activateWindow();
  key = 13;
  form().chkHazMat_KeyPress(key);
  EXPECT_EQ(key, 0);
}

TEST_F(RatingCommandsTest, CheckItemsWriteTheirSettingsAtOnce) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\nShow City Name=YES\r\nCity State File=CITY.DAT\r\n"
                  "[Save Shipments]\r\nSaving Shipments=YES\r\n");
  folder.write("CITY.DAT", QByteArray(64, ' '));
  load();

  form().mnuRatingOptionsSaveAll_Click();
  EXPECT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isChecked());
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save All Shipments", ""), "YES");
  RatingFormControls().mnuRatingOptionsSaveAll->trigger();  // the menu itself toggles once, not twice
  EXPECT_FALSE(RatingFormControls().mnuRatingOptionsSaveAll->isChecked());
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save All Shipments", ""), "NO");

  form().mnuRatingAutoUpdate_Click();
  EXPECT_EQ(platform::readSetting("Rating", "Rater Update Enabled", ""), "YES");

  // Turning the city display off leaves no city in the current shipment.
  ASSERT_TRUE(RatingFormControls().mnuShowCityState->isEnabled());
  ASSERT_TRUE(RatingFormControls().mnuShowCityState->isChecked());
  putShipmentField(ShipmentSlot::OriginCity, "NEW YORK, NY");
  putShipmentField(ShipmentSlot::DestCity, "BRONX, NY");
  form().mnuShowCityState_Click();
  EXPECT_FALSE(RatingFormControls().mnuShowCityState->isChecked());
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginCity), " ");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestCity), " ");
  EXPECT_EQ(platform::readSetting("Rating", "Show City Name", ""), "NO");
}

// The Window menu starts the programs [Main Menu] names, without waiting for them.
TEST_F(RatingCommandsTest, TheWindowMenuStartsTheCompanionPrograms) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n[Main Menu]\r\nBOL Executable Name= ladvex.exe \r\n"
                  "Speed Sheet Executable Name=sheet \"main speed sheet\"\r\n"
                  "Service Time Executable Name=nowhere\r\n");
  // Small programs that leave a mark in the program folder (their working folder).
  auto writeMarker = [&](const QString& name) {
    folder.write(name, ("#!/bin/sh\necho \"$*\" > " + name + ".mark\n").toLatin1());
    QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  };
  writeMarker("Ladvex");
  writeMarker("sheet");
  load();
  auto waitForMark = [&](const QString& name) {
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(folder.filePath(name + ".mark")) && clock.elapsed() < 5000) QThread::msleep(20);
    QByteArray text;
    QFile file(folder.filePath(name + ".mark"));
    if (file.open(QIODevice::ReadOnly)) text = file.readAll().trimmed();
    return text;
  };

  // "ladvex.exe" with blanks around it: the program of the folder, any letter case, no ".exe".
  ASSERT_TRUE(RatingFormControls().mnuBOL->isVisible());
  RatingFormControls().mnuBOL->trigger();
  EXPECT_EQ(waitForMark("Ladvex"), "");
  // Speed sheet 2 without a program of its own falls back to the main one, with its arguments.
  form().mnuRatingSpeedSheet2_Click();
  EXPECT_EQ(waitForMark("sheet"), "main speed sheet");

  // A program that cannot be started is reported, and the window goes on.
  ui.setAutoAcknowledge(true);
  // Only the program's name is said, under the program's title, not the system's reason.
  form().mnuServiceTime_Click();
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].title, platform::applicationTitle());
  EXPECT_EQ(ui.messages()[0].text, "Cannot start nowhere.");
  EXPECT_TRUE(form().isVisible());

  // Nothing named: nothing started, nothing said.
  EXPECT_FALSE(LaunchCompanionProgram("Rater"));
  EXPECT_EQ(ui.messages().size(), 1);

  // The accessorial editor is a program of the folder too; without it the user is told.
  form().mnuAccessEditor_Click();
  ASSERT_EQ(ui.messages().size(), 2);
  EXPECT_EQ(ui.messages()[1].text, "Cannot start AccSetup.exe.");
}

TEST_F(RatingCommandsTest, PrintSetupShowsThePrinterSetupBoxEvenWithoutAPrinter) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  load();
  platform::setPrintersInstalledForTests(false);
  QString title;
  ui.answerNextModal([&](QDialog& dialog) {
    title = dialog.windowTitle();
    return int(QDialog::Rejected);
  });
  form().mnuRatingfileSetup_Click();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(title, "Print Setup");
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(form().isVisible());
}

TEST_F(RatingCommandsTest, HelpTopicsOpenThePagesOfTheHelpFolders) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\nHelp File=C:\\RATER\\Rating.chm\r\n"
                  "[Main Menu]\r\nRules Tariff File=rules.chm\r\nService Guide File=NONE\r\n");
  QDir(folder.path()).mkpath("RATING/HTML");
  folder.write("RATING/HTML/RATE7CDJ.HTM", "<html><head><title>Rating Help</title></head><body>Contents</body></html>");
  folder.write("rules.chm", "compiled");
  QStringList opened;
  platform::setUrlOpener([&](const QString& url) {
    opened << url;
    return true;
  });
  load();

  // A page of the folder beside the named file, names in any letter case.
  form().mnuRatingContents_Click();
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_TRUE(helpViewer()->toPlainText().contains("Contents"));
  EXPECT_EQ(helpViewer()->windowTitle(), "Rating Help");
  EXPECT_TRUE(opened.isEmpty());

  // Only the file itself: the desktop opens it.
  form().mnuRatingRules_Click();
  EXPECT_EQ(opened, QStringList{"rules.chm"});

  // Not configured: nothing at all.
  form().mnuRatingService_Click();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RatingCommandsTest, ReloadAndProfileChoice) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  folder.build(sourceFile("sample/profiles.desc"));
  load();
  EXPECT_FALSE(RatingFormControls().cmdReload->isEnabled());
  form().cboRatingProfileSortCombo_Change();
  EXPECT_TRUE(RatingFormControls().cmdReload->isEnabled());

  RatingFormControls().cboRatingProfile->setCurrentIndex(RatingFormControls().cboRatingProfile->findText("Prairie Feed & Grain"));
  form().cboRatingProfile_Click();
  ProfileRecord current;
  ProfileHandler(kProfileGetCurrent, current);
  EXPECT_EQ(current.Name.trimmed(), "Prairie Feed & Grain");

  form().cmdReload_Click();
  EXPECT_FALSE(RatingFormControls().cmdReload->isEnabled());
}

}  // namespace

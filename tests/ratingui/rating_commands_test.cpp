// The rating window's commands: Compute on the demo tariff and what it makes available, Save once
// per result, the hazardous-materials box, the check items of the Options and Tools menus, the
// help documents, and the commands whose windows are not in this version.
#include "ratingui/picture_toolbar.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace {

const QStringList kSaveAndPrintPictures = {"SaveSSGy.bmp", "SaveSSUp.bmp", "PrntSSGy.bmp", "PrntSSUp.bmp"};

class RatingCommandsTest : public RatingWindowTest {
protected:
  // The demo tariff in the folder, the window loaded on it.
  void loadOnDemoTariff(const QByteArray& extraIni = {}) {
    writeDemoTariff(folder);
    writePictures(folder, kSaveAndPrintPictures);
    folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\nUse Varnel AMC Table=YES\r\nHelp Desk On Startup=NO\r\n" +
                    extraIni);
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
    load();
  }

  // Points as the point checks leave them (slots 1 and 5 and the boxes), one article row.
  void enterShipment(const QString& origin, const QString& dest, const QString& weight, const QString& cls) {
    form().txtRatingFormOriginZip->setText(origin);
    form().txtRatingFormDestZip->setText(dest);
    putShipmentField(1, origin);
    putShipmentField(5, dest);
    form().txtRatingFormWeight[0]->setText(weight);
    form().txtRatingClass[0]->setText(cls);
  }

  void expectOutputsAvailable(bool available, bool saveToo) {
    EXPECT_EQ(form().mnuRatingFilePrint->isEnabled(), available);
    EXPECT_EQ(loadedPictureName(form().Picture3), available ? "PrntSSUp.bmp" : "PrntSSGy.bmp");
    EXPECT_EQ(form().cmdRatingSave->isEnabled(), available && saveToo);
    EXPECT_EQ(form().mnuRatingFileSave->isEnabled(), available && saveToo);
    EXPECT_EQ(loadedPictureName(form().Picture2), available && saveToo ? "SaveSSUp.bmp" : "SaveSSGy.bmp");
  }
};

// Lane 10001 -> 10451 is base-rate lane 1200: class 100 rates at the group base value itself,
// $52.00 per hundred pounds below 500 lb; 300 lb cost 3 x 52.00 = $156.00, above the $85.00
// minimum, and the next weight group (5 x 47.00 = $235.00) is dearer, so no deficit weight.
TEST_F(RatingCommandsTest, ComputeShowsTheRatingAndMakesTheOutputCommandsAvailable) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();

  EXPECT_EQ(form().lblRatingFormRate[0]->text(), "$52.00");
  EXPECT_EQ(form().lblRatingFormCharge[0]->text(), "$156.00");
  EXPECT_EQ(form().lblRatingRatedAsLit->text(), "Total");
  EXPECT_EQ(form().lblRatingRatedAsAmt->text(), "$156.00");
  EXPECT_TRUE(ratingResultShown());
  expectOutputsAvailable(true, true);

  // A second Compute without an edit does not rate again; an edit clears the result once.
  putShipmentField(0, "marker");
  form().cmdRatingCompute_Click();
  EXPECT_EQ(shipmentFieldText(0), "marker");
  form().chkHazMat_Click();
  EXPECT_EQ(form().lblRatingRatedAsAmt->text(), "");
  expectOutputsAvailable(false, true);
}

TEST_F(RatingCommandsTest, ComputeInCanadianDollarsShowsBothTotals) {
  loadOnDemoTariff("Conversion Value=1.25\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();

  // $156.00 x 1.25 = $195.00.
  EXPECT_EQ(form().lblRatingRatedAsLit->text(), "Total US");
  EXPECT_EQ(form().lblRatingRatedAsAmt->text(), "$156.00");
  EXPECT_EQ(form().lblRatingDescription[0]->text(), "Total Canadian");
  EXPECT_EQ(form().lblRatingAmount[0]->text(), "$195.00");
  EXPECT_TRUE(form().lblRatesAreDiscounted->isVisibleTo(&form()));
  EXPECT_EQ(form().lblRatesAreDiscounted->text(), "Currency Exchange Rate  1.25");
}

TEST_F(RatingCommandsTest, AFailedRatingLeavesTheOutputCommandsUnavailable) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");
  ui.setAutoAcknowledge(true);

  // No rate for the pair: the run tells the user and shows nothing.
  enterShipment("30303", "30601", "300", "100");
  form().cmdRatingCompute_Click();
  EXPECT_FALSE(ratingResultShown());
  expectOutputsAvailable(false, true);

  // A weight without a class is refused before the run.
  ui.clear();
  enterShipment("10001", "10451", "300", "");
  form().txtRatingFormWeight[1]->setText("200");
  form().txtRatingClass[1]->setText("100");
  form().cmdRatingCompute_Click();
  EXPECT_FALSE(ratingResultShown());
  expectOutputsAvailable(false, true);
  EXPECT_FALSE(ui.messages().isEmpty());
}

TEST_F(RatingCommandsTest, ComputeChecksEveryFilledClassBoxEvenWhenTheInputIsRefused) {
  loadOnDemoTariff();
  ui.setAutoAcknowledge(true);
  enterShipment("", "10451", "300", "92");
  form().txtRatingFormWeight[2]->setText("100");
  form().txtRatingClass[2]->setText("33");
  form().cmdRatingCompute_Click();
  EXPECT_EQ(form().txtRatingClass[0]->text(), "92.5");
  EXPECT_TRUE(ui.messageTexts().contains("          Invalid Class          "));
}

TEST_F(RatingCommandsTest, SaveAllLeavesSaveUnavailableWhilePrintBecomesAvailable) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\nSave All Shipments=YES\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(ratingResultShown());
  expectOutputsAvailable(true, false);
}

TEST_F(RatingCommandsTest, AResultIsSavedOnceWhicheverWaySaveIsAsked) {
  loadOnDemoTariff("[Save Shipments]\r\nSaving Shipments=YES\r\n");
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(form().cmdRatingSave->isEnabled());

  form().cmdRatingSave_Click();
  EXPECT_TRUE(form().lblRatingSave->isVisibleTo(&form()));
  EXPECT_FALSE(form().cmdRatingSave->isEnabled());
  const QString status = form().lblRatingSave->text();
  EXPECT_TRUE(status == "Saved" || status == "Not Saved") << status.toStdString();

  // The menu entry stays enabled until the next clear, but does not save the result again.
  form().lblRatingSave->setText("untouched");
  EXPECT_TRUE(form().mnuRatingFileSave->isEnabled());
  form().mnuRatingFileSave_Click();
  EXPECT_EQ(form().lblRatingSave->text(), "untouched");

  // After an edit the next rating makes Save available again.
  form().chkHazMat_Click();
  form().cmdRatingCompute_Click();
  EXPECT_TRUE(form().cmdRatingSave->isEnabled());
}

TEST_F(RatingCommandsTest, HazardousMaterialsKeys) {
  loadOnDemoTariff();
  enterShipment("10001", "10451", "300", "100");
  form().cmdRatingCompute_Click();
  ASSERT_TRUE(ratingResultShown());

  int key = 'a';
  form().chkHazMat_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(ratingResultShown());

  key = '7';
  form().chkHazMat_KeyPress(key);
  EXPECT_EQ(key, '7');
  EXPECT_FALSE(ratingResultShown());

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
  EXPECT_TRUE(form().mnuRatingOptionsSaveAll->isChecked());
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save All Shipments", ""), "YES");
  form().mnuRatingOptionsSaveAll->trigger();  // the menu itself toggles once, not twice
  EXPECT_FALSE(form().mnuRatingOptionsSaveAll->isChecked());
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save All Shipments", ""), "NO");

  form().mnuRatingAutoUpdate_Click();
  EXPECT_EQ(platform::readSetting("Rating", "Rater Update Enabled", ""), "YES");

  // Turning the city display off leaves no city in the current shipment.
  ASSERT_TRUE(form().mnuShowCityState->isEnabled());
  ASSERT_TRUE(form().mnuShowCityState->isChecked());
  putShipmentField(2, "NEW YORK, NY");
  putShipmentField(6, "BRONX, NY");
  form().mnuShowCityState_Click();
  EXPECT_FALSE(form().mnuShowCityState->isChecked());
  EXPECT_EQ(shipmentFieldText(2), " ");
  EXPECT_EQ(shipmentFieldText(6), " ");
  EXPECT_EQ(platform::readSetting("Rating", "Show City Name", ""), "NO");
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

TEST_F(RatingCommandsTest, CommandsOfLaterVersionsTellTheUser) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  load();
  ui.setAutoAcknowledge(true);
  form().mnuRatingFilePrint_Click();
  form().mnuRatingFileSaveIn_Click();
  form().cmdRatingViewRates_Click();
  form().mnuRatingProfile_Click();
  form().cmdRatingAdvanced_Click();
  form().mnuRatingFuel_Click();
  form().mnuRatingUpdate_Click();
  EXPECT_EQ(ui.messageTexts(), (QStringList{"Print Shipment is not available in this version.",
                                            "Save Shipments In is not available in this version.",
                                            "View Rates is not available in this version.",
                                            "Profile Editor is not available in this version.",
                                            "Advanced Discounts is not available in this version.",
                                            "Fuel Surcharge is not available in this version.",
                                            "Online updates are not available in this version."}));
}

TEST_F(RatingCommandsTest, ReloadAndProfileChoice) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  folder.build(sourceFile("sample/profiles.desc"));
  load();
  EXPECT_FALSE(form().cmdReload->isEnabled());
  form().cboRatingProfileSortCombo_Change();
  EXPECT_TRUE(form().cmdReload->isEnabled());

  form().cboRatingProfile->setCurrentIndex(form().cboRatingProfile->findText("Prairie Feed & Grain"));
  form().cboRatingProfile_Click();
  ProfileRecord current;
  ProfileHandler(kProfileGetCurrent, current);
  EXPECT_EQ(current.Name.trimmed(), "Prairie Feed & Grain");

  form().cmdReload_Click();
  EXPECT_FALSE(form().cmdReload->isEnabled());
}

}  // namespace

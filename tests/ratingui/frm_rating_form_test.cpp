// The rating window's load and unload: which menus and pictures the settings switch on, where the
// toolbar buttons stand, the restored and corrected position, the last profile, the help desk at
// start-up and what closing the window writes.
#include "common/frm_splash.h"
#include "platform/file_ops.h"
#include "platform/program_state.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "ratingui/rating_program.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBrowser>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <limits>

namespace {

// Names that writePictures puts into the program folder before a load. A picture without its file
// loads with an empty name, as the missing-picture test shows, so a name dropped here makes the
// checks on that picture fail.
const QStringList kAllPictures = {
    "SaveSSGy.bmp", "SaveSSUp.bmp", "PrntSSGy.bmp", "PrntSSUp.bmp", "ZipUp.bmp",   "USASSUp.bmp", "BookSSUp.bmp",
    "HelpSSUp.bmp", "ProfUp.bmp",   "FuelSSUp.bmp", "SpShUp.bmp",   "BOLUp.bmp",   "DollarUp.bmp", "DenstyUp.bmp",
    "WebUp.bmp",    "logo.bmp"};

// Twips of the screen, as the window's position rule reads them.
QSize screenTwips() {
  // The factor is fixed at 15 twips to the pixel, so a screen 1920 pixels wide gives 28800.
  // geometry() is the full primary screen, including the strip a task bar covers, so the centre
  // computed from it is the centre of the whole screen.
  const QSize pixels = QGuiApplication::primaryScreen()->geometry().size();
  return {pixels.width() * 15, pixels.height() * 15};
}

// The offset is measured from the picture's parent, so the value does not depend on where the
// window stands.
int pixelsLeft(const QLabel* picture) { return picture->x(); }

// One expected toolbar place. The left edge is kept in twips and divided by 15 at the comparison;
// the integer division drops the fraction, so 80 becomes pixel 5 and 800 becomes pixel 53.
struct Placed {
  QLabel* picture;
  int twips;
};

// Adds nothing to the base fixture and exists to give these tests their own suite name. The
// folder, ui, form() and load() used below are inherited from it.
class FrmRatingFormTest : public RatingWindowTest {};

TEST_F(FrmRatingFormTest, WithoutSettingsTheWindowIsCentredWithOnlyTheFixedCommands) {
  writePictures(folder, kAllPictures);
  QString helpDeskTitle;
  bool dontShowOffered = false;
  // The answer has to be registered before Form_Load, because the dialog opens during that call.
  // What the test wants to know is copied into the two locals inside the callback and compared
  // after the load.
  ui.answerNextModal([&](QDialog& dialog) {
    helpDeskTitle = dialog.windowTitle();
    // isHidden() asks whether the box itself was switched off. isVisible() would also depend on
    // its parents being on the screen, which is why the controls below are tested the same way.
    dontShowOffered = !dialog.findChild<QCheckBox*>("chkDontShow")->isHidden();
    return int(QDialog::Rejected);
  });
  form().Form_Load();

  // The help desk opens at start-up by default, untitled ("NONE" has no "&"), with its check box.
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(helpDeskTitle, "");
  EXPECT_TRUE(dontShowOffered);
  EXPECT_TRUE(form().isVisible());

  const QSize screen = screenTwips();
  const int width = form().width() * 15, height = form().height() * 15;
  // The centre is worked out in twips and then cut to pixels. With the default rounding mode
  // nearbyint takes a half to the even number: a 12000 twip screen and a 10515 twip window leave
  // 742.5, which becomes 742 and then pixel 49. Rounding in pixels instead could differ by one.
  const int left = int(std::nearbyint((screen.width() - width) / 2.0)) / 15;
  const int top = int(std::nearbyint((screen.height() - height) / 2.0)) / 15;
  EXPECT_EQ(form().pos(), QPoint(left, top));

  // Toolbar: Save 80, Print 390, then 800 on in steps of 310, a gap of 100 after the profile
  // button and another before Help (twips; pixels are fifteen twips).
  const Placed placed[] = {{RatingFormControls().Picture2, 80},   {RatingFormControls().Picture3, 390},  {RatingFormControls().Picture4, 800},
                           {RatingFormControls().Picture9, 1110}, {RatingFormControls().Picture8, 1420}, {RatingFormControls().Picture7, 1930}};
  // Picture7 comes right after Picture8 here, so both gaps add up: 1420 + 310 + 100 + 100 = 1930,
  // which is pixel 128.
  for (const Placed& p : placed) {
    EXPECT_FALSE(p.picture->isHidden()) << p.picture->objectName().toStdString();
    EXPECT_EQ(pixelsLeft(p.picture), p.twips / 15) << p.picture->objectName().toStdString();
  }
  // A hidden button takes no place in the row. Otherwise Picture7 could not stand at 1930 with
  // seven others switched off.
  for (QLabel* hidden : {RatingFormControls().Picture5, RatingFormControls().Picture6, RatingFormControls().Picture10, RatingFormControls().Picture11, RatingFormControls().Picture12,
                         RatingFormControls().Picture13, RatingFormControls().Picture14}) {
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture2), "SaveSSGy.bmp");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture3), "PrntSSGy.bmp");
  // The comparison is exact in case, and this spelling differs from "ProfUp.bmp" in the list of
  // pictures above. Changing either spelling to match the other would change what is being tested.
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture8), "profUp.bmp");

  // For an action isVisible() reports its own switch, so the entries can be checked without
  // opening the menus they belong to.
  for (QAction* hidden : {RatingFormControls().mnuRatingOptionsService, RatingFormControls().mnuServiceTime, RatingFormControls().mnuAccessEditor,
                          RatingFormControls().mnuCurrencyConversion, RatingFormControls().mnuRatingDensity, RatingFormControls().mnuRatingSpeedSheet1,
                          RatingFormControls().mnuRatingSpeedSheet2, RatingFormControls().mnuRatingRules, RatingFormControls().mnuRatingWebSite,
                          RatingFormControls().mnuHelpDesk, RatingFormControls().mnuRatingUpdate, RatingFormControls().mnuRatingAutoUpdate,
                          RatingFormControls().MNUBorderPass}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  EXPECT_FALSE(RatingFormControls().mnuRatingService->isVisible());
  // "BOL File Name" defaults to "Bill Of Lading": the entry is shown although no program is named.
  EXPECT_TRUE(RatingFormControls().mnuBOL->isVisible());
  EXPECT_TRUE(RatingFormControls().mnuBOL->isEnabled());

  EXPECT_TRUE(RatingFormControls().cmdRatingSave->isHidden());
  EXPECT_FALSE(RatingFormControls().mnuRatingOptionsSaveAll->isEnabled());
  EXPECT_FALSE(RatingFormControls().mnuRatingFileSave->isEnabled());
  EXPECT_FALSE(RatingFormControls().mnuRatingFilePrint->isEnabled());
  EXPECT_FALSE(RatingFormControls().cmdRatingAccessorials->isEnabled());
  EXPECT_FALSE(RatingFormControls().mnuShowCityState->isEnabled());
  EXPECT_FALSE(RbDisplayEnabled());
  // Without profile data the list still has this first entry, and it is the selected one.
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "-Default-");
  EXPECT_EQ(RatingFormControls().mnuHelpAbout->text(), "&About");
}

// Every option switched on in a full settings file.
const QByteArray kFullIni =
    "[Rating]\r\n"
    "Left=1500\r\nTop=900\r\n"
    "Currency Conversion=YES\r\n"
    "Density Calculator=YES\r\n"
    "Launch URL=https://kestrel.example/rates\r\n"
    "Launch URL Menu=Kestrel on the &Web\r\n"
    "Last Profile Used=Harbor Supply Co\r\n"
    "Picture File=logo.bmp\r\n"
    "Tariff Label=Tariff KST001\r\n"
    "Help Desk=Rate &Desk\r\n"
    "Help Desk On Startup=NO\r\n"
    "BOL File Name=Border Pass\r\n"
    "Using Rater Update=YES\r\nRater Update Enabled=YES\r\n"
    "Skip Discounts=YES\r\n"
    "[Main Menu]\r\n"
    "BOL Executable Name=Ladvex\r\n"
    "Speed Sheet Executable Name=speed\r\n"
    "Service Guide File=Guide.chm\r\n"
    "Rules Tariff File=Rules.chm\r\n"
    "RB Display=YES\r\n"
    "Product Name=Shipment Rating\r\n"
    "Carrier Name=Kestrel Freight Lines\r\n"
    "Accessorial Label=Special Services\r\n"
    "[Accessorial Service]\r\nAccessorial 1=LIFT GATE\r\n"
    "[Save Shipments]\r\nSaving Shipments=YES\r\nSave All Shipments=YES\r\n";

// Pictures, settings and profile data must be in the folder before load(), since the load reads
// them to decide what to show. The settings give Left=1500 and Top=900, which at 15 twips to the
// pixel is the point (100, 60).
TEST_F(FrmRatingFormTest, AFullSettingsFileShowsEveryCommandAndRestoresPositionAndProfile) {
  writePictures(folder, kAllPictures);
  folder.writeIni(kFullIni);
  folder.build(sourceFile("sample/profiles.desc"));
  load();

  EXPECT_EQ(ui.modalCount(), 0);  // "Help Desk On Startup" is NO
  EXPECT_EQ(form().pos(), QPoint(100, 60));

  const Placed placed[] = {{RatingFormControls().Picture2, 80},    {RatingFormControls().Picture3, 390},   {RatingFormControls().Picture4, 800},
                           {RatingFormControls().Picture9, 1110},  {RatingFormControls().Picture12, 1420}, {RatingFormControls().Picture13, 1730},
                           {RatingFormControls().Picture8, 2040},  {RatingFormControls().Picture11, 2450}, {RatingFormControls().Picture10, 2760},
                           {RatingFormControls().Picture5, 3070},  {RatingFormControls().Picture6, 3380},  {RatingFormControls().Picture14, 3690},
                           {RatingFormControls().Picture7, 4100}};
  // The same steps as in the default window, with every optional button taking a slot. Picture8 at
  // 2040 is followed by 2040 + 310 + 100 = 2450, and Picture14 at 3690 by 3690 + 310 + 100 = 4100,
  // so the two gaps now stand apart.
  for (const Placed& p : placed) {
    EXPECT_FALSE(p.picture->isHidden()) << p.picture->objectName().toStdString();
    EXPECT_EQ(pixelsLeft(p.picture), p.twips / 15) << p.picture->objectName().toStdString();
  }
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture14), "WebUp.bmp");
  EXPECT_EQ(RatingFormControls().LaunchUrl, "https://kestrel.example/rates");

  EXPECT_EQ(RatingFormControls().mnuRatingWebSite->text(), "Kestrel on the &Web");
  EXPECT_EQ(RatingFormControls().mnuHelpAbout->text(), "&About Shipment Rating");
  EXPECT_EQ(RatingFormControls().mnuAboutCompany->text(), "A&bout Kestrel Freight Lines");
  EXPECT_EQ(RatingFormControls().mnuHelpDesk->text(), "Rate &Desk");
  EXPECT_TRUE(RatingFormControls().mnuAccessEditor->isVisible());
  EXPECT_TRUE(RatingFormControls().mnuCurrencyConversion->isVisible());
  EXPECT_TRUE(RatingFormControls().mnuRatingSpeedSheet1->isVisible());
  // The settings name a program under the unnumbered speed sheet key, which fills the first entry
  // and leaves the second hidden.
  EXPECT_FALSE(RatingFormControls().mnuRatingSpeedSheet2->isVisible());
  // "BOL File Name" other than "Bill Of Lading": the border pass entry instead.
  EXPECT_FALSE(RatingFormControls().mnuBOL->isVisible());
  EXPECT_TRUE(RatingFormControls().MNUBorderPass->isVisible());
  EXPECT_TRUE(RatingFormControls().mnuRatingUpdate->isVisible());
  EXPECT_TRUE(RatingFormControls().mnuRatingAutoUpdate->isChecked());

  EXPECT_TRUE(RbDisplayEnabled());
  EXPECT_EQ(RatingFormControls().Label3->text(), "RB Display On");
  EXPECT_EQ(RatingFormControls().lblRatingTariff->text(), "Tariff KST001");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "logo.bmp");
  // The label in the settings is plain "Special Services". The window adds the "&" before the "a",
  // which makes Alt+A the button's shortcut, so the texts differ by that one character.
  EXPECT_EQ(RatingFormControls().cmdRatingAccessorials->text(), "Speci&al Services");

  // Saving configured, Save All on: the button is shown but nothing is rated yet.
  EXPECT_FALSE(RatingFormControls().cmdRatingSave->isHidden());
  EXPECT_FALSE(RatingFormControls().cmdRatingSave->isEnabled());
  EXPECT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isEnabled());
  EXPECT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isChecked());
  // These two boxes are locked by "Skip Discounts=YES". The other effects of that key have their
  // own test below.
  EXPECT_TRUE(RatingFormControls().txtRatingMCDiscount->isReadOnly());
  EXPECT_TRUE(RatingFormControls().txtRatingAMC->isReadOnly());

  EXPECT_EQ(RatingFormControls().cboRatingProfile->itemText(0), "-Default-");
  EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Harbor Supply Co");
  ProfileRecord current;
  // The selected text in the list is not enough: the profile module must hold the same record as
  // its current one. The name is trimmed before comparing, so padding in the record does not
  // matter.
  ProfileHandler(kProfileGetCurrent, current);
  EXPECT_EQ(current.Name.trimmed(), "Harbor Supply Co");
}

// The demo program folder as it ships: its settings, data files and help pages.
TEST_F(FrmRatingFormTest, TheDemoSettingsLayOutTheDemoWindow) {
  const QDir sample(QString(KOLT_SOURCE_DIR) + "/sample");
  for (const QString& name : sample.entryList(QDir::Files)) {
    // The build script lies beside the demo data but is not part of the program folder.
    if (name == "CMakeLists.txt") continue;
    // A .desc file is a description from which the data file is built, so it goes through build();
    // the other files are copied under their own names.
    if (name.endsWith(".desc")) folder.build(sourceFile("sample/" + name));
    else folder.write(name, sourceFile("sample/" + name));
  }
  QDirIterator pages(sample.filePath("help"), QDir::Files, QDirIterator::Subdirectories);
  while (pages.hasNext()) {
    const QString page = pages.next();
    // The help pages move up one level: "help/" is cut off, so "help/rules/page.htm" would land as
    // "rules/page.htm" directly under the program folder.
    const QString relative = sample.relativeFilePath(page).mid(QStringLiteral("help/").size());
    // Subfolders are created before the page is written into them. For a page without a subfolder
    // path() gives ".", which already exists, so the call changes nothing.
    QDir(folder.path()).mkpath(QFileInfo(relative).path());
    folder.write(relative, sourceFile("sample/help/" + relative));
  }
  writePictures(folder, kAllPictures + QStringList{"kestrel.bmp"});
  QString error;
  // The tables come from the files just written, so this has to follow the copying and precede
  // Form_Load. A failure ends the test here with its reason, because the checks below would then
  // say little.
  ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();

  QString deskTitle, deskText;
  ui.answerNextModal([&](QDialog& dialog) {
    deskTitle = dialog.windowTitle();
    deskText = dialog.findChild<QPlainTextEdit*>("txtHelpDesk")->toPlainText();
    return int(QDialog::Accepted);
  });
  form().Form_Load();
  EXPECT_EQ(ui.modalCount(), 1);
  EXPECT_EQ(deskTitle, "Help Desk");
  EXPECT_TRUE(deskText.startsWith("Kestrel Freight Lines Help Desk"));
  EXPECT_EQ(form().windowTitle(), "Shipment Rating : Licensed to Kestrel Freight Lines demo");

  const Placed placed[] = {{RatingFormControls().Picture2, 80},   {RatingFormControls().Picture3, 390},  {RatingFormControls().Picture4, 800},
                           {RatingFormControls().Picture9, 1110}, {RatingFormControls().Picture12, 1420}, {RatingFormControls().Picture13, 1730},
                           {RatingFormControls().Picture8, 2040}, {RatingFormControls().Picture11, 2450}, {RatingFormControls().Picture5, 2760},
                           {RatingFormControls().Picture6, 3070}, {RatingFormControls().Picture7, 3480}};
  // Picture10 is off in the demo, so the buttons behind it move up one step: Picture5 stands at
  // 2760 instead of the 3070 of the full settings. The gap before Help then gives 3070 + 310 + 100
  // = 3480.
  for (const Placed& p : placed) {
    EXPECT_FALSE(p.picture->isHidden()) << p.picture->objectName().toStdString();
    EXPECT_EQ(pixelsLeft(p.picture), p.twips / 15) << p.picture->objectName().toStdString();
  }
  for (QLabel* hidden : {RatingFormControls().Picture10, RatingFormControls().Picture14}) {
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  }
  for (QAction* shown : {RatingFormControls().mnuRatingOptionsService, RatingFormControls().mnuRatingDensity, RatingFormControls().mnuCurrencyConversion,
                         RatingFormControls().mnuBOL, RatingFormControls().mnuRatingService, RatingFormControls().mnuRatingRules, RatingFormControls().mnuHelpDesk}) {
    EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
  }
  for (QAction* hidden : {RatingFormControls().mnuAccessEditor, RatingFormControls().MNUBorderPass,
                          RatingFormControls().mnuRatingSpeedSheet1, RatingFormControls().mnuRatingSpeedSheet2, RatingFormControls().mnuServiceTime,
                          RatingFormControls().mnuRatingWebSite, RatingFormControls().mnuRatingUpdate, RatingFormControls().mnuRatingAutoUpdate}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(RatingFormControls().mnuHelpAbout->text(), "&About Shipment Rating");
  EXPECT_EQ(RatingFormControls().mnuAboutCompany->text(), "A&bout Kestrel Freight Lines");
  EXPECT_TRUE(RatingFormControls().mnuShowCityState->isEnabled());
  EXPECT_TRUE(RatingFormControls().mnuShowCityState->isChecked());
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "kestrel.bmp");
  EXPECT_EQ(RatingFormControls().lblRatingTariff->text(), "Tariff KST001, effective January 5, 2026");
  EXPECT_FALSE(RatingFormControls().cmdRatingAccessorials->isHidden());
  EXPECT_FALSE(RatingFormControls().cmdRatingAccessorials->isEnabled());

  // Each help document of the demo settings opens its page in the help viewer.
  struct Topic {
    // A pointer to the click handler lets the loop run the same steps on three commands. The
    // handlers are called directly, so no menu needs to be opened.
    void (frmRatingForm::*command)();
    const char* title;
  };
  const Topic topics[] = {{&frmRatingForm::mnuRatingContents_Click, "Shipment Rating Help"},
                          {&frmRatingForm::mnuRatingRules_Click, "Rules Tariff KST 100"},
                          {&frmRatingForm::mnuRatingService_Click, "Service Guide"}};
  for (const Topic& topic : topics) {
    (form().*topic.command)();
    // The title is read through this pointer on the next line, so a missing viewer must end the
    // test instead of being counted and passed over.
    ASSERT_NE(helpViewer(), nullptr) << topic.title;
    EXPECT_EQ(helpViewer()->windowTitle(), topic.title);
  }
  // Checked last, so it covers the load as well as the three help pages: none of them may have put
  // up a message.
  EXPECT_TRUE(ui.messages().isEmpty());
}

// With one program, named by either the plain or the first numbered key, there is one menu entry
// and the toolbar button. With two programs both entries are shown and the button goes away. With
// none, both entries and the button are hidden, although the first entry keeps its default
// caption.
TEST_F(FrmRatingFormTest, SpeedSheetEntriesFollowTheThreeProgramKeys) {
  struct Case {
    const char* mainMenu;
    bool sheet1, sheet2, button;
    const char* caption1;
    const char* caption2;
  };
  const Case cases[] = {
      {"Speed Sheet Executable Name=speed\r\n", true, false, true, "&Speed Sheet", ""},
      {"Speed Sheet 1 Executable Name=east\r\nSpeed Sheet 1 Menu Name= East Sheet \r\n", true, false, true,
       "East Sheet", ""},
      {"Speed Sheet 1 Executable Name=east\r\nSpeed Sheet 1 Menu Name=East\r\n"
       "Speed Sheet 2 Executable Name=west\r\nSpeed Sheet 2 Menu Name=West\r\n",
       true, true, false, "East", "West"},
      {"", false, false, false, "&Speed Sheet", ""},
  };
  for (const Case& c : cases) {
    // Several loads run inside one test, so the state left by the previous case is reset before
    // new settings are written and loaded. The same order is used in the other tests that loop
    // over settings.
    resetRatingProgramState();
    folder.writeIni(QByteArray("[Rating]\r\nHelp Desk On Startup=NO\r\n[Main Menu]\r\n") + c.mainMenu);
    load();
    EXPECT_EQ(RatingFormControls().mnuRatingSpeedSheet1->isVisible(), c.sheet1) << c.mainMenu;
    EXPECT_EQ(RatingFormControls().mnuRatingSpeedSheet2->isVisible(), c.sheet2) << c.mainMenu;
    EXPECT_EQ(!RatingFormControls().Picture10->isHidden(), c.button) << c.mainMenu;
    // The caption in the settings may have blanks around it: " East Sheet " is expected as "East
    // Sheet". A missing caption leaves "&Speed Sheet".
    EXPECT_EQ(RatingFormControls().mnuRatingSpeedSheet1->text(), c.caption1) << c.mainMenu;
    // The second caption counts just when its entry is shown; the empty texts in the other rows
    // are fillers and are not compared.
    if (c.sheet2) {
      EXPECT_EQ(RatingFormControls().mnuRatingSpeedSheet2->text(), c.caption2) << c.mainMenu;
    }
  }
}

// Left and Top are judged separately, so one can be kept while the other is centred, as in the
// first row. The limits come from the real screen, because fixed numbers would hold on one screen
// size alone. The third row relies on the window being narrower than 20010 twips, that is 1334
// pixels.
TEST_F(FrmRatingFormTest, ASavedPositionOffTheScreenIsCentredAndAMissingProfileLeavesTheFirst) {
  const QSize screen = screenTwips();
  struct Case {
    int left, top;
    bool leftKept, topKept;
  };
  const Case cases[] = {
      {screen.width() - 9, 300, false, true},    // Left + 10 beyond the screen width
      {screen.width() - 10, 300, true, true},    // exactly at the limit
      {-20000, screen.height() - 9, false, false},  // Left + width below 10; Top + 10 below the screen
      {-300, -150, true, true},                  // partly off, still reachable
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), false, false},  // beyond any screen
  };
  // In the last row Left + 10 does not fit in an int, so the position rule has to cope with a sum
  // beyond that range. Top + height is far below 10 there, and both coordinates are centred.
  for (const Case& c : cases) {
    resetRatingProgramState();
    folder.writeIni(QString("[Rating]\r\nHelp Desk On Startup=NO\r\nLeft=%1\r\nTop=%2\r\nLast Profile Used=Gone Co\r\n")
                        .arg(c.left)
                        .arg(c.top)
                        .toLatin1());
    load();
    const int width = form().width() * 15, height = form().height() * 15;
    const int left = c.leftKept ? c.left : int(std::nearbyint((screen.width() - width) / 2.0));
    const int top = c.topKept ? c.top : int(std::nearbyint((screen.height() - height) / 2.0));
    // The division cuts toward zero. On a 28800 twip screen the limit case is 28790, which gives
    // pixel 1919, the last column; a Left of -300 gives -20.
    EXPECT_EQ(form().x(), left / 15) << c.left << "," << c.top;
    EXPECT_EQ(form().y(), top / 15) << c.left << "," << c.top;
    // "Gone Co" is not in the list, so the first entry stays selected.
    EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "-Default-");
  }
}

// "Show Discounts=NOTL" locks and hides the TL box and also hides the Advanced button. "Skip
// Discounts=YES" leaves everything shown but locks the four boxes and takes them out of the tab
// order.
TEST_F(FrmRatingFormTest, DiscountBoxesFollowSkipAndShowDiscounts) {
  struct Case {
    const char* ini;
    bool locked[4];  // MC, LTL, TL, AMC read-only
    bool tlShown;
    bool advancedShown;
    bool inTabOrder;
  };
  const Case cases[] = {
      {"", {false, false, false, false}, true, true, true},
      {"Show Discounts=NOTL\r\n", {false, false, true, false}, false, false, true},
      {"Skip Discounts=YES\r\n", {true, true, true, true}, true, true, false},
      {"Show Discounts=notl\r\n", {false, false, false, false}, true, true, true},  // compared exactly
  };
  for (const Case& c : cases) {
    resetRatingProgramState();
    folder.writeIni(QByteArray("[Rating]\r\nHelp Desk On Startup=NO\r\n") + c.ini);
    load();
    // The order must match the locked array: MC, LTL, TL, AMC.
    QLineEdit* boxes[] = {RatingFormControls().txtRatingMCDiscount, RatingFormControls().txtRatingLTLDiscount, RatingFormControls().txtRatingTLDiscount,
                          RatingFormControls().txtRatingAMC};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(boxes[i]->isReadOnly(), c.locked[i]) << c.ini << " box " << i;
      // The hidden TL box of the NOTL row is expected to keep its focus policy; hiding it is
      // enough to keep the Tab key away from it.
      EXPECT_EQ(boxes[i]->focusPolicy() == Qt::StrongFocus, c.inTabOrder) << c.ini << " box " << i;
    }
    EXPECT_EQ(!RatingFormControls().txtRatingTLDiscount->isHidden(), c.tlShown) << c.ini;
    EXPECT_EQ(!RatingFormControls().lblRatingTLDiscount->isHidden(), c.tlShown) << c.ini;
    EXPECT_EQ(!RatingFormControls().cmdRatingAdvanced->isHidden(), c.advancedShown) << c.ini;
  }
}

TEST_F(FrmRatingFormTest, ASmallLogoKeepsItsCentre) {
  writePictures(folder, {"logo.bmp"});
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\nPicture File=logo.bmp\r\n");
  load();
  // Measured from a load without the small logo keys, so the cases compare with the real design
  // geometry and no number has to be repeated here.
  const QRect design = RatingFormControls().Picture1->geometry();
  struct Case {
    const char* ini;
    QSize size;  // pixels; empty: the design size stays
  };
  const Case cases[] = {
      {"Small Logo Width=900\r\nSmall Logo Height=450\r\n", {60, 30}},
      {"Small Logo Width=3000\r\nSmall Logo Height=900\r\n", {200, 60}},  // larger than designed
      {"Small Logo Width=900\r\n", {}},                                    // both are needed
      {"Small Logo Width=900\r\nSmall Logo Height=-450\r\n", {}},
      // Beyond any screen: no larger than the screen.
      {"Small Logo Width=99999999999\r\nSmall Logo Height=99999999999\r\n",
       QGuiApplication::primaryScreen()->geometry().size()},
  };
  // The sizes are twips: 900 by 450 becomes 60 by 30 pixels. One missing or negative value cancels
  // the change altogether. 99999999999 is larger than a 32-bit int can hold, so it also tests that
  // a huge number is limited to the screen instead of wrapping round.
  for (const Case& c : cases) {
    resetRatingProgramState();
    folder.writeIni(QByteArray("[Rating]\r\nHelp Desk On Startup=NO\r\nPicture File=logo.bmp\r\n") + c.ini);
    load();
    const QRect logo = RatingFormControls().Picture1->geometry();
    // The {} in the table is a default QSize, whose sides are -1, and isEmpty() is true for it. It
    // marks the rows where the size must not change.
    if (c.size.isEmpty()) {
      EXPECT_EQ(logo, design) << c.ini;
    } else {
      EXPECT_EQ(logo.size(), c.size) << c.ini;
      // One pixel of slack is needed because a rectangle's centre is a whole pixel: going from an
      // odd to an even size can move it by one.
      EXPECT_LE(std::abs(logo.center().x() - design.center().x()), 1) << c.ini;
      EXPECT_LE(std::abs(logo.center().y() - design.center().y()), 1) << c.ini;
    }
  }
}

TEST_F(FrmRatingFormTest, ClosingWritesTheProfileAndThePositionEvenOffTheScreen) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  folder.build(sourceFile("sample/profiles.desc"));
  load();
  const int harbor = RatingFormControls().cboRatingProfile->findText("Harbor Supply Co");
  // findText gives -1 for a missing name, and index 0 is "-Default-". Either would make the later
  // check on the saved profile pointless.
  ASSERT_GT(harbor, 0);
  RatingFormControls().cboRatingProfile->setCurrentIndex(harbor);
  form().move(-4000, 3000);
  // The exit button's handler is called directly. The position and profile must be written by the
  // time it returns, since they are read back at once.
  form().cmdRatingExit_Click();

  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(platform::readSetting("Rating", "Last Profile Used", ""), "Harbor Supply Co");
  EXPECT_EQ(platform::readSetting("Rating", "Left", ""), QString::number(form().x() * 15));
  EXPECT_EQ(platform::readSetting("Rating", "Top", ""), QString::number(form().y() * 15));
  // Compares with a fixed number as well: -4000 * 15 = -60000. Without it the checks above would
  // also pass if the window had been pushed back onto the screen before it was saved.
  EXPECT_EQ(form().x() * 15, -60000);
}

// A disk that fills up while the program runs: closing the window cannot save the last profile
// or the position. The user is told once, the settings file stays as it was, and the program
// still ends (its event loop returns 0).
TEST_F(FrmRatingFormTest, AFailedSaveAtExitIsToldOnceAndTheProgramStillEnds) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  folder.build(sourceFile("sample/profiles.desc"));
  load();
  RatingFormControls().cboRatingProfile->setCurrentIndex(RatingFormControls().cboRatingProfile->findText("Harbor Supply Co"));
  // Taken after the load, so whatever the load itself wrote is already in it and the comparison at
  // the end covers the closing alone.
  const QByteArray before = folder.read("KOLT.INI");
  ui.clear();
  // The error box would otherwise wait for an answer that nobody gives, and the event loop would
  // not end.
  ui.setAutoAcknowledge(true);
  // Set after the load, so that the start is not disturbed. It begins with the first write and
  // lasts, so a later write at exit fails as well; that is what makes the single message below a
  // real test.
  platform::failFileOp(platform::FileOp::Write, 1, ENOSPC, platform::FaultSpan::FromThenOn);

  // A zero timer fires once exec() is running, so the click arrives inside the event loop, where
  // quitting has an effect. Clicking before exec() would ask a loop to end that has not started.
  QTimer::singleShot(0, [] { RatingFormControls().cmdRatingExit->click(); });
  QTimer stuck;  // a program that does not end fails here instead of hanging
  stuck.setSingleShot(true);
  // Leaves the loop with 1 after ten seconds, so a program that stays open shows up as a failed
  // comparison with 0.
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  stuck.start(10000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  // Cleared before the checks, so the fault does not reach into later file work or another test.
  platform::clearFileFaults();

  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(ui.messageTexts(), QStringList{"Cannot save KOLT.INI: No space left on device"});
  EXPECT_EQ(ui.messages()[0].title, "Error");
  EXPECT_EQ(folder.read("KOLT.INI"), before);
}

TEST_F(FrmRatingFormTest, TheSplashWindowStaysItsMinimumTimeAndIsGoneWhenTheWindowShows) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  // Must precede load(), which shows the splash window and waits. The clock also starts before it,
  // so the measured time includes the whole wait.
  setSplashMinimumForTests(300);
  QElapsedTimer clock;
  clock.start();
  load();
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_TRUE(form().isVisible());
  EXPECT_FALSE(frmmainmenu::isLoaded());
  // The splash window wrote its position when it was unloaded.
  EXPECT_NE(platform::readSetting("Main Menu", "Left", "unset"), "unset");
}

// Half-way through the wait the splash window is on the screen painted (its white background
// inside its grey border), not an empty area.
TEST_F(FrmRatingFormTest, TheSplashWindowIsPaintedDuringTheWait) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  setSplashMinimumForTests(1500);
  // Looked at 300 ms after the splash window came on the screen, however long the start takes to
  // get there on a busy machine.
  QImage seen;
  QElapsedTimer shown;
  QTimer look;
  // The load blocks this test, so the picture is taken from a timer that fires while the load
  // waits and handles events. It looks again every 25 ms, and the 1500 ms minimum leaves room for
  // the 300 ms of delay before the picture is taken.
  QObject::connect(&look, &QTimer::timeout, [&] {
    frmmainmenu* splash = frmmainmenu::loaded();
    // Skips the turn when the picture is already taken or the splash window is not yet on the
    // screen. isVisible() alone is too early: the system may not have exposed the window yet, and
    // a grab would then show nothing useful.
    if (!seen.isNull() || !splash || !splash->isVisible() || !splash->windowHandle() ||
        !splash->windowHandle()->isExposed())
      return;
    // Starts at the first turn that finds the window exposed and is not restarted, so the 300 ms
    // count from that moment and not from the start of the load.
    if (!shown.isValid()) shown.start();
    if (shown.elapsed() < 300) return;
    seen = splash->screen()->grabWindow(splash->winId()).toImage();
  });
  look.start(25);
  load();
  // Stopped before the result is examined, so the callback cannot run again while the picture is
  // being read.
  look.stop();
  ASSERT_FALSE(seen.isNull());
  // The corner pixel lies in the border. The second point is at mid-width in the third row from
  // the bottom, already inside the border, where the background must be white.
  EXPECT_EQ(QColor(seen.pixel(0, 0)), QColor("#7a8a99"));
  EXPECT_EQ(QColor(seen.pixel(seen.width() / 2, seen.height() - 3)), QColor(Qt::white));
}

// The profile list shows a whole 30-character profile name, and nothing covers it.
TEST_F(FrmRatingFormTest, TheProfileListFitsAWholeProfileName) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\n");
  load();
  QComboBox* list = RatingFormControls().cboRatingProfile;
  QStyleOptionComboBox option;
  // The style needs the combo box's own size and state to work out the text field. The full width
  // of the box would be too generous, because the arrow and the frame take part of it.
  option.initFrom(list);
  const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
  const QFontMetrics metrics(list->font());
  EXPECT_GE(field.width(), metrics.horizontalAdvance("Prairie Feed & Grain Co-op Inc"));
  // The casts give the braced list one element type, since a button and a label do not share one
  // by themselves. The geometries are parent coordinates, so the comparison needs the controls to
  // have the same parent.
  for (QWidget* other : {static_cast<QWidget*>(RatingFormControls().cmdReload), static_cast<QWidget*>(RatingFormControls().lblRatingServiceTime)})
    EXPECT_FALSE(other->geometry().intersects(list->geometry())) << other->objectName().toStdString();
  EXPECT_FALSE(RatingFormControls().cmdReload->geometry().intersects(RatingFormControls().lblRatingServiceTime->geometry()));
}

TEST_F(FrmRatingFormTest, MissingPicturesLeaveTheButtonsEmptyAndTheLoadGoesOn) {
  folder.writeIni("[Rating]\r\nHelp Desk On Startup=NO\r\nPicture File=nowhere.bmp\r\n");
  load();
  EXPECT_TRUE(form().isVisible());
  // No picture files are written here, so both a fixed button picture and the logo named in the
  // settings are missing. The empty name together with the null pixmap shows that nothing was
  // loaded in their place.
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture2), "");
  EXPECT_EQ(loadedPictureName(RatingFormControls().Picture1), "");
  EXPECT_TRUE(RatingFormControls().Picture2->pixmap().isNull());
}

}  // namespace

// The one program-state reset also unloads the window, with the dialogs it owns.
// The lane's labels are drawn as given: each point's three labels, the service time and its look.
TEST_F(FrmRatingFormTest, TheLaneIsDrawnAsGiven) {
  // One copy can serve the whole test because the window is not reset in between; its references
  // point into that window.
  frmRatingFormTestAccess f = RatingFormControls();
  form().showPointLabels(PointEnd::Origin, {"Direct", "HARBOR CITY, NY 212-555-0140", "HARBOR CITY, NY"});
  form().showPointLabels(PointEnd::Dest, {"Partner", "", "MAGNOLIA CITY, GA"});
  EXPECT_EQ(f.lblRatingOriginDirect->text(), "Direct");
  EXPECT_EQ(f.lblRatingOriginTerm->text(), "HARBOR CITY, NY 212-555-0140");
  EXPECT_EQ(f.lblRatingOriginCityState->text(), "HARBOR CITY, NY");
  EXPECT_EQ(f.lblRatingDestDirect->text(), "Partner");
  EXPECT_EQ(f.lblRatingDestTerm->text(), "");
  EXPECT_EQ(f.lblRatingDestCityState->text(), "MAGNOLIA CITY, GA");
  // An empty value clears the three labels of the origin. The destination must keep "Partner",
  // which shows that the two ends are drawn independently.
  form().showPointLabels(PointEnd::Origin, {});
  EXPECT_EQ(f.lblRatingOriginDirect->text(), "");
  EXPECT_EQ(f.lblRatingOriginTerm->text(), "");
  EXPECT_EQ(f.lblRatingOriginCityState->text(), "");
  EXPECT_EQ(f.lblRatingDestDirect->text(), "Partner");

  // The next-day look is bold red, a count of days plain; the other texts keep the look.
  QLabel* time = f.lblRatingServiceTime;
  // Reads the colour the label really uses for its text, whichever palette role that is.
  auto color = [time] { return time->palette().color(time->foregroundRole()); };
  form().showServiceTime({"NEXT DAY LANE", ServiceTimeLook::NextDay, true});
  EXPECT_EQ(time->text(), "NEXT DAY LANE");
  EXPECT_TRUE(time->font().bold());
  // A look set through a style reaches the palette when the label is polished. Forcing that here
  // keeps the colour from being read too early, as the label may not have been painted since the
  // change.
  time->ensurePolished();
  EXPECT_EQ(color(), QColor(0xc0, 0x00, 0x00));
  // Follows the next-day text on purpose: the bold font must survive, which can be seen just
  // because it was on before.
  form().showServiceTime({"Service Time:  N/A", ServiceTimeLook::Kept, false});
  EXPECT_EQ(time->text(), "Service Time:  N/A");
  EXPECT_TRUE(time->font().bold());
  form().showServiceTime({"Service Time:  2 days", ServiceTimeLook::Days, false});
  EXPECT_EQ(time->text(), "Service Time:  2 days");
  EXPECT_FALSE(time->font().bold());
  time->ensurePolished();
  EXPECT_EQ(color(), QColor(0x12, 0x08, 0x00));
  // The label was already plain after the count of days, so this checks the empty text; it does
  // not tell whether the default look resets the font or keeps it.
  form().showServiceTime({});
  EXPECT_EQ(time->text(), "");
  EXPECT_FALSE(time->font().bold());
}

// Runs without the fixture, so the reset called here is the one under test. The first call creates
// the window, and the assertion makes sure it exists; otherwise the last check would pass without
// the reset doing anything.
TEST(FrmRatingFormState, TheProgramStateResetUnloadsTheWindow) {
  RatingForm();
  ASSERT_TRUE(frmRatingForm::isLoaded());
  platform::resetProgramState();
  EXPECT_FALSE(frmRatingForm::isLoaded());
}

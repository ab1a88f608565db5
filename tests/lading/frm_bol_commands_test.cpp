// The command buttons of the bill of lading window, pressed as a user does: Clear, the article
// templates, Rater, Help, Exit, the conditions text and the "Third Party..." option.
#include "common/help_viewer.h"
#include "lading/frm_conditions.h"
#include "lading/frm_freight_charges.h"
#include "tests/lading/bol_window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

const QByteArray kBooks =
    "@shippers SHIPPER.DAT\n"
    "record \"Harbor Supply Co\"\ncity = \"HARBOR CITY\"\n"
    "article 0 = \"Hardware\" 70\narticle 1 = \"Paint\" 55 X\narticle 5 = \"Nails\" 50\n"
    "@consignees CONSIGNE.DAT\n"
    "record \"Lakeshore Hardware\"\ncity = \"LAKESHORE CITY\"\n";

class BolCommandsTest : public BolWindowTest {
protected:
  // The window with the last shipper restored and the consignee chosen: Print is available.
  frmBOLTestAccess loadWithBothParties() {
    // The books and the last shipper's settings must exist before load(), since loading the window
    // is what restores the shipper from them.
    folder.build(kBooks);
    setting("Last Shipper Name", "Harbor Supply Co");
    setting("Last Shipper City", "HARBOR CITY");
    frmBOLTestAccess form = load();
    // Loading restores only the shipper, so the consignee's key, name box and buttons are set by
    // hand to the state that choosing one would leave.
    QString name = "Lakeshore Hardware", city = "LAKESHORE CITY";
    CurrentConsigneeKey("PUT", name, city);
    form.txtConsigneeName->setText(name);
    form.cmdPrint->setEnabled(true);
    for (QPushButton* b : {form.cmdConsigneeDetails, form.cmdConsigneeLoadArt, form.cmdConsigneeSaveArt}) b->setEnabled(true);
    return form;
  }
};

TEST_F(BolCommandsTest, ClearKeepsTheThirdPartyOnlyUnderTwinModal) {
  const struct {
    const char* handling;  // nullptr: no key
    bool kept;
  } cases[] = {{"Twin Modal", true}, {"twin modal", false}, {"Normal", false}, {nullptr, false}};
  // The window is loaded once, before any case writes its key, so the cases can differ only if
  // Clear reads the setting at each click.
  frmBOLTestAccess form = load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handling ? c.handling : "no key");
    // Rewriting the file removes the key of the case before; without this the "no key" case would
    // still find "Normal".
    folder.writeIni("[BOL]\r\n");
    if (c.handling) setting("Freight Charges Handling", c.handling);
    putThirdParty("T1", "A", "C", "P");
    click(form.cmdClear);
    EXPECT_EQ(thirdParty(), c.kept ? QStringList({"T1", "A", "C", "P"}) : QStringList({"", "", "", ""}));
  }
}

TEST_F(BolCommandsTest, ClearEmptiesTheBillButKeepsTheCurrentParties) {
  frmBOLTestAccess form = loadWithBothParties();
  type(form.txtBOL, "B-17");
  type(form.txtPO, "PO9");
  type(form.txtAmount, "150");
  type(form.txtDeclared1, "300");
  type(form.txtShipperNo, "S1");
  type(form.txtDescription[1], "CRATES");
  type(form.txtWeight[1], "400");
  click(form.optCollect);
  click(form.optCODPrepaid);
  form.chkCODCheck->setChecked(true);
  form.VScroll1->setValue(2);
  form.txtDate->setText("01/01/2001");
  // Proves that the typed text reached the store; otherwise the check for empty lines after Clear
  // could pass on a store that was never filled.
  ASSERT_EQ(line(1)[2], "CRATES");

  click(form.cmdClear);

  for (QLineEdit* box : {form.txtBOL, form.txtPO, form.txtAmount, form.txtDeclared1, form.txtShipperNo,
                         form.txtShipperName, form.txtConsigneeNo, form.txtConsigneeName})
    EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
  // The date is the exception among the boxes: Clear replaces it with another date text instead of
  // emptying it.
  EXPECT_NE(form.txtDate->text(), "01/01/2001");
  EXPECT_FALSE(form.txtDate->text().isEmpty());
  for (int r = 0; r < frmBOL::kRows; ++r) EXPECT_EQ(row(form, r), QStringList({"", "", "", "", ""})) << "row " << r;
  // The rows show only part of the store, so the lines scrolled out of view are checked here too.
  for (int i = 0; i < kArticleLineCount; ++i) EXPECT_EQ(line(i), QStringList({"", "", "", "", ""})) << "line " << i;
  for (QAbstractButton* option : {static_cast<QAbstractButton*>(form.optPrepaid), static_cast<QAbstractButton*>(form.optCollect),
                                  static_cast<QAbstractButton*>(form.optThird), static_cast<QAbstractButton*>(form.optCODPrepaid),
                                  static_cast<QAbstractButton*>(form.optCODCollect), static_cast<QAbstractButton*>(form.chkCODCheck)})
    EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
  EXPECT_EQ(form.VScroll1->value(), 2);
  for (QPushButton* b : {form.cmdPrint, form.cmdShipperDetails, form.cmdShipperLoadArt, form.cmdShipperSaveArt,
                         form.cmdConsigneeDetails, form.cmdConsigneeLoadArt, form.cmdConsigneeSaveArt})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {form.cmdShipperNew, form.cmdShipperLoad, form.cmdConsigneeNew, form.cmdConsigneeLoad})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_EQ(shipperKey(), QStringList({"Harbor Supply Co", "HARBOR CITY"}));
  EXPECT_EQ(consigneeKey(), QStringList({"Lakeshore Hardware", "LAKESHORE CITY"}));

  // The cleared options can be chosen again one at a time.
  click(form.optPrepaid);
  // Collect taking over from Prepaid shows that the options exclude each other again, even after
  // Clear left none of them checked.
  click(form.optCollect);
  EXPECT_FALSE(form.optPrepaid->isChecked());

  // The shipper's name box is empty by now, so the settings would lose the last shipper if Exit
  // saved the box's text instead of the current key.
  click(form.cmdExit);
  EXPECT_FALSE(form.window.isVisible());
  EXPECT_EQ(platform::readSetting("BOL", "Last Shipper Name", ""), "Harbor Supply Co");
  EXPECT_EQ(platform::readSetting("BOL", "Last Shipper City", ""), "HARBOR CITY");
}

TEST_F(BolCommandsTest, LoadArticleTemplateReplacesTypedLinesAndShowsTheFirstFive) {
  frmBOLTestAccess form = loadWithBothParties();
  type(form.txtNumberPackages[0], "9");
  type(form.txtWeight[0], "900");
  form.VScroll1->setValue(3);
  type(form.txtDescription[4], "TYPED AT LINE 7");

  // Pressed without taking the focus from the cell (as by its shortcut): the rows going back to
  // line 0 must not store the typed text over the templates.
  form.cmdShipperLoadArt->animateClick();
  // animateClick() returns at once and releases the button from a timer after about 100 ms, so the
  // event loop has to run before the results can be checked.
  QTest::qWait(200);

  EXPECT_EQ(form.VScroll1->value(), 0);
  // A template carries no packages or weight, and the typed 9 and 900 are emptied instead of being
  // kept beside the new description.
  EXPECT_EQ(row(form, 0), QStringList({"", "", "Hardware", "", "70"}));
  EXPECT_EQ(row(form, 1), QStringList({"", "X", "Paint", "", "55"}));
  EXPECT_EQ(row(form, 2), QStringList({"", "", "", "", ""}));
  EXPECT_EQ(line(0), QStringList({"", "", "Hardware", "", "70"}));
  EXPECT_EQ(line(5), QStringList({"", "", "Nails", "", "50"}));
  EXPECT_EQ(line(7), QStringList({"", "", "", "", ""}));

  // The consignee's record has blank templates: every line is emptied.
  click(form.cmdConsigneeLoadArt);
  for (int i = 0; i < kArticleLineCount; ++i) EXPECT_EQ(line(i), QStringList({"", "", "", "", ""})) << "line " << i;
}

TEST_F(BolCommandsTest, SaveArticleTemplateWritesTheLinesOfTheCurrentEntryOnly) {
  frmBOLTestAccess form = loadWithBothParties();
  type(form.txtDescription[0], "Steel pipe");
  type(form.txtClass[0], "85");
  form.txtHM[0]->setFocus();
  // The key pressed is Y, but the mark expected in the saved record is an X.
  QTest::keyClick(form.txtHM[0], Qt::Key_Y);
  form.VScroll1->setValue(5);
  type(form.txtDescription[4], "Line nine");  // still focused when Save is pressed by its shortcut

  form.cmdConsigneeSaveArt->animateClick();
  QTest::qWait(200);

  const QByteArray record = folder.read("CONSIGNE.DAT");
  ASSERT_EQ(record.size(), 2800);
  EXPECT_EQ(record.mid(320, 10), "Steel pipe");
  EXPECT_EQ(record.mid(320 + 9 * 100, 9), "Line nine");
  EXPECT_EQ(record.mid(2420, 2), "85");
  EXPECT_EQ(record.mid(2735, 2), "X ");
  // Both parties are current, so this checks that the consignee's button left the shipper's book
  // alone.
  EXPECT_EQ(folder.read("SHIPPER.DAT").mid(320, 8), "Hardware");

  // A current key the book does not hold: a message, and the book stays as it was.
  QString name = "Gone Away", city = "NOWHERE";
  CurrentConsigneeKey("PUT", name, city);
  boxes.answerNext(platform::MsgResult::OK);
  click(form.cmdConsigneeSaveArt);
  // The count covers the whole test, so it also shows that the successful save before gave no
  // message.
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "Gone Away : NOWHERE is not in CONSIGNE.DAT.");
  EXPECT_EQ(boxes.messages()[0].title, "Error");
  EXPECT_EQ(folder.read("CONSIGNE.DAT"), record);
}

TEST_F(BolCommandsTest, RaterStartsTheProgramOfTheSettings) {
  const QString marker = folder.filePath("marker");
  folder.write("rater.sh", ("#!/bin/sh\necho started > '" + marker + "'\n").toUtf8());
  // The script is started as a program itself, so its owner needs the execute permission.
  QFile::setPermissions(folder.filePath("rater.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  frmBOLTestAccess form = load();

  platform::writeSetting("Main Menu", "Rater Executable Name", "NONE");
  click(form.cmdRating);
  // A started program would write its marker a little later, so checking at once would prove
  // nothing; the wait gives a wrong start time to show itself.
  QTest::qWait(300);
  EXPECT_FALSE(QFile::exists(marker));

  platform::writeSetting("Main Menu", "Rater Executable Name", "rater.sh");
  click(form.cmdRating);
  // The script runs in its own process, so the marker is polled for up to 5 seconds and the test
  // goes on as soon as it appears.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
}

TEST_F(BolCommandsTest, HelpShowsItsPageOrTheContentsOnlyWhenTheDocumentIsThere) {
  frmBOLTestAccess form = load();
  click(form.cmdHelp);  // neither BolHelp.chm nor its folder: nothing, not even a message
  EXPECT_EQ(helpViewer(), nullptr);

  // The document without the window's page opens at its contents.
  QDir(folder.path()).mkpath("BolHelp/html");
  // The page's title, not its file name, is what the contents are expected to list.
  folder.write("BolHelp/html/labels.htm", "<html><head><title>Mailing Labels</title></head><body>Labels</body></html>");
  click(form.cmdHelp);
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_EQ(helpViewer()->windowTitle(), "BolHelp Contents");
  EXPECT_TRUE(helpViewer()->toPlainText().contains("Mailing Labels"));
  // Closed so that the next check for a viewer cannot be met by the one already open.
  closeHelpViewer();

  folder.write("BolHelp/html/bolh0001.htm", "<html><head><title>Bill of Lading Help</title></head><body>Hi</body></html>");
  click(form.cmdHelp);
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_TRUE(helpViewer()->source().toLocalFile().endsWith("BolHelp/html/bolh0001.htm"));
}

TEST_F(BolCommandsTest, ConditionsShowTheFileAsWindowsText) {
  // Lines of 40 bytes: a file of 1 MB to the byte, and one of 3 MB of which the first 26,214 whole
  // lines (1,048,560 bytes) are shown.
  const auto clauses = [](int bytes) {
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i) {
      // Padding the number to 7 digits keeps each line at 7 + 7 + 26 = 40 bytes, line end
      // included, which the arithmetic on whole lines below depends on.
      text += QByteArray("Clause ").append(QByteArray::number(i).rightJustified(7, '0')) + " of the carrier's terms.\r\n";
    }
    return text.left(bytes);
  };
  // 1,048,576 bytes are 26,214 lines and 16 bytes of the next. A file of exactly this size is
  // shown to its last byte, cut line included, and without a message.
  const QByteArray megabyte = clauses(1024 * 1024);
  const QByteArray large = clauses(3 * 1024 * 1024);
  const QString megabyteShown = QString::fromLatin1(megabyte).replace("\r\n", "\n");
  // Past the limit the text ends at the last whole line, so the 16 bytes of the begun line are
  // dropped.
  const QString largeShown = QString::fromLatin1(large.left(26'214 * 40)).replace("\r\n", "\n");
  const struct {
    const char* setting;  // nullptr: no key
    const char* file;     // nullptr: no file
    QByteArray content;
    QString shown;
    const char* message;
  } cases[] = {
      {nullptr, nullptr, "", "", nullptr},
      {"CONDITNS.TXT", "CONDITNS.TXT", "", "", nullptr},
      {"conditns.txt", "CONDITNS.TXT", "Caf\xe9 terms\r\nLine 2\r\n", QString::fromUtf8("Café terms\nLine 2\n"), nullptr},
      {"MISSING.TXT", nullptr, "", "", "Cannot read the conditions file MISSING.TXT."},
      {"CONDITNS.TXT", "CONDITNS.TXT", megabyte, megabyteShown, nullptr},
      {"CONDITNS.TXT", "CONDITNS.TXT", large, largeShown, "CONDITNS.TXT is larger than 1 MB: only its first 1 MB is shown."},
  };
  frmBOLTestAccess form = load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "no key");
    folder.writeIni("[BOL]\r\n");
    if (c.setting) setting("Conditions File", c.setting);
    if (c.file) folder.write(c.file, c.content);
    // Forgets the messages of the case before, so that the counts below belong to this case alone.
    boxes.clear();
    if (c.message) boxes.answerNext(platform::MsgResult::OK);
    // Some cases expect an empty text, so a different start value is needed to tell an empty
    // dialog from one that never opened.
    QString shown = "not shown";
    onNextDialog<frmConditions>([&](frmConditions& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Conditions");
      shown = dialog.Text1->toPlainText();
      click(dialog.cmdOK);
      // Checked inside the action, because the fixture hides the dialog itself once the action
      // returns.
      EXPECT_FALSE(dialog.isVisible());
    });
    click(form.cmdExceptions);
    EXPECT_EQ(shown, c.shown);
    if (c.message) {
      ASSERT_EQ(boxes.messages().size(), 1);
      EXPECT_EQ(boxes.messages()[0].text, c.message);
      EXPECT_EQ(boxes.messages()[0].title, "Conditions");
    } else {
      EXPECT_TRUE(boxes.messages().isEmpty());
    }
  }
}

TEST_F(BolCommandsTest, ChoosingThirdPartyOpensTheFreightChargesDialog) {
  frmBOLTestAccess form = load();
  // A text stored beforehand shows that the dialog opens with the current state and not with empty
  // boxes.
  putThirdParty("Old", "", "", "");
  onNextDialog<frmFreightCharges>([&](frmFreightCharges& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Third Party");
    EXPECT_EQ(dialog.txtName->text(), "Old");
    type(dialog.txtName, " North Billing ");
    type(dialog.txtAddress, "1 Bay St ");
    type(dialog.txtCityStateZip, "HARBOR CITY, TX 75001");
    type(dialog.txtPhone, " 555-0101");
    click(dialog.cmdOK);
  });
  click(form.optThird);
  EXPECT_EQ(boxes.modalCount(), 1);
  EXPECT_TRUE(form.optThird->isChecked());
  // The outer blanks typed into the name, address and phone are stored as they are.
  EXPECT_EQ(thirdParty(), QStringList({" North Billing ", "1 Bay St ", "HARBOR CITY, TX 75001", " 555-0101"}));

  // Chosen again by Space: the dialog opens again; Cancel keeps the option and the state.
  onNextDialog<frmFreightCharges>([&](frmFreightCharges& dialog) {
    EXPECT_EQ(dialog.txtName->text(), " North Billing ");
    type(dialog.txtName, "Someone Else");
    click(dialog.cmdCancel);
  });
  form.optThird->setFocus();
  // The option is already checked, so pressing it again changes no state. The dialog therefore has
  // to open on the click itself, not on a change of the checked state.
  QTest::keyClick(form.optThird, Qt::Key_Space);
  EXPECT_EQ(boxes.modalCount(), 2);
  EXPECT_TRUE(form.optThird->isChecked());
  // The name typed before Cancel is discarded with the dialog.
  EXPECT_EQ(thirdParty()[0], " North Billing ");

  // The other options open nothing.
  click(form.optPrepaid);
  // Choosing Prepaid also unchecks the third party option, and that change opens no dialog either,
  // so the count stays at 2.
  EXPECT_EQ(boxes.modalCount(), 2);
}

}  // namespace

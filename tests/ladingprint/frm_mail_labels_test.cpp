// The labels window, its label stock dialog and its copies dialog, used as a user does: the
// address books and the stock chosen, stocks typed, saved and loaded through the file boxes, the
// default label of the user, and the labels that reach the printer. Also the Labels button of the
// bill of lading window.
#include "ladingprint/frm_mail_labels.h"

#include "engine/main_module.h"
#include "engine/tariff_spec.h"
#include "lading/address_lists.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "lading/labels_opener.h"
#include "ladingprint/frm_label_stock_define.h"
#include "ladingprint/frm_print_label.h"
#include "ladingprint/spin_button.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_printer.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// Stands outside the unnamed namespace because GoogleTest finds PrintTo through the namespace of
// the argument's type, here the global one.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(" | ").toStdString() << ']';
}

namespace {

using platform::MsgResult;

// The third party has its city, state and ZIP in one text, and its list entry shows the name
// alone, without a city.
const QByteArray kBooks =
    "@shippers SHIPPER.DAT\n"
    "record \"ACME SUPPLY\"\naddress = \"100 MAIN ST\"\ncity = DALLAS\nstate = TX\nzip = 75201-1234\n"
    "record \"BAYOU FOODS\"\naddress = \"9 LEVEE RD\"\ncity = \"NEW ORLEANS\"\nstate = LA\nzip = 70112\n"
    "@consignees CONSIGNE.DAT\n"
    "record \"CEDAR MILLS\"\naddress = \"7 MILL LANE\"\ncity = TULSA\nstate = OK\nzip = 74103\n"
    "@thirdparties THIRDPTY.DAT\n"
    "record \"ACME FREIGHT\"\naddress = \"PO BOX 12\"\ncity_state_zip = \"HOUSTON, TX 77002\"\n";

// Height 1, width 4, gap 0.5; the address two rows down and three blanks in.
const QByteArray kStock =
    "@labelstock TALL.LBL\nheight = 1\nwidth = 4\nmargin = 0.5\ncolumn = 3\nrow = 2\n";

// The complete file expected after saving height 1, width 3.5, margin 0.0625, column 2 and row 1.
const QByteArray kStockBytes = QByteArray::fromHex(
    "4c424c3031" "000000000000f03f" "0000000000000c40" "000000000000b03f" "0200" "0100");

// The order is height, width, margin, column, row; each expected list in the tests follows it,
// with the column before the row.
QStringList boxes(const frmMailLabels& w) {
  return {w.txtHeight->text(), w.txtWidth->text(), w.txtMargin->text(), w.txtStartCol->text(), w.txtStartRow->text()};
}

// Focus and key events depend on the active window, so this waits until the window really is
// active before a test types or tabs.
void showActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A click that opens a dialog returns only when that dialog has been answered, so tests queue the
// answer first and click afterwards.
void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Clicks the row as a user would. A click on a second row adds it to the selection, which the
// printing tests use to pick two entries. A failed ASSERT leaves this helper only, and the calling
// test goes on.
void select(AddressListBox* list, const QString& text) {
  const int row = list->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->indexOf(row)).center());
  ASSERT_TRUE(list->isRowSelected(row)) << text.toStdString();
}

void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::MouseFocusReason);
  // Selects the old text so that the first key replaces it; without this the new text would be
  // inserted into the old.
  box->selectAll();
  QTest::keyClicks(box, text);
}

// Gives each test its own program folder with three address books and the stock TALL.LBL, its own
// folder for user settings, and a scripted user who answers dialogs and messages. Tests may
// therefore rewrite books, stocks and settings freely.
class MailLabelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    // Sends the user's settings to the temporary folder, so that a saved default label cannot end
    // up in the settings of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    folder.writeIni("[BOL]\r\nLeft=0\r\n");
    folder.build(kBooks);
    folder.build(kStock);
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

  // Opens the labels window; the action runs with it shown and active.
  void withLabels(const std::function<void(frmMailLabels&)>& action) {
    // The answer is queued before ShowMailLabels runs, since that call returns only after the
    // window is done. The action is captured by value because it runs later.
    ui.answerNextModal([action](QDialog& dialog) {
      // A reference cast throws when another dialog comes up, so the action never runs on the
      // wrong window.
      auto& window = dynamic_cast<frmMailLabels&>(dialog);
      showActive(window);
      action(window);
      window.hide();
      return window.result();
    });
    ShowMailLabels(nullptr);
  }
  // Answers the next modal dialog of type T, shown and active; the action runs in it.
  template <typename T>
  void onNext(const std::function<void(T&)>& action) {
    ui.answerNextModal([action](QDialog& dialog) {
      auto* window = dynamic_cast<T*>(&dialog);
      // EXPECT and an explicit return are used because ASSERT needs a function returning void, and
      // this one returns the dialog's result.
      EXPECT_TRUE(window) << "unexpected dialog " << dialog.windowTitle().toStdString();
      if (!window) return int(QDialog::Rejected);
      showActive(*window);
      action(*window);
      // Does nothing when the action has already closed the dialog; otherwise it ends the dialog
      // with the result it has so far.
      window->hide();
      return window->result();
    });
  }
  // Answers the next file box, which must have this title, with a file; an empty path cancels.
  void answerFileBox(const QString& title, const QString& path) {
    // Title and path are copied into the handler, as the file box opens after this helper has
    // returned.
    ui.answerNextModal([title, path](QDialog& dialog) {
      auto* box = qobject_cast<QFileDialog*>(&dialog);
      EXPECT_TRUE(box) << "expected a file box, got " << dialog.windowTitle().toStdString();
      if (!box) return int(QDialog::Rejected);
      EXPECT_EQ(box->windowTitle(), title);
      if (path.isEmpty()) return int(QDialog::Rejected);
      // The path need not exist: a test gives one in a folder that is not there to make the save
      // fail.
      box->selectFile(path);
      return int(QDialog::Accepted);
    });
  }
  // Goes through the button and the file box, so the window also takes the file name and updates
  // its buttons.
  void loadStock(frmMailLabels& window, const QString& file) {
    answerFileBox("Load Label", folder.filePath(file));
    click(window.cmdLoadLabel);
  }
  // The user's file, separate from the KOLT.INI in the program folder although both have the same
  // name.
  QString configIni() const { return config.filePath("kolt/KOLT.INI"); }

  QTemporaryDir config;
  ProgramFolder folder;
  ScriptedInteraction ui;

private:
  QByteArray savedConfig_;
};

// ---- The stock dialog --------------------------------------------------------------------------

TEST_F(MailLabelsTest, TabbingOntoCancelKeepsTheStockDialogOpenAndEachFieldShowsItsPicture) {
  withLabels([&](frmMailLabels& labels) {
    onNext<frmLabelStockDefine>([](frmLabelStockDefine& d) {
      EXPECT_EQ(d.windowTitle(), "Label Stock");
      for (QLabel* unit : d.Label4) EXPECT_EQ(unit->text(), "in");
      d.txtLabelHeight->setFocus(Qt::MouseFocusReason);
      // Height, width, margin, column, row, the check box, Cancel, Save: the picture of each.
      const int pictures[] = {2, 1, 3, 6, 5, 4, 4, 4};
      const char* typed[] = {"1", "3.5", "0.0625", "2", "1"};
      // Steps 0 to 4 type a value and steps 0 to 6 end with Tab, so step 6 stands on Cancel and
      // step 7 on Save. Receiving the focus at step 6 must not close the dialog.
      for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(d.shownPicture(), pictures[step]);
        // Pictures count from 1 and the array from 0, so picture 2 is Image[1].
        const QLabel* shown = d.Image[pictures[step] - 1];
        // The check box, Cancel and Save share picture 4; on Save it sits 7 pixels further left.
        EXPECT_EQ(shown->pos(), QPoint(step == 7 ? 140 : 147, 7));
        if (step < 5) QTest::keyClicks(QApplication::focusWidget(), typed[step]);
        if (step < 7) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      EXPECT_EQ(QApplication::focusWidget(), d.cmdSave);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.txtMarginHeight->text(), "0.0625");
      // Escape works from any control as a rejection, here with Save holding the focus.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(d.isVisible());
      EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    click(labels.cmdLabelNew);
    // A click on Cancel closes it as well; nothing reached the labels window.
    onNext<frmLabelStockDefine>([](frmLabelStockDefine& d) {
      // Types a value first, so that the zeros checked below show it was thrown away.
      typeInto(d.txtLabelHeight, "2");
      click(d.cmdCancel);
      EXPECT_FALSE(d.isVisible());
    });
    click(labels.cmdLabelNew);
    EXPECT_EQ(boxes(labels), QStringList({"0", "0", "0", "0", "0"}));
  });
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_FALSE(folder.exists("stock.lbl"));
}

TEST_F(MailLabelsTest, ANewStockSavedAsDefaultIsTheUsersAndOpensWithTheWindowNextTime) {
  // Kept for comparison at the end: choosing a default label must leave the program folder's
  // settings byte for byte as they were.
  const QByteArray programIni = folder.read("KOLT.INI");
  const QString path = folder.filePath("stock.lbl");
  withLabels([&](frmMailLabels& labels) {
    EXPECT_TRUE(labels.lblLabelFilename->text().isEmpty());
    onNext<frmLabelStockDefine>([&](frmLabelStockDefine& d) {
      typeInto(d.txtLabelHeight, "1");
      typeInto(d.txtLabelWidth, "3.5");
      typeInto(d.txtMarginHeight, "0.0625");
      typeInto(d.txtStartInColumn, "2");
      typeInto(d.txtStartRow, "1");
      // With this ticked, Save also records the file's path as DefaultLabel in the user's
      // settings.
      click(d.chkDefaultLabel);
      // The file box opens inside the click on Save, so its answer has to be waiting by then.
      answerFileBox("Save Label", path);
      click(d.cmdSave);
      EXPECT_FALSE(d.isVisible());
      EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    click(labels.cmdLabelNew);
    EXPECT_EQ(boxes(labels), QStringList({"1", "3.5", "0.0625", "2", "1"}));
    // Saving names no stock file in the window, so Print waits for one to be loaded.
    EXPECT_TRUE(labels.lblLabelFilename->text().isEmpty());
    // With an entry selected, the missing stock file name is the one thing left that keeps Print
    // disabled.
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    EXPECT_FALSE(labels.cmdPrintLabels->isEnabled());
    EXPECT_FALSE(labels.cmdDefine->isEnabled());
  });
  // The numbers are compared as stored bytes, so a change of field order or width in the file
  // shows up here.
  EXPECT_EQ(folder.read("stock.lbl"), kStockBytes);
  QFile ini(configIni());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("[Bill Of Lading]\r\nDefaultLabel=" + path.toUtf8() + "\r\n"));
  EXPECT_EQ(folder.read("KOLT.INI"), programIni);

  // A second window has to find the stock through the saved setting, since nothing is loaded by
  // hand here.
  withLabels([&](frmMailLabels& labels) {
    EXPECT_EQ(boxes(labels), QStringList({"1", "3.5", "0.0625", "2", "1"}));
    EXPECT_EQ(labels.lblLabelFilename->text(), "stock.lbl");
    // A stock loaded as the default leaves cmdDefine disabled, whereas one loaded through the file
    // box enables it.
    EXPECT_FALSE(labels.cmdDefine->isEnabled());
    EXPECT_FALSE(labels.cmdPrintLabels->isEnabled());
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    EXPECT_TRUE(labels.cmdPrintLabels->isEnabled());
  });
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MailLabelsTest, EditLabelStartsFromTheStockInUseAndRefusesAStartOutOfRange) {
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "TALL.LBL");
    ASSERT_TRUE(labels.cmdDefine->isEnabled());
    onNext<frmLabelStockDefine>([&](frmLabelStockDefine& d) {
      EXPECT_EQ(d.txtLabelHeight->text(), "1");
      EXPECT_EQ(d.txtMarginHeight->text(), "0.5");
      EXPECT_EQ(d.txtStartRow->text(), "2");
      // Above the limit of 999; the message must come up and the focus return to the box at fault.
      typeInto(d.txtStartRow, "40000");
      ui.answerNext(MsgResult::OK);
      click(d.cmdSave);  // no file box: the range is checked first
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(QApplication::focusWidget(), d.txtStartRow);
      // A fraction is accepted: once the column is corrected to 0, the save box opens with the row
      // still at 2.5.
      typeInto(d.txtStartRow, "2.5");
      typeInto(d.txtStartInColumn, "-1");
      ui.answerNext(MsgResult::OK);
      click(d.cmdSave);
      // The focus goes to the column this time, so it follows the value that was refused.
      EXPECT_EQ(QApplication::focusWidget(), d.txtStartInColumn);
      // The save box proposes the stock's file name; cancelling it keeps the dialog open.
      typeInto(d.txtStartInColumn, "0");
      // This handler looks at the proposed name before it cancels, which answerFileBox cannot do.
      ui.answerNextModal([](QDialog& box) {
        EXPECT_EQ(dynamic_cast<QFileDialog&>(box).selectedFiles().value(0).section('/', -1), "TALL.LBL");
        return int(QDialog::Rejected);
      });
      click(d.cmdSave);
      EXPECT_TRUE(d.isVisible());
      click(d.cmdCancel);
    });
    click(labels.cmdDefine);
    // The typed values reach the labels window only through a completed save, so the loaded stock
    // still shows.
    EXPECT_EQ(boxes(labels), QStringList({"1", "4", "0.5", "3", "2"}));
  });
  EXPECT_EQ(ui.messageTexts(), QStringList({"Start column and start row must be from 0 to 999.",
                                            "Start column and start row must be from 0 to 999."}));
  // From byte 29 the file holds the column and then the row, each in two bytes with the low byte
  // first: still 3 and 2.
  EXPECT_EQ(folder.read("TALL.LBL").mid(29), QByteArray::fromHex("03000200"));
  // No default was ever saved, so the user's settings file has not even been created.
  EXPECT_FALSE(QFile::exists(configIni()));
}

TEST_F(MailLabelsTest, AFileThatCannotBeWrittenIsToldAndTheDialogStays) {
  withLabels([&](frmMailLabels& labels) {
    onNext<frmLabelStockDefine>([&](frmLabelStockDefine& d) {
      typeInto(d.txtLabelHeight, "1");
      // The folder does not exist, so the file box is accepted and the writing fails afterwards.
      const QString path = folder.filePath("no such folder/stock.lbl");
      answerFileBox("Save Label", path);
      ui.answerNext(MsgResult::OK);
      click(d.cmdSave);
      EXPECT_TRUE(d.isVisible());
      // Stops the action before the list is indexed if no message came; the dialog is then hidden
      // by onNext.
      ASSERT_EQ(ui.messages().size(), 1);
      EXPECT_EQ(ui.messages()[0].text, "Could not write file " + path + ".\nCannot save stock.lbl: No such file or directory");
      EXPECT_EQ(ui.messages()[0].title, "Error Saving Label Template");
      click(d.cmdCancel);
    });
    click(labels.cmdLabelNew);
    EXPECT_EQ(labels.txtHeight->text(), "0");
  });
}

// ---- Loading stocks ----------------------------------------------------------------------------

TEST_F(MailLabelsTest, LoadLabelTakesOnlyLabelStockFiles) {
  // Only the mark and no values: the file is accepted, and the missing numbers read as 0.
  folder.write("short.lbl", "LBL01");
  // As long as a complete stock, 33 bytes, but with the mark in small letters: the mark decides,
  // not the length.
  folder.write("lower.lbl", QByteArray("lbl01").append(28, '\0'));
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "short.lbl");
    EXPECT_EQ(boxes(labels), QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(labels.lblLabelFilename->text(), "short.lbl");

    loadStock(labels, "TALL.LBL");
    EXPECT_EQ(boxes(labels), QStringList({"1", "4", "0.5", "3", "2"}));
    EXPECT_EQ(labels.lblLabelFilename->text(), "TALL.LBL");

    ui.answerNext(MsgResult::OK);
    loadStock(labels, "lower.lbl");
    // A refused file leaves both the numbers and the name of the previous stock in place.
    EXPECT_EQ(boxes(labels), QStringList({"1", "4", "0.5", "3", "2"}));
    EXPECT_EQ(labels.lblLabelFilename->text(), "TALL.LBL");

    answerFileBox("Load Label", QString());  // cancelled: nothing changes, nothing is said
    click(labels.cmdLoadLabel);
  });
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, "The file " + folder.filePath("lower.lbl") + " is not a valid Label Template.");
  EXPECT_EQ(ui.messages()[0].title, "Error loading Label Template");
  EXPECT_EQ(ui.messages()[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(MailLabelsTest, ADefaultLabelThatIsGoneIsToldAndTheWindowOpensWithoutAStock) {
  const QString gone = folder.filePath("gone.lbl");
  // The user's settings folder does not exist yet, and QFile does not create folders.
  QDir().mkpath(config.filePath("kolt"));
  QFile ini(configIni());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Bill Of Lading]\r\nDefaultLabel=" + gone.toUtf8() + "\r\n");
  // Closing writes out the buffered text, which the window has to find when it opens.
  ini.close();
  // The program folder's KOLT.INI of the same name is never the user's.
  folder.writeIni("[Bill Of Lading]\r\nDefaultLabel=" + folder.filePath("TALL.LBL").toUtf8() + "\r\n");

  // Queued before the window, because the message comes up while it is opening.
  ui.answerNext(MsgResult::OK);
  withLabels([&](frmMailLabels& labels) {
    EXPECT_EQ(boxes(labels), QStringList({"0", "0", "0", "0", "0"}));
    EXPECT_TRUE(labels.lblLabelFilename->text().isEmpty());
    // Selecting an entry shows that the missing stock is what keeps Print disabled.
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    EXPECT_FALSE(labels.cmdPrintLabels->isEnabled());
  });
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].text, "Not able to load default label: " + gone);
  EXPECT_EQ(ui.messages()[0].title, "Error Loading Label Template");
}

// ---- The books and printing --------------------------------------------------------------------

TEST_F(MailLabelsTest, ChangingTheAddressTypeListsThatBookWithNothingSelected) {
  withLabels([&](frmMailLabels& labels) {
    // The window opens on the shippers, which is option 0.
    EXPECT_EQ(labels.lstViewableList->count(), 2);
    loadStock(labels, "TALL.LBL");
    select(labels.lstViewableList, "BAYOU FOODS : NEW ORLEANS");
    EXPECT_TRUE(labels.cmdPrintLabels->isEnabled());
    const struct {
      int option;
      QStringList entries;
    } cases[] = {{1, {"CEDAR MILLS : TULSA"}},
                 {2, {"ACME FREIGHT"}},
                 {0, {"ACME SUPPLY : DALLAS", "BAYOU FOODS : NEW ORLEANS"}}};
    // The order 1, 2, 0 makes each click a real change of type and ends with the return to the
    // first book.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.option);
      // Something must be selected before the switch, or an empty selection afterwards would prove
      // nothing.
      select(labels.lstViewableList, labels.lstViewableList->text(0));
      click(labels.optAddressType[c.option]);
      QStringList shown;
      for (int i = 0; i < labels.lstViewableList->count(); ++i) shown << labels.lstViewableList->text(i);
      EXPECT_EQ(shown, c.entries);
      EXPECT_TRUE(labels.lstViewableList->selectedRows().isEmpty());
      // The stock is still loaded, so Print is disabled by the empty selection alone.
      EXPECT_FALSE(labels.cmdPrintLabels->isEnabled());
    }
  });
}

TEST_F(MailLabelsTest, EachSelectedEntryPrintsItsCopiesOnTheStock) {
  RecordingPrinter printer;
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "TALL.LBL");
    // Clicked in the reverse of the list order, to show that labels print in list order and not in
    // the order of the clicks.
    select(labels.lstViewableList, "BAYOU FOODS : NEW ORLEANS");
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    onNext<frmPrintLabel>([](frmPrintLabel& d) {
      EXPECT_EQ(d.windowTitle(), "Print Label");
      EXPECT_EQ(d.txtCopies->text(), "1");
      click(d.spnCopies->upButton());
      click(d.spnCopies->upButton());
      EXPECT_EQ(d.txtCopies->text(), "3");
      click(d.cmdOK);
      EXPECT_FALSE(d.isVisible());
    });
    click(labels.cmdPrintLabels);
    EXPECT_TRUE(labels.isVisible());
  });
  const QStringList log = printer.log();
  // The page is in twips, 1440 to the inch: width 4 gives 5760, and height 1 plus margin 0.5 gives
  // 2160.
  EXPECT_EQ(log.count("page size 5760 x 2160"), 1);
  // Each entry is a document of its own and its copies are the pages, so two entries with three
  // copies make two documents of three pages.
  EXPECT_EQ(log.count("end doc"), 2);
  EXPECT_EQ(log.count("new page 3"), 2);
  EXPECT_FALSE(log.contains("new page 4"));
  // Row 2 puts two lines above the address and column 3 puts three blanks before each line. The
  // street is filled to 35 characters and the city line to 38.
  const QStringList acme = {"   ", "   ", "   ACME SUPPLY", "   100 MAIN ST" + QString(24, ' '),
                            "   DALLAS,TX  75201-1234" + QString(17, ' ')};
  const QStringList lines = printer.printedLines();
  // Two entries, three copies each, five lines a label.
  ASSERT_EQ(lines.size(), 30);
  // List order: ACME's three labels first.
  EXPECT_EQ(lines.mid(0, 5), acme);
  // The third copy starts after two labels of five lines.
  EXPECT_EQ(lines.mid(10, 5), acme);
  EXPECT_EQ(lines[17], "   BAYOU FOODS");
  // The bill of lading paper again after the labels.
  EXPECT_EQ(printer.pageWidth(), 12240);
  // Letter size in twips, 8.5 by 11 inches; without this step the next bill would print on
  // label-sized pages.
  EXPECT_EQ(printer.pageHeight(), 15840);
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MailLabelsTest, AThirdPartyPrintsItsStoredLines) {
  RecordingPrinter printer;
  // Without margin, column and row the label starts at the top left, so the printed lines are the
  // stored ones with nothing added.
  folder.build("@labelstock FLAT.LBL\nheight = 1\nwidth = 4\n");
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "FLAT.LBL");
    click(labels.optAddressType[2]);
    select(labels.lstViewableList, "ACME FREIGHT");
    onNext<frmPrintLabel>([](frmPrintLabel& d) { click(d.cmdOK); });
    click(labels.cmdPrintLabels);
  });
  // The name keeps its filling to 30 characters and the two other lines theirs to 35, unlike a
  // shipper's name, which prints without trailing blanks.
  EXPECT_EQ(printer.printedLines(), QStringList({"ACME FREIGHT" + QString(18, ' '), "PO BOX 12" + QString(26, ' '),
                                                 "HOUSTON, TX 77002" + QString(18, ' ')}));
}

TEST_F(MailLabelsTest, CopiesDecideWhetherAndHowMuchIsPrinted) {
  RecordingPrinter printer;
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "TALL.LBL");
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    onNext<frmPrintLabel>([&](frmPrintLabel& d) {
      click(d.spnCopies->downButton());  // not below 1
      EXPECT_EQ(d.txtCopies->text(), "1");
      // The spin button stops at 99, while typing may go up to 999.
      typeInto(d.txtCopies, "99");
      click(d.spnCopies->upButton());  // not above 99
      EXPECT_EQ(d.txtCopies->text(), "99");
      // One above the typed limit, so OK has to refuse it and keep the dialog open.
      typeInto(d.txtCopies, "1000");
      ui.answerNext(MsgResult::OK);
      click(d.cmdOK);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(ui.messageTexts(), QStringList({"Enter a number of copies from 0 to 999."}));
      // Zero is a valid answer here: the dialog closes without a message and no label prints.
      typeInto(d.txtCopies, "0");
      click(d.cmdOK);
      EXPECT_FALSE(d.isVisible());
    });
    click(labels.cmdPrintLabels);
  });
  // With no copies the printer is left alone entirely, so not even the page size is set.
  EXPECT_TRUE(printer.log().isEmpty());
}

TEST_F(MailLabelsTest, EntriesGoneFromTheBookAreNamedAfterTheOthersPrint) {
  RecordingPrinter printer;
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "TALL.LBL");
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    select(labels.lstViewableList, "BAYOU FOODS : NEW ORLEANS");
    // Another program copy rewrote the book meanwhile.
    folder.build("@shippers SHIPPER.DAT\nrecord \"BAYOU FOODS\"\naddress = \"9 LEVEE RD\"\ncity = \"NEW ORLEANS\"\n");
    onNext<frmPrintLabel>([&](frmPrintLabel& d) {
      // The message about the lost entry appears during the click on OK, so its answer is queued
      // first.
      ui.answerNext(MsgResult::OK);
      click(d.cmdOK);
      EXPECT_FALSE(d.isVisible());
    });
    click(labels.cmdPrintLabels);
  });
  // Addresses are read from the book when printing, so only the entry still in the file gives a
  // document.
  EXPECT_EQ(printer.log().count("end doc"), 1);
  EXPECT_TRUE(printer.printedLines().contains("   BAYOU FOODS"));
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].title, "Print Label");
  // The lost entry is named as the list showed it, on a line of its own at the end.
  EXPECT_TRUE(ui.messages()[0].text.endsWith("\nACME SUPPLY : DALLAS")) << ui.messages()[0].text.toStdString();
}

TEST_F(MailLabelsTest, AStockWithoutASizeIsRefusedAndAPrinterProblemKeepsTheDialog) {
  RecordingPrinter printer;
  withLabels([&](frmMailLabels& labels) {
    loadStock(labels, "TALL.LBL");
    select(labels.lstViewableList, "ACME SUPPLY : DALLAS");
    // Changes the stock in the window only; the loaded file keeps its width of 4.
    typeInto(labels.txtWidth, "0");
    onNext<frmPrintLabel>([&](frmPrintLabel& d) {
      ui.answerNext(MsgResult::OK);
      click(d.cmdOK);
      EXPECT_TRUE(d.isVisible());
      // The size is checked before the printer is used at all.
      EXPECT_TRUE(printer.log().isEmpty());
      // The box is changed while the copies dialog is open, and the next OK takes the new width.
      typeInto(labels.txtWidth, "4");
      // Fails from the first operation on, so the retry message comes up at once; answering Cancel
      // gives up the print and leaves the copies dialog open.
      printer.failEveryOperationFrom(1);
      ui.answerNext(MsgResult::Cancel);
      click(d.cmdOK);
      EXPECT_TRUE(d.isVisible());
      printer.stopFailing();
      click(d.cmdCancel);
    });
    click(labels.cmdPrintLabels);
  });
  EXPECT_EQ(ui.messageTexts(),
            QStringList({"The label stock needs a height and a width above 0.",
                         "There is a problem with the printer. Fix the problem and retry or cancel printing"}));
  EXPECT_FALSE(printer.log().contains("end doc"));
}

// ---- The Labels button -------------------------------------------------------------------------

TEST_F(MailLabelsTest, TheLabelsButtonOfTheBillOfLadingWindowOpensTheWindowOverIt) {
  frmBOL::setSplashMinimumForTests(0);
  ProgramSection("BOL", "SET");
  // Registered before the click, so that the button has a window to open.
  registerMailLabelsWindow();
  frmBOL& bol = frmBOL::instance();
  bol.Form_Load();
  showActive(bol);
  // Takes any dialog and identifies it by title, and leaves it unshown; the position must already
  // be set when the dialog is run.
  ui.answerNextModal([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Print Label");
    EXPECT_EQ(dialog.parentWidget(), &bol);
    // QRect::center() works in whole pixels, so an odd and an even size can differ by one even
    // when centred.
    EXPECT_LE(std::abs(dialog.geometry().center().x() - bol.geometry().center().x()), 1);
    EXPECT_LE(std::abs(dialog.geometry().center().y() - bol.geometry().center().y()), 1);
    return int(QDialog::Rejected);
  });
  click(frmBOLTestAccess(bol).cmdLabels);
}

}  // namespace

// The save setup window, opened from File > Save Shipments In... of the rating window: the lists
// filled from the layout, moving fields, the file box, OK storing the layout and switching
// saving on, its refusals, and the fields the demo installation offers.
#include "output/frm_save_setup.h"
#include "platform/files.h"
#include "tests/ratingui/input_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QTextBrowser>

namespace {

using platform::MsgResult;

// The small layout: two saved fields apart from Profile, and the accessorial field under the
// program's "Special Services" label.
const QByteArray kSmallIni =
    "[Rating]\r\nHelp Desk On Startup=NO\r\n"
    "[Main Menu]\r\nAccessorial Label=Special Services\r\n"
    "[Save Shipments]\r\n"
    "Field 01=Origin ZIP Code,03\r\n"
    "Field 05=Dest ZIP Code,0\r\n"
    "Field 10=Profile,01\r\n"
    "Field 62=Accessorial Charge,0\r\n"
    "Field 66=Total With Fuel Surcharge,02\r\n";

QStringList lines(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// The key lines of one section of the settings file, in file order.
QStringList sectionLines(const QByteArray& ini, const QByteArray& section) {
  QStringList keys;
  bool inside = false;
  for (const QByteArray& line : platform::splitLines(ini)) {
    if (line.startsWith('[')) {
      inside = line.trimmed().compare("[" + section + "]", Qt::CaseInsensitive) == 0;
    } else if (inside && !line.trimmed().isEmpty()) {
      keys << QString::fromLatin1(line);
    }
  }
  return keys;
}

class SaveSetupTest : public RatingInputTest {
protected:
  // Opens the window through the menu; the action runs with the window shown and active and
  // answers the window's result.
  void openSetup(const std::function<void(frmSaveSetup&)>& action) {
    ui.answerNextModal([action](QDialog& dialog) {
      auto& window = dynamic_cast<frmSaveSetup&>(dialog);
      window.show();
      QApplication::setActiveWindow(&window);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
      action(window);
      window.hide();
      return window.result();
    });
    RatingFormControls().mnuRatingFileSaveIn->trigger();
  }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void pick(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    ASSERT_TRUE(found.front()->isSelected()) << text.toStdString();
  }
  void typePath(frmSaveSetup& window, const QString& path) {
    window.txtSaveSetupFile->setFocus(Qt::MouseFocusReason);
    window.txtSaveSetupFile->selectAll();
    type(window.txtSaveSetupFile, path);
  }
};

TEST_F(SaveSetupTest, OpensOnTheLayoutAndStoresTheMovedFields) {
  folder.writeIni(kSmallIni);
  loadActive();
  EXPECT_TRUE(RatingFormControls().cmdRatingSave->isHidden());
  EXPECT_FALSE(RatingFormControls().mnuRatingOptionsSaveAll->isEnabled());
  const QString target = folder.filePath("ships.shp");

  openSetup([&](frmSaveSetup& w) {
    EXPECT_EQ(w.txtSaveSetupFile->text(), "*.shp");
    EXPECT_EQ(w.cboSaveSetupDelimiter->currentText(), "\"");
    EXPECT_EQ(w.cboSaveSetupSeparator->currentText(), ",");
    EXPECT_FALSE(w.guageSaveSetup->isVisible());
    EXPECT_EQ(lines(w.lstSaveSetupFromList), (QStringList{"Dest ZIP Code", "Special Service Charge"}));
    EXPECT_EQ(lines(w.lstSaveSetupToList), (QStringList{"Profile", "Total With Fuel Surcharge", "Origin ZIP Code"}));

    pick(w.lstSaveSetupFromList, "Dest ZIP Code");
    click(w.cmdSaveSetupAdd);
    EXPECT_TRUE(w.cmdSaveSetupAdd->isEnabled());  // one line is still offered
    pick(w.lstSaveSetupToList, "Dest ZIP Code");
    click(w.cmdSaveSetupUp);
    EXPECT_EQ(w.lstSaveSetupToList->currentItem()->text(), "Dest ZIP Code");
    // Up on the first line does nothing.
    pick(w.lstSaveSetupToList, "Profile");
    click(w.cmdSaveSetupUp);
    EXPECT_EQ(lines(w.lstSaveSetupToList),
              (QStringList{"Profile", "Total With Fuel Surcharge", "Dest ZIP Code", "Origin ZIP Code"}));
    typePath(w, target);
    click(w.cmdSaveSetupOK);
    EXPECT_EQ(w.guageSaveSetup->value(), w.guageSaveSetup->maximum());
    EXPECT_EQ(w.guageSaveSetup->maximum(), 4 + 3);
  });
  EXPECT_TRUE(ui.messages().isEmpty());

  QStringList stored = sectionLines(folder.read("KOLT.INI"), "Save Shipments");
  stored.sort();
  QStringList expected{"Field 01=Origin ZIP Code,04",
                       "Field 05=Dest ZIP Code,03",
                       "Field 10=Profile,01",
                       "Field 62=Accessorial Charge,0",
                       "Field 66=Total With Fuel Surcharge,02",
                       "Save Shipments Delimiter=\"",
                       "Save Shipments In=" + target,
                       "Save Shipments Separator=,",
                       "Saving Shipments=YES"};
  expected.sort();
  EXPECT_EQ(stored, expected);
  EXPECT_TRUE(QFile::exists(target));  // the check created it

  // Saving is on: the Save button is there and Save All can be chosen.
  EXPECT_TRUE(RatingFormControls().cmdRatingSave->isVisibleTo(&form()));
  EXPECT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isEnabled());
  putShipmentField(1, "10001");
  putShipmentField(5, "30303");
  putShipmentField(10, "Harbor Supply Co");
  putShipmentField(62, ".");
  putShipmentField(65, "40.96");
  putShipmentField(66, "262.36");
  int16_t flag = 0;
  EXPECT_TRUE(SaveShipmentLine(flag));
  EXPECT_EQ(folder.read("ships.shp"), "\"Harbor Supply Co\",262.36,\"30303\",\"10001\"\r\n");

  // Reopened, the window shows the stored order; OK without a change leaves the file as it is.
  const QByteArray before = folder.read("KOLT.INI");
  openSetup([&](frmSaveSetup& w) {
    EXPECT_EQ(w.txtSaveSetupFile->text(), target);
    EXPECT_EQ(lines(w.lstSaveSetupToList),
              (QStringList{"Profile", "Total With Fuel Surcharge", "Dest ZIP Code", "Origin ZIP Code"}));
    EXPECT_EQ(lines(w.lstSaveSetupFromList), QStringList{"Special Service Charge"});
    click(w.cmdSaveSetupOK);
  });
  EXPECT_EQ(folder.read("KOLT.INI"), before);
}

TEST_F(SaveSetupTest, RefusalsKeepTheWindowOpenAndStoreNothing) {
  folder.writeIni(kSmallIni);
  loadActive();
  const QByteArray before = folder.read("KOLT.INI");
  int result = -1;
  ui.answerNextModal([&](QDialog& dialog) {
    auto& w = dynamic_cast<frmSaveSetup&>(dialog);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    ui.clear();

    // Enter in the path box does not press OK.
    typePath(w, "");
    type(w.txtSaveSetupFile, "*.shp");
    enter(w.txtSaveSetupFile);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(w.isVisible());

    ui.answerNext(MsgResult::OK);
    click(w.cmdSaveSetupOK);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Invalid path or file name: *.shp"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.guageSaveSetup->isVisible());

    click(w.cmdSaveSetupRemoveAll);
    EXPECT_FALSE(w.cmdSaveSetupRemove->isEnabled());
    EXPECT_FALSE(w.cmdSaveSetupRemoveAll->isEnabled());
    EXPECT_EQ(w.lstSaveSetupFromList->count(), 5);
    typePath(w, folder.filePath("ships.shp"));
    ui.clear();
    ui.answerNext(MsgResult::OK);
    click(w.cmdSaveSetupOK);
    EXPECT_EQ(ui.messageTexts(), QStringList{"You must specify the fields to save"});
    EXPECT_EQ(ui.messages().value(0).title, "Error");
    EXPECT_EQ(QApplication::focusWidget(), w.cmdSaveSetupAddAll);
    EXPECT_TRUE(w.isVisible());

    // Moving the last offered line disables Add and Add All; Cancel stores nothing.
    click(w.cmdSaveSetupAddAll);
    EXPECT_FALSE(w.cmdSaveSetupAdd->isEnabled());
    EXPECT_FALSE(w.cmdSaveSetupAddAll->isEnabled());
    click(w.cmdSaveSetupCancel);
    result = w.result();
    w.hide();
    return result;
  });
  RatingFormControls().mnuRatingFileSaveIn->trigger();
  EXPECT_EQ(result, int(QDialog::Rejected));
  EXPECT_EQ(folder.read("KOLT.INI"), before);
  EXPECT_TRUE(RatingFormControls().cmdRatingSave->isHidden());
}

TEST_F(SaveSetupTest, BrowseFillsThePathAndCancelKeepsIt) {
  folder.writeIni(kSmallIni + "Save Shipments In=old.shp\r\n");
  loadActive();
  openSetup([&](frmSaveSetup& w) {
    EXPECT_EQ(w.txtSaveSetupFile->text(), "old.shp");
    ui.answerNextModal([&](QDialog& dialog) {
      auto& box = dynamic_cast<QFileDialog&>(dialog);
      EXPECT_EQ(box.windowTitle(), "Save Shipments In");
      EXPECT_EQ(box.acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(box.nameFilters(), (QStringList{"*.shp", "*.*"}));
      EXPECT_EQ(box.defaultSuffix(), "shp");
      EXPECT_TRUE(box.testOption(QFileDialog::DontConfirmOverwrite));
      box.selectFile(folder.filePath("picked"));
      static_cast<QDialog&>(box).accept();  // the file box's own checks run
      return box.result();
    });
    click(w.cmdSaveSetupBrowse);
    EXPECT_EQ(w.txtSaveSetupFile->text(), folder.filePath("picked.shp"));

    ui.answerNextModal([](QDialog& dialog) {
      dialog.reject();
      return int(QDialog::Rejected);
    });
    click(w.cmdSaveSetupBrowse);
    EXPECT_EQ(w.txtSaveSetupFile->text(), folder.filePath("picked.shp"));
    click(w.cmdSaveSetupCancel);
  });
  EXPECT_EQ(platform::readSetting("Save Shipments", "Save Shipments In", ""), "old.shp");
}

// Fields that older versions marked unused are not offered, whatever their number.
TEST_F(SaveSetupTest, UnusedFieldsAreNotListed) {
  folder.writeIni(kSmallIni + "Field 07=NOTUSED,0\r\nField 20=NOTUSED\r\nField 67=NOTUSEDX,0\r\n"
                              "Field 68=NONE,0\r\nField 30=Article 5 Rate,0\r\n");
  loadActive();
  openSetup([&](frmSaveSetup& w) {
    EXPECT_EQ(lines(w.lstSaveSetupFromList), (QStringList{"Dest ZIP Code", "Article 5 Rate", "Special Service Charge"}));
    click(w.cmdSaveSetupCancel);
  });
}

TEST_F(SaveSetupTest, HelpShowsTheSaveSetupPage) {
  folder.writeIni(QByteArray(kSmallIni).replace("Help Desk On Startup=NO\r\n", "Help Desk On Startup=NO\r\nHelp File=Rating.chm\r\n"));
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate5jsj.htm", "<html><head><title>Saving Shipments</title></head><body>Setup</body></html>");
  loadActive();
  openSetup([&](frmSaveSetup& w) {
    click(w.cmdSaveSetupHelp);
    click(w.cmdSaveSetupCancel);
  });
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_EQ(helpViewer()->windowTitle(), "Saving Shipments");
}

// The demo installation looks terminals and service times up from its files, so those fields
// are not offered; every other field of the demo's layout is, in field order.
TEST_F(SaveSetupTest, DemoOffersItsFields) {
  useDemoFolder();
  loadActive();
  QStringList expected;
  for (int field = 1; field <= kSavedFieldCount; ++field) {
    if (field == 3 || field == 4 || field == 7 || field == 8 || field == 9) continue;
    QString name = parseSavedFieldLayout(platform::readSetting("Save Shipments", savedFieldKey(field), "")).name;
    ASSERT_FALSE(name.isEmpty()) << field;
    expected << name;
  }
  openSetup([&](frmSaveSetup& w) {
    EXPECT_EQ(lines(w.lstSaveSetupFromList), expected);
    EXPECT_EQ(w.lstSaveSetupToList->count(), 0);
    EXPECT_EQ(w.txtSaveSetupFile->text(), "*.shp");
    click(w.cmdSaveSetupCancel);
  });
  EXPECT_EQ(expected.size(), 64);
  EXPECT_EQ(expected.removeDuplicates(), 0);
  EXPECT_EQ(expected[0], "Origin ZIP Code");
  EXPECT_TRUE(expected.contains("Article 10 Charge"));
  EXPECT_TRUE(expected.contains("Delivery Surcharge"));
}

}  // namespace

// The saved-shipment line: the layout from the settings, the delimiters and separators, the
// formatted fields and the shipment total, the target path checks and the failure boxes, and the
// Save button and Save All of the rating window appending to the file.
#include "platform/files.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cerrno>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using platform::MsgResult;

// The layout section: the target file and "Field NN=name,position" for each pair given.
QByteArray layoutSection(const QList<QPair<int, QByteArray>>& fields, const QByteArray& extra = {}) {
  QByteArray ini = "[Save Shipments]\r\nSaving Shipments=YES\r\nSave Shipments In=saved.shp\r\n" + extra;
  for (const auto& [field, value] : fields) {
    ini += savedFieldKey(field).toLatin1() + "=" + value + "\r\n";
  }
  return ini;
}

QList<QPair<int, QByteArray>> atPositions(const QList<int>& fields) {
  QList<QPair<int, QByteArray>> layout;
  for (int i = 0; i < fields.size(); ++i) {
    layout.append({fields[i], "F" + QByteArray::number(fields[i]) + "," + QByteArray::number(i + 1).rightJustified(2, '0')});
  }
  return layout;
}

void putSlots(const QList<QPair<int, QString>>& texts) {
  for (const auto& [slot, text] : texts) putShipmentField(int16_t(slot), text);
}

// 10001 -> 30303, 1500 lb class 70 under Harbor Supply Co: 62.5 % off 590.40 leaves 221.40,
// 18.5 % fuel adds 40.96, and 262.36 at 1.37 is 359.43 in the other currency.
void putHarborSlots() {
  putSlots({{1, "10001"}, {5, "30303"}, {10, "Harbor Supply Co"}, {11, "1500"}, {12, "70  "}, {13, "39.36"},
            {14, "590.4"}, {53, "A"}, {60, "62.5"}, {61, "369"}, {62, "."}, {63, "221.4"}, {64, "18.5"},
            {65, "40.96"}, {66, "262.36"}, {67, "359.43"}, {68, "1.37"}, {69, "0"}});
}
const QList<int> kHarborLayout{1, 5, 10, 11, 12, 13, 14, 53, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69};

class SaveShipmentLineTest : public RatingWindowTest {
protected:
  bool save() {
    int16_t flag = 0;
    return SaveShipmentLine(flag);
  }
  void expectInvalidPathBox(int index, const QString& path) {
    ASSERT_GT(ui.messages().size(), index);
    const platform::MessageRequest& box = ui.messages()[index];
    EXPECT_EQ(box.text, "Invalid path or file name: " + path);
    EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
    EXPECT_EQ(box.title, platform::applicationTitle());
  }
};

TEST_F(SaveShipmentLineTest, GoldenLinesByDelimiterAndSeparator) {
  const QByteArray values[] = {"10001", "30303", "Harbor Supply Co", "1500", "70  ", "39.36", "590.4", "A", "62.5",
                               "369", ".", "262.36", "18.5", "40.96", "262.36", "359.43", "1.37", "0.00"};
  auto joined = [&](const QByteArray& quote, const QByteArray& separator) {
    QByteArrayList parts;
    for (int i = 0; i < 18; ++i) {
      const bool text = i <= 2 || i == 4 || i == 7;
      parts.append(text ? quote + values[i] + quote : values[i]);
    }
    return parts.join(separator) + "\r\n";
  };
  const QByteArray quoted =
      "\"10001\",\"30303\",\"Harbor Supply Co\",1500,\"70  \",39.36,590.4,\"A\",62.5,369,.,262.36,18.5,40.96,262.36,"
      "359.43,1.37,0.00\r\n";
  ASSERT_EQ(joined("\"", ","), quoted);
  struct Case {
    QByteArray settings;
    QByteArray line;
  };
  const Case cases[] = {
      {"", quoted},
      // A lone double quote in the file is the delimiter itself, not an empty quoted value.
      {"Save Shipments Delimiter=\"\r\nSave Shipments Separator=,\r\n", quoted},
      {"Save Shipments Delimiter=(none)\r\nSave Shipments Separator=(tab)\r\n", joined("", "\t")},
      {"Save Shipments Delimiter='\r\nSave Shipments Separator=(space)\r\n",
       "'10001' '30303' 'Harbor Supply Co' 1500 '70  ' 39.36 590.4 'A' 62.5 369 . 262.36 18.5 40.96 262.36 359.43 "
       "1.37 0.00\r\n"},
      {"Save Shipments Delimiter=(none)\r\nSave Shipments Separator=(none)\r\n", joined("", "")},
      {"Save Shipments Separator=;|\r\n", joined("\"", ";|")},
  };
  putHarborSlots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.toStdString());
    QFile::remove(folder.filePath("saved.shp"));
    folder.writeIni(layoutSection(atPositions(kHarborLayout), c.settings));
    EXPECT_TRUE(save());
    EXPECT_EQ(folder.read("saved.shp"), c.line);
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SaveShipmentLineTest, LinesAreAppendedAsWindows1252Text) {
  folder.writeIni(layoutSection(atPositions({10, 1})));
  folder.write("saved.shp", "earlier line\r\n");
  putSlots({{10, QString::fromUtf8("Caf\u00e9 \u20ac Supply")}, {1, "10001"}});
  EXPECT_TRUE(save());
  putShipmentField(1, "10002");
  EXPECT_TRUE(save());
  EXPECT_EQ(folder.read("saved.shp"),
            "earlier line\r\n\"Caf\xe9 \x80 Supply\",\"10001\"\r\n\"Caf\xe9 \x80 Supply\",\"10002\"\r\n");
}

// Field 63 carries the shipment total; fields 67 and 69 are numbers with two decimals (69 holds
// cents). Base: charge 191.10, with fuel 214.99, special services 25, fuel 23.89, delivery 15.00.
TEST_F(SaveShipmentLineTest, ShipmentTotalAndFormattedFields) {
  struct Case {
    const char* name;
    QList<QPair<int, QString>> changes;
    QByteArray line;
  };
  const Case cases[] = {
      {"fuel and special services", {}, "254.99"},  // 214.99 + 25 + 15
      {"fuel only", {{62, "0.00"}}, "229.99"},      // 214.99 + 15
      {"fuel only, no delivery surcharge", {{62, "0.00"}, {69, "0"}, {66, "214.9"}}, "214.9"},
      {"special services only", {{65, "0"}}, "231.10"},  // 191.10 + 25 + 15
      {"neither", {{65, "0"}, {62, "."}, {63, "546"}, {69, "1500"}}, "546"},
      {"other currency rounded", {{65, "0"}, {62, "."}, {63, "1"}, {67, "328.785"}}, "1,328.79,15.00"},
      {"formatted fields empty", {{65, "0"}, {62, "."}, {63, "1"}, {67, ""}, {69, ""}}, "1,0.00,0.00"},
  };
  folder.writeIni(layoutSection(atPositions({63, 67, 69})));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(folder.filePath("saved.shp"));
    putSlots({{63, "191.1"}, {66, "214.99"}, {62, "25"}, {65, "23.89"}, {69, "1500"}, {67, "2"}});
    putSlots(c.changes);
    EXPECT_TRUE(save());
    QByteArray line = folder.read("saved.shp");
    ASSERT_TRUE(line.endsWith("\r\n"));
    line.chop(2);
    // Only the cases that look at 67 and 69 compare the whole line.
    EXPECT_EQ(c.line.contains(',') ? line : line.split(',').first(), c.line);
  }
}

// Field 01 against Profile (10) at 2 and Dest ZIP (05) at 3: where, if at all, it lands.
TEST_F(SaveShipmentLineTest, LayoutValues) {
  struct Case {
    QByteArray value;
    QByteArray line;
  };
  const Case cases[] = {
      {"NOTUSED", "\"P\",\"30303\""},
      {"Name", "\"P\",\"30303\""},
      {"Name,", "\"P\",\"30303\""},
      {"Name,0", "\"P\",\"30303\""},
      {"Name,-1", "\"P\",\"30303\""},
      {"City, State,04", "\"P\",\"30303\""},  // the text after the first comma is no number
      {"Name, 3", "\"P\",\"10001\",\"30303\""},   // ties keep field order
      {"Name,2.5", "\"10001\",\"P\",\"30303\""},  // halves round to even
      {"Name,3.5", "\"P\",\"30303\",\"10001\""},
  };
  putSlots({{1, "10001"}, {5, "30303"}, {10, "P"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    QFile::remove(folder.filePath("saved.shp"));
    folder.writeIni(layoutSection({{1, c.value}, {10, "Profile,02"}, {5, "Dest,03"}}));
    EXPECT_TRUE(save());
    EXPECT_EQ(folder.read("saved.shp"), c.line + "\r\n");
  }

  QFile::remove(folder.filePath("saved.shp"));
  putSlots({{1, "75201"}, {5, "74103"}, {67, ""}});
  folder.writeIni(layoutSection({{67, "Other,2"}, {5, "Dest,01"}, {1, "Origin,01"}}));
  EXPECT_TRUE(save());
  EXPECT_EQ(folder.read("saved.shp"), "\"75201\",\"74103\",0.00\r\n");

  // No field above 0: nothing is written and the save answers false, without a box.
  QFile::remove(folder.filePath("saved.shp"));
  folder.writeIni(layoutSection({{1, "Origin,0"}, {5, "Dest"}}));
  EXPECT_FALSE(save());
  EXPECT_FALSE(folder.exists("saved.shp"));
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SaveShipmentLineTest, RefusedAndFailingTargets) {
  ui.setAutoAcknowledge(true);
  const QString refused[] = {"*.shp", "NONE", "ship?.shp", "a<b.shp", "a>b.shp", "a|b.shp", "a\"b.shp", ""};
  for (const QString& path : refused) {
    SCOPED_TRACE(path.toStdString());
    ui.clear();
    EXPECT_FALSE(CanAppendToFile(path));
    expectInvalidPathBox(0, path);
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});

  // A missing folder and a folder in place of the file fail when opened.
  QDir(folder.path()).mkdir("ASUBDIR");
  for (const QString& path : {QString("missing/saved.shp"), QString("ASUBDIR")}) {
    ui.clear();
    EXPECT_FALSE(CanAppendToFile(path));
    expectInvalidPathBox(0, path);
  }

  // Windows spelling is accepted and found whatever the case; the check creates the file empty.
  ui.clear();
  EXPECT_TRUE(CanAppendToFile("C:\\asubdir\\Saved.shp"));
  EXPECT_TRUE(QFile::exists(folder.filePath("ASUBDIR/Saved.shp")));
  EXPECT_EQ(folder.read("ASUBDIR/Saved.shp"), "");
  EXPECT_TRUE(ui.messages().isEmpty());

  // Any other failure of the system is an invalid name too.
  setShipmentFileAppenderForTests([](const QString&, const QByteArray&) { return EACCES; });
  EXPECT_FALSE(CanAppendToFile("denied.shp"));
  expectInvalidPathBox(0, "denied.shp");
}

// No medium in the drive: OK tries the same append again, as often as asked; Cancel gives up.
TEST_F(SaveShipmentLineTest, MissingMediumAsksUntilCancelled) {
  QList<QByteArray> attempts;
  int failuresLeft = 2;
  setShipmentFileAppenderForTests([&](const QString& path, const QByteArray& bytes) {
    EXPECT_EQ(path, "A:\\saved.shp");
    attempts.append(bytes);
    return failuresLeft-- > 0 ? ENOMEDIUM : 0;
  });
  folder.writeIni(layoutSection(atPositions({1}), "").replace("saved.shp", "A:\\saved.shp"));
  putShipmentField(1, "10001");
  ui.answerNext(MsgResult::OK);
  ui.answerNext(MsgResult::OK);
  EXPECT_TRUE(save());
  EXPECT_EQ(attempts, QList<QByteArray>(3, "\"10001\"\r\n"));
  ASSERT_EQ(ui.messages().size(), 2);
  EXPECT_EQ(ui.messages()[0].text, "Put a floppy disk in the drive and close the drive door.");
  EXPECT_EQ(ui.messages()[0].buttons, platform::MsgButtons::OKCancel);
  EXPECT_EQ(ui.messages()[0].title, platform::applicationTitle());

  ui.clear();
  attempts.clear();
  failuresLeft = 5;
  ui.answerNext(MsgResult::OK);
  ui.answerNext(MsgResult::Cancel);
  EXPECT_FALSE(CanAppendToFile("A:\\saved.shp"));
  EXPECT_EQ(attempts, QList<QByteArray>(2, QByteArray()));
  EXPECT_EQ(ui.messages().size(), 2);
}

// Through the rating window on the demo tariff: 300 lb class 100 from 10001 to 10451 is 156.00.
class RatingWindowSaveTest : public SaveShipmentLineTest {
protected:
  void computeLane(const QString& dest) {
    enterShipment("10001", dest, "300", "100");
    RatingFormControls().cmdRatingCompute->click();
    ASSERT_TRUE(RatingForm().showsRatedCharge());
  }
};

TEST_F(RatingWindowSaveTest, SaveButtonAppendsOneLineAndCreatesTheFile) {
  loadOnDemoTariff(layoutSection(atPositions({1, 5, 63, 53})));
  computeLane("10451");
  ASSERT_TRUE(RatingFormControls().cmdRatingSave->isEnabled());
  EXPECT_FALSE(folder.exists("saved.shp"));

  QString captionWhileSaving;
  setShipmentFileAppenderForTests([&](const QString& path, const QByteArray& bytes) {
    captionWhileSaving = RatingFormControls().lblRatingSave->text();
    return platform::appendToFile(path, bytes) ? 0 : EIO;
  });
  RatingFormControls().cmdRatingSave->click();
  EXPECT_EQ(captionWhileSaving, "Saving...");
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Saved");
  EXPECT_EQ(folder.read("saved.shp"), "\"10001\",\"10451\",156,\"A\"\r\n");
  EXPECT_TRUE(ui.messages().isEmpty());
}

// Save All saves each Compute with that rating's special services and delivery surcharge:
// hazardous materials add 17.50, and 30305 carries a 12.50 delivery surcharge.
TEST_F(RatingWindowSaveTest, SaveAllAppendsEachRating) {
  loadOnDemoTariff(layoutSection(atPositions({5, 62, 69}), "Save All Shipments=YES\r\n"));
  ASSERT_TRUE(RatingFormControls().mnuRatingOptionsSaveAll->isChecked());
  computeLane("10451");
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Saved");
  RatingFormControls().chkHazMat->setChecked(true);
  form().chkHazMat_Click();
  computeLane("30305");
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Saved");
  EXPECT_EQ(folder.read("saved.shp"), "\"10451\",.,0.00\r\n\"30305\",17.5,12.50\r\n");
}

TEST_F(RatingWindowSaveTest, FailedSavesSayNotSaved) {
  ui.setAutoAcknowledge(true);
  const QByteArray layout = layoutSection(atPositions({1}));

  // A folder that does not exist.
  loadOnDemoTariff(QByteArray(layout).replace("Save Shipments In=saved.shp", "Save Shipments In=gone/saved.shp"));
  computeLane("10451");
  RatingFormControls().cmdRatingSave->click();
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Not Saved");
  expectInvalidPathBox(0, "gone/saved.shp");
  EXPECT_FALSE(QFile::exists(folder.filePath("gone")));

  // No medium, and the user cancels.
  ui.clear();
  setShipmentFileAppenderForTests([](const QString&, const QByteArray&) { return ENOMEDIUM; });
  form().chkHazMat_Click();
  computeLane("10451");
  ui.answerNext(MsgResult::Cancel);
  RatingFormControls().cmdRatingSave->click();
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Not Saved");
  EXPECT_EQ(ui.messageTexts(), QStringList{"Put a floppy disk in the drive and close the drive door."});

  // A layout without a saved field.
  ui.clear();
  setShipmentFileAppenderForTests({});
  platform::writeSetting("Save Shipments", "Field 01", "F1,0");
  form().chkHazMat_Click();
  computeLane("10451");
  RatingFormControls().cmdRatingSave->click();
  EXPECT_EQ(RatingFormControls().lblRatingSave->text(), "Not Saved");
  EXPECT_TRUE(ui.messages().isEmpty());
}

}  // namespace

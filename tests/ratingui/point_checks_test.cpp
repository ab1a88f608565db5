// The point code checks: the allowed kinds from the settings, the form of each kind, and the
// origin and destination boxes of the rating window refusing and accepting typed codes.
#include "tests/ratingui/input_fixture.h"
#include "platform/program_state.h"

namespace {

// The refusal with the forms the setting allows.
QString invalidWith(const QString& forms) {
  return "          Invalid ZIP Code          \n\nType " + forms +
         ": the forms [Rating] \"Valid Zip Code Types\" in KOLT.INI allows.";
}
const QString kUs5 = "a 5-digit US ZIP Code (10001)";
const QString kInvalid = invalidWith(kUs5);
// The demo folder allows USA5 and CAN6.
const QString kInvalidInDemo = invalidWith(kUs5 + " or a 6-character Canadian postal code (K1A 0B1)");
const QString kNotServed = QString(10, ' ') + "ZIP Code Not Served" + QString(8, ' ');

class PointChecksTest : public RatingInputTest {};

TEST_F(PointChecksTest, AllowedKindsComeFromTheSettingOnceAndEachKindHasItsForm) {
  struct Case {
    const char* setting;  // nullptr: no key
    const char* flags;
    const char* zip;
    const char* kind;
    bool valid;
    const char* after;  // the caller's variable afterwards
  };
  const Case cases[] = {
      {nullptr, "NYNN", "01001", "2", true, "01001"},
      {nullptr, "NYNN", "01001", "1", false, "01001"},
      {nullptr, "NYNN", "00501", "2", false, "00501"},
      {nullptr, "NYNN", "99501", "2", false, "99501"},
      {nullptr, "NYNN", "99401", "2", true, "99401"},
      {nullptr, "NYNN", "1234", "2", false, "1234"},
      {nullptr, "NYNN", "12a45", "2", false, "12a45"},
      {nullptr, "NYNN", "", "2", false, ""},
      {"USA5, CAN6", "NYNN", "K1A0B1", "4", false, "K1A0B1"},
      {"USA5,CAN6", "NYNY", "a1a 1a1", "4", true, "a1a1a1"},
      {"USA5,CAN6", "NYNY", "A1A-1A1", "4", true, "A1A1A1"},
      {"USA5,CAN6", "NYNY", "A1A1A", "4", false, "A1A1A"},
      {"USA5,CAN6", "NYNY", "11A1A1", "4", false, "11A1A1"},
      {"USA5,CAN6", "NYNY", "", "4", false, ""},
      {"USA3,CAN3", "YNYN", "123", "1", true, "123"},
      {"USA3,CAN3", "YNYN", "12345", "1", true, "12345"},
      {"USA3,CAN3", "YNYN", "009", "1", false, "009"},
      {"USA3,CAN3", "YNYN", "12345", "2", false, "12345"},
      {"USA3,CAN3", "YNYN", "k7l", "3", true, "k7l"},
      {"USA3,CAN3", "YNYN", "K71", "3", false, "K71"},
      {"USA3,CAN3", "YNYN", "K7L", "5", false, "K7L"},
      {"usa5,CAN9", "NNNN", "12345", "2", false, "12345"},
  };
  for (const Case& c : cases) {
    folder.writeIni(c.setting ? QByteArray("[Rating]\nValid Zip Code Types=") + c.setting + "\n" : "[Rating]\n");
    platform::resetProgramState();
    EXPECT_EQ(GetValidZipTypes(), c.flags) << (c.setting ? c.setting : "(none)");
    QString zip = c.zip;
    EXPECT_EQ(IsValidZipFormat(zip, c.kind), c.valid) << c.zip << " kind " << c.kind;
    EXPECT_EQ(zip, c.after) << c.zip;
  }
  // Kept for the run: a changed setting is not seen.
  folder.writeIni("[Rating]\nValid Zip Code Types=USA3\n");
  EXPECT_EQ(GetValidZipTypes(), "NNNN");
}

TEST_F(PointChecksTest, TheOriginBoxRefusesOrTakesTheTypedCodeForEachSetting) {
  useDemoFolder();
  struct Case {
    const char* setting;
    const char* typed;
    QString message;  // empty: accepted
    const char* boxAfter;
    const char* slot1;
  };
  const Case cases[] = {
      {"USA5", "10001", "", "10001", "10001"},
      {"USA5", " 30303 ", "", "30303", "30303"},
      {"USA5", "100", kInvalid, "100", ""},
      {"USA5", "99999", kInvalid, "99999", ""},
      {"USA5", "12345", kNotServed, "12345", ""},
      {"USA5", "k1a 0b1", kInvalid, "K1A 0B1", ""},
      {"USA3,USA5", "100", kNotServed, "100", ""},
      {"USA5,CAN6", "k1a 0b1", kNotServed, "K1A 0B1", ""},
      {"USA5,CAN6", "K1A0", kInvalidInDemo, "K1A0", ""},
      {"CAN3", "10001", invalidWith("a 3-character Canadian postal code prefix (K1A)"), "10001", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " / " + c.typed);
    resetRatingProgramState();
    useDemoFolder();
    setting("Rating", "Valid Zip Code Types", c.setting);
    setting("Rating", "Zip Not Found Message", "ZIP Code Not Served");  // the program's own wording
    loadActive();
    ui.clear();
    typeInto(RatingFormControls().txtRatingFormOriginZip, c.typed);
    enter(RatingFormControls().txtRatingFormOriginZip);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(ui.messages().isEmpty());
      EXPECT_EQ(focused(), RatingFormControls().txtRatingFormDestZip);
    } else {
      ASSERT_EQ(ui.messages().size(), 1);
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_EQ(ui.messages()[0].title, "Error");
      EXPECT_EQ(focused(), RatingFormControls().txtRatingFormOriginZip);
      EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->selectionStart(), 0);
      EXPECT_FALSE(RatingFormControls().txtRatingFormOriginZip->selectedText().isEmpty());
    }
    EXPECT_EQ(RatingFormControls().txtRatingFormOriginZip->text(), c.boxAfter);
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginZip), c.slot1);
  }
}

TEST_F(PointChecksTest, EmptyBoxesAndTheNotServedTextOfTheSettings) {
  useDemoFolder();
  setting("Rating", "Zip Not Found Message", "Not in our network");
  loadActive();
  EXPECT_FALSE(ValidateOriginZip(RatingForm()));
  EXPECT_TRUE(ValidateDestZip(RatingForm()));
  EXPECT_TRUE(ui.messages().isEmpty());

  typeInto(RatingFormControls().txtRatingFormDestZip, "12345");
  EXPECT_FALSE(ValidateDestZip(RatingForm()));
  EXPECT_EQ(ui.messageTexts(), QStringList{"          Not in our network        "});
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DestZip), "");
}

TEST_F(PointChecksTest, TheRateBaseOfThePairShowsWhileTheDisplayIsOn) {
  useDemoFolder();
  setting("Main Menu", "RB Display", "YES");
  loadActive();
  RatingFormControls().txtRatingFormOriginZip->setText("10001");
  RatingFormControls().txtRatingFormDestZip->setText("30303");
  EXPECT_TRUE(IsZipServed(RatingForm(), "30303"));
  EXPECT_EQ(RatingFormControls().Label3->text(), "RB Number 2500");
  EXPECT_FALSE(IsZipServed(RatingForm(), "12345"));
}

}  // namespace

namespace {

// A Canadian code typed with its blank is checked compacted, but the refused box is selected
// whole, so that the code typed next replaces all of it.
TEST_F(PointChecksTest, ARefusedCanadianCodeIsSelectedWholeForTypingOver) {
  useDemoFolder();
  setting("Rating", "Valid Zip Code Types", "USA5,CAN6");
  setting("Rating", "Zip Not Found Message", "ZIP Code Not Served");
  loadActive();
  struct Case {
    QLineEdit* box;
    const char* typed;
    QString message;
  };
  const Case cases[] = {
      {RatingFormControls().txtRatingFormOriginZip, "k1a 0b1", kNotServed},
      {RatingFormControls().txtRatingFormOriginZip, "k1a 0bb", kInvalidInDemo},
      {RatingFormControls().txtRatingFormDestZip, "k1a 0b1", kNotServed},
      {RatingFormControls().txtRatingFormDestZip, "k1a 0bb", kInvalidInDemo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString() + " / " + c.typed);
    ui.clear();
    typeInto(c.box, c.typed);
    enter(c.box);
    ASSERT_EQ(ui.messageTexts(), QStringList{c.message});
    EXPECT_EQ(focused(), c.box);
    EXPECT_EQ(c.box->selectedText(), QString(c.typed).toUpper());
    type(c.box, "30303");
    EXPECT_EQ(c.box->text(), "30303");
  }
}

}  // namespace

namespace {

// A ZIP point file that is missing or cut short before a point's record is named after the
// not-served text, so that a damaged installation is not taken for points the tariff does not
// serve; a point the whole file does not serve names no file.
TEST_F(PointChecksTest, AMissingOrCutZipPointFileIsNamedAfterTheNotServedText) {
  const QString damaged = kNotServed + "\nKST001ZB.261 is missing or damaged.";
  struct Case {
    qsizetype keep;  // bytes of the ZIP point file kept; -1 removes it
    const char* typed;
    QString message;
  };
  const Case cases[] = {
      {-1, "10001", damaged},
      {30303 * 14 - 1, "30303", damaged},  // the record's last byte is gone
      {30303 * 14 - 1, "10001", damaged},  // a part record: no point is looked up
      {30302 * 14, "30303", damaged},      // cut before the point's record
      {30302 * 14, "10001", {}},           // a record before a cut between records is whole
      {0, "10001", damaged},
      {-2, "12345", kNotServed},  // the whole file: 12345 is simply not served
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keep) + " " + c.typed);
    resetRatingProgramState();
    useDemoFolder();
    setting("Rating", "Zip Not Found Message", "ZIP Code Not Served");
    if (c.keep == -1) QFile::remove(folder.filePath("KST001ZB.261"));
    else if (c.keep >= 0) folder.write("KST001ZB.261", folder.read("KST001ZB.261").left(c.keep));
    loadActive();
    ui.clear();
    typeInto(RatingFormControls().txtRatingFormOriginZip, c.typed);
    enter(RatingFormControls().txtRatingFormOriginZip);
    EXPECT_EQ(ui.messageTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
  }
}

}  // namespace

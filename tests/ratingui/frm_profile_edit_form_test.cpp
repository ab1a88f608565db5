// The profile editor opened from the rating window over the demo profiles and typed into as a
// user does: the discount boxes and what they store, the class exceptions and default point,
// New / Save As / Delete with their name checks, the load dialog, the lanes saved with the
// profile, Exit or the close box giving the rating window its profile back, and its help.
#include "tests/ratingui/input_fixture.h"
#include "tests/ratingui/modal_windows.h"

#include "common/help_viewer.h"
#include "engine/shipment_fields.h"
#include "platform/file_ops.h"
#include "platform/gui/twips.h"
#include "profiles/lane_files.h"
#include "ratingui/frm_lane_discounts.h"
#include "ratingui/frm_load_profile.h"
#include "ratingui/frm_profile_edit_form.h"
#include "tests/support/recording_printer.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBrowser>

namespace {

const QString kInvalidClass = "          Invalid Class               \n\n"
                              "Type one of the classes 500, 400, 300, 250, 200, 175, 150, 125, 110, 100, 92.5, "
                              "85, 77.5, 70, 65, 60, 55, 50.";

const QByteArray kHarbor = "Harbor Supply Co";
const QByteArray kPrairie = "Prairie Feed & Grain";

class ProfileEditorTest : public RatingInputTest {
protected:
  void SetUp() override {
    RatingInputTest::SetUp();
    useDemoFolder();
  }

  // The rating window loaded with a profile chosen in its list.
  void loadWith(const QString& profile) {
    loadActive();
    RatingFormControls().cboRatingProfile->setCurrentText(profile);
    form().cboRatingProfile_Click();
  }
  // Tools > Profile Editor; act drives the editor.
  void openEditor(std::function<void(frmProfileEditForm&)> act) {
    onNextModal<frmProfileEditForm>(ui, std::move(act));
    RatingFormControls().mnuRatingProfile->trigger();
  }
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static ProfileRecord stored(const QByteArray& name) {
    ProfileRecord current = currentProfile();
    ProfileRecord record = newProfileRecord(name);
    ProfileHandler(kProfileLoad, record);
    ProfileHandler(kProfileSetCurrent, current);
    return record;
  }
};

// Help shows the editor's page; a help document without that page opens at its contents.
TEST_F(ProfileEditorTest, HelpShowsTheEditorsPageOrTheDocumentsContents) {
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", "<html><head><title>Shipment Rating</title></head><body>Rating</body></html>");
  loadWith(kHarbor);
  for (const bool withPage : {false, true}) {
    SCOPED_TRACE(withPage ? "page" : "no page");
    if (withPage)
      folder.write("Rating/html/rate7x9v.htm", "<html><head><title>Profile Editor</title></head><body>Editor</body></html>");
    openEditor([&](frmProfileEditForm& w) {
      click(w.cmdProfileHelp);
      ASSERT_NE(helpViewer(), nullptr);
      EXPECT_EQ(helpViewer()->windowTitle(), withPage ? "Profile Editor" : "Rating Contents");
      closeHelpViewer();
      click(w.cmdProfileEditCancel);
    });
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProfileEditorTest, DiscountBoxesStoreByTheirCaptionsWhateverTheDisplayMode) {
  setting("Rating", "Discount Display", "2");
  loadWith(kHarbor);
  openEditor([&](frmProfileEditForm& w) {
    EXPECT_EQ(w.windowTitle(), "Profile Editor:Harbor Supply Co");
    EXPECT_EQ(w.txtMCDiscount->text(), "20.00");
    EXPECT_EQ(w.txtLTLDiscount->text(), "62.50");
    EXPECT_EQ(w.txtTLDiscount->text(), "40.00");
    EXPECT_EQ(w.txtAMC->text(), "85.00");
    focus(w.txtMCDiscount);
    for (int i = 0; i < 4; ++i) tab(focused());
    EXPECT_EQ(focused(), w.optProfileSubtractFromLineHaul);
    const std::array<int32_t, 11> harbor{0, 2000, 6250, 6250, 6250, 6250, 6250, 6250, 4000, 4000, 4000};
    EXPECT_EQ(currentProfile().SingleLine, harbor);
    EXPECT_EQ(currentProfile().JointLine, harbor);
    EXPECT_EQ(currentProfile().SingleLineAMC, 8500);

    typeInto(w.txtLTLDiscount, "55");
    tab(w.txtLTLDiscount);
    EXPECT_EQ(w.txtLTLDiscount->text(), "55.00");
    const std::array<int32_t, 11> typed{0, 2000, 5500, 5500, 5500, 5500, 5500, 5500, 4000, 4000, 4000};
    EXPECT_EQ(currentProfile().SingleLine, typed);
    EXPECT_EQ(currentProfile().JointLine, typed);

    struct Case {
      QString typed, box;
      int32_t cents;
      QString refusal;
    };
    const Case cases[] = {
        {"150", "01.50", 150, ""},       {"150.00", "150.00", 15000, ""}, {"9999", "99.99", 9999, ""},
        {"99", "99.00", 9900, ""},       {"99999", "999.99", 99999, ""},
        {"100000", "100000", 99999, "          Invalid AMC               "},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed.toStdString());
      ui.clear();
      typeInto(w.txtAMC, c.typed);
      tab(w.txtAMC);
      EXPECT_EQ(w.txtAMC->text(), c.box);
      EXPECT_EQ(currentProfile().SingleLineAMC, c.cents);
      EXPECT_EQ(currentProfile().JointLineAMC, c.cents);
      if (!c.refusal.isEmpty()) {
        EXPECT_EQ(ui.messageTexts(), QStringList{c.refusal});
        EXPECT_EQ(focused(), w.txtAMC);
      }
    }
    typeInto(w.txtAMC, "99");
    tab(w.txtAMC);
    // Letters never reach a discount box.
    typeInto(w.txtMCDiscount, "1x2");
    EXPECT_EQ(w.txtMCDiscount->text(), "12");
    ui.answerNext(platform::MsgResult::No);
    click(w.cmdProfileEditCancel);
  });
  EXPECT_EQ(ui.messages().last().text, "Save edited profile?");
  EXPECT_EQ(stored(kHarbor).SingleLine[2], 6250);
}

TEST_F(ProfileEditorTest, TabbingThroughWithoutTypingIsNoEdit) {
  setting("Rating", "Discount Display", "2");
  loadWith(kHarbor);
  openEditor([&](frmProfileEditForm& w) {
    focus(w.txtMCDiscount);
    for (int i = 0; i < 4; ++i) tab(focused());
    click(w.cmdProfileEditCancel);  // asks nothing
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(ui.messages().isEmpty());
}

// An AMC box shows dollars with a point and reads them back as dollars, at any size: tabbing
// through the rating window's or the editor's box keeps the stored amount (even one above what may
// be typed), and a typed amount with a point is those dollars. Without a point, 100 and more is
// cents.
TEST_F(ProfileEditorTest, AnAmcKeepsItsDollarsWhenTabbedThroughOrTyped) {
  const QByteArray kLoneStar = "Lone Star Fixtures";
  loadWith(kLoneStar);
  struct Case {
    const char* text;
    int32_t stored;        // the profile's amount, tabbed through
    const char* shown;     // as the boxes show it
    const char* typedBox;  // what the box shows after text is typed; nullptr: refused
    int32_t typedCents;
  };
  const Case cases[] = {
      {"150", 15000, "150.00", "01.50", 150},
      {"150.00", 15000, "150.00", "150.00", 15000},
      {"9999", 999900, "9999.00", "99.99", 9999},
      {"15000.00", 1500000, "15000.00", "15000.00", 1500000},
      {"99999.99", 9999999, "99999.99", nullptr, 0},
  };
  const QString refusal = "          Invalid AMC               ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui.clear();
    ProfileRecord record = newProfileRecord(kLoneStar);
    ASSERT_GT(ReadProfileRecord(record.Name, record), 0);
    record.SingleLineAMC = record.JointLineAMC = c.stored;
    ASSERT_GT(WriteProfileRecord(record), 0);
    const QString shown = c.shown;

    // The rating window, the profile reloaded from the file: tabbed through, then typed.
    form().cmdReload_Click();
    QLineEdit* box = RatingFormControls().txtRatingAMC;
    EXPECT_EQ(box->text(), shown);
    focus(box);
    tab(box);
    EXPECT_EQ(box->text(), shown);
    EXPECT_EQ(currentProfile().SingleLineAMC, c.stored);
    typeInto(box, c.text);
    tab(box);
    EXPECT_EQ(box->text(), c.typedBox ? QString(c.typedBox) : QString(c.text));
    EXPECT_EQ(currentProfile().SingleLineAMC, c.typedBox ? c.typedCents : c.stored);
    EXPECT_EQ(currentProfile().JointLineAMC, c.typedBox ? c.typedCents : c.stored);
    EXPECT_EQ(ui.messageTexts(), c.typedBox ? QStringList() : QStringList{refusal});
    if (!c.typedBox) {
      EXPECT_EQ(focused(), box);
      box->setText(shown);  // as the user puts it back
      focus(RatingFormControls().txtRatingFormOriginZip);
    }

    // The editor, on the stored profile: tabbed through, then typed.
    ui.clear();
    openEditor([&](frmProfileEditForm& w) {
      EXPECT_EQ(w.txtAMC->text(), shown);
      focus(w.txtAMC);
      tab(w.txtAMC);
      EXPECT_EQ(w.txtAMC->text(), shown);
      EXPECT_EQ(currentProfile().SingleLineAMC, c.stored);
      typeInto(w.txtAMC, c.text);
      tab(w.txtAMC);
      EXPECT_EQ(w.txtAMC->text(), c.typedBox ? QString(c.typedBox) : QString(c.text));
      EXPECT_EQ(currentProfile().SingleLineAMC, c.typedBox ? c.typedCents : c.stored);
      EXPECT_EQ(currentProfile().JointLineAMC, c.typedBox ? c.typedCents : c.stored);
      EXPECT_EQ(ui.messageTexts(), c.typedBox ? QStringList() : QStringList{refusal});
    });
  }
}

TEST_F(ProfileEditorTest, ExitAndCloseBoxGiveTheRatingWindowItsProfileBack) {
  loadActive();
  typeInto(RatingFormControls().txtRatingFormOriginZip, "10001");
  enter(RatingFormControls().txtRatingFormOriginZip);
  typeInto(RatingFormControls().txtRatingFormDestZip, "30303");
  enter(RatingFormControls().txtRatingFormDestZip);
  ASSERT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Harbor Supply Co");
  EXPECT_EQ(RatingFormControls().txtRatingLTLDiscount->text(), "68.00");
  EXPECT_EQ(RatingFormControls().txtRatingAMC->text(), "80.00");
  ASSERT_EQ(currentProfile().SingleLine[2], 6800);

  openEditor([&](frmProfileEditForm& w) {
    EXPECT_EQ(w.txtLTLDiscount->text(), "62.50");  // the stored profile is edited
    click(w.cmdProfileEditCancel);
  });
  EXPECT_EQ(currentProfile().SingleLine[2], 6800);  // the lane's discounts are in use again
  EXPECT_FALSE(RatingFormControls().cmdReload->isEnabled());

  // Another profile loaded, then the close box: the rating window's profile is in use again.
  openEditor([&](frmProfileEditForm& w) {
    onNextModal<frmLoadProfile>(ui, [&](frmLoadProfile& d) {
      EXPECT_EQ(d.ListForDisplay->item(0)->text(), "-Default-");
      typeInto(d.txtProfileName, "  harbor supply co ");
      click(d.cmdOK);
      EXPECT_EQ(ui.messageTexts().value(0),
                "    Profile \"harbor supply co\" does not exist: choose one from the list    ");
      EXPECT_EQ(focused(), d.txtProfileName);
      typeInto(d.txtProfileName, "  Prairie Feed & Grain ");
      click(d.cmdOK);
    });
    click(w.cmdProfileOpen);
    EXPECT_EQ(w.windowTitle(), "Profile Editor:Prairie Feed & Grain");
    EXPECT_EQ(currentProfile().Name, profileKey(kPrairie));
    w.close();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(currentProfile().Name, profileKey(kHarbor));
  EXPECT_EQ(currentProfile().SingleLine[2], 6800);
}

TEST_F(ProfileEditorTest, ANameChosenInTheListWithTheKeyboardOpens) {
  loadActive();
  openEditor([&](frmProfileEditForm& w) {
    // Down to a name: the name box takes it as a click would; Enter opens the name chosen.
    onNextModal<frmLoadProfile>(ui, [&](frmLoadProfile& d) {
      ASSERT_EQ(focused(), d.ListForDisplay);
      // The first Down chooses the first name, which the list made current but did not mark.
      QTest::keyClick(d.ListForDisplay, Qt::Key_Down);
      ASSERT_NE(d.ListForDisplay->currentItem(), nullptr);
      EXPECT_EQ(d.ListForDisplay->currentRow(), 0);
      EXPECT_TRUE(d.ListForDisplay->currentItem()->isSelected());
      QTest::keyClick(d.ListForDisplay, Qt::Key_Down);
      EXPECT_EQ(d.ListForDisplay->currentRow(), 1);
      EXPECT_EQ(d.txtProfileName->text(), d.ListForDisplay->currentItem()->text());
      EXPECT_EQ(focused(), d.ListForDisplay);  // the user may go on moving
      // A typed letter, then Home, move it too.
      QTest::keyClick(d.ListForDisplay, Qt::Key_End);
      EXPECT_EQ(d.txtProfileName->text(), d.ListForDisplay->item(d.ListForDisplay->count() - 1)->text());
      QTest::keyClick(d.ListForDisplay, Qt::Key_Home);
      EXPECT_EQ(d.txtProfileName->text(), "-Default-");
      QTest::keyClicks(d.ListForDisplay, "P");
      EXPECT_EQ(d.txtProfileName->text(), "Prairie Feed & Grain");
      QTest::keyClick(d.ListForDisplay, Qt::Key_Return);
      EXPECT_FALSE(d.isVisible());
    });
    click(w.cmdProfileOpen);
    EXPECT_TRUE(ui.messageTexts().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Profile Editor:Prairie Feed & Grain");
    EXPECT_EQ(currentProfile().Name, profileKey(kPrairie));
    click(w.cmdProfileEditCancel);
  });
}

TEST_F(ProfileEditorTest, NewSaveAsAndDeleteCheckTheNames) {
  loadWith(kHarbor);
  openEditor([&](frmProfileEditForm& w) {
    // New keeps the working lanes: the new profile starts with them.
    ui.answerNextInput("  NEWCO ");
    click(w.cmdProfileNew);
    EXPECT_EQ(ui.inputs().value(0).title, "New Profile");
    EXPECT_EQ(ui.inputs().value(0).prompt, "Enter the name of the new profile:");
    ASSERT_TRUE(ui.inputs().value(0).position.has_value());
    EXPECT_EQ(*ui.inputs().value(0).position,
              w.frameGeometry().topLeft() + QPoint(platform::twipsToPixels(600), platform::twipsToPixels(700)));
    EXPECT_EQ(w.windowTitle(), "Profile Editor:NEWCO");
    EXPECT_EQ(folder.read("NEWCO.lan"), folder.read("TEMPLANE.DAT"));
    EXPECT_EQ(folder.read("NEWCO.lan").size(), 480);
    EXPECT_EQ(w.txtMCDiscount->text(), "");
    EXPECT_EQ(w.txtProfileEditDescription->toPlainText(), "");
    onNextModal<frmLaneDiscounts>(ui, [&](frmLaneDiscounts& l) {
      EXPECT_EQ(l.List1->count(), 3);
      click(l.cmdExit);
    });
    click(w.cmdLane);

    struct Case {
      QString name;
      QString message;
    };
    const Case refused[] = {
        {"harbor supply co", "Error - Profile already exists"},
        {"A/B", "Error - A profile name cannot be empty or hold any of / \\ : * ? \" < > |"},
        {"   ", "Error - A profile name cannot be empty or hold any of / \\ : * ? \" < > |"},
        {"Caf\u00e9 \u20ac", ""},  // Windows-1252 holds both
        {"Snow \u2603", "Error - A profile name cannot be empty or hold any of / \\ : * ? \" < > |"},
    };
    for (const Case& c : refused) {
      SCOPED_TRACE(c.name.toStdString());
      ui.clear();
      ui.answerNextInput(c.name);
      click(w.cmdProfileNew);
      EXPECT_EQ(ui.messageTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("harbor supply co.lan")));

    // Save As onto a stored name asks, and the caption names the profile now shown.
    ui.clear();
    ui.answerNextInput("Prairie Feed & Grain");
    ui.answerNext(platform::MsgResult::Yes);
    click(w.cmdProfileSaveAs);
    EXPECT_EQ(ui.messages().value(0).text, "Overwrite existing profile: Prairie Feed & Grain          ?");
    EXPECT_EQ(ui.messages().value(0).buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(w.windowTitle(), "Profile Editor:Prairie Feed & Grain");
    EXPECT_EQ(stored(kPrairie).SingleLine[1], 0);  // NEWCO's empty discounts
    EXPECT_EQ(folder.read("Prairie Feed & Grain.lan"), folder.read("TEMPLANE.DAT"));

    // Deleting the profile shown shows "-Default-".
    ui.clear();
    ui.answerNextInput("Prairie Feed & Grain");
    click(w.cmdProfileDelete);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Profile 'Prairie Feed & Grain' successfully deleted."});
    EXPECT_EQ(w.windowTitle(), "Profile Editor:-Default-");
    EXPECT_FALSE(QFile::exists(folder.filePath("Prairie Feed & Grain.lan")));
    click(w.cmdProfileEditCancel);
  });
}

// The demo's profile control file names profiles by their place in the list. New, Save As and
// Delete in the editor move those places; the file follows, so that Dallas to Chicago is still
// rated for Prairie Feed & Grain, to the cent, and the saved shipment names it.
TEST_F(ProfileEditorTest, TheProfileControlFileFollowsNewSaveAsAndDelete) {
  loadActive();
  const auto rateDallasToChicago = [&] {
    typePair("75201", "60601");
    typeInto(RatingFormControls().txtRatingFormWeight[0], "1000");
    enter(focused());
    typeInto(RatingFormControls().txtRatingClass[0], "85");
    enter(focused());
    enter(focused());
    EXPECT_EQ(RatingFormControls().cboRatingProfile->currentText(), "Prairie Feed & Grain");
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::ProfileName).trimmed(), "Prairie Feed & Grain");
    return shipmentFieldText(ShipmentSlot::ChargeWithFuel);
  };
  const QString charge = rateDallasToChicago();
  ASSERT_FALSE(charge.isEmpty());
  EXPECT_EQ(folder.read("PROFCTL.TXT"), "10000109993000030999   1\r\n10000109996000060999   1\r\n"
                                        "75000759996000060999   3\r\n75000759990000099999   2\r\n");

  openEditor([&](frmProfileEditForm& w) {
    ui.answerNextInput("Newco Test Profile");
    click(w.cmdProfileNew);
    click(w.cmdProfileSave);
    EXPECT_EQ(folder.read("PROFCTL.TXT"), "10000109993000030999   1\r\n10000109996000060999   1\r\n"
                                          "75000759996000060999   4\r\n75000759990000099999   2\r\n");
    click(w.cmdProfileEditCancel);
  });
  EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageTexts().join("|").toStdString();
  EXPECT_EQ(rateDallasToChicago(), charge);

  openEditor([&](frmProfileEditForm& w) {
    ui.answerNextInput("Newco Copy");
    click(w.cmdProfileSaveAs);
    ui.answerNextInput("Harbor Supply Co");
    click(w.cmdProfileDelete);
    click(w.cmdProfileEditCancel);
  });
  // The Harbor Supply Co lines name "-Default-"; Prairie Feed & Grain and Lone Star Fixtures keep
  // their lines.
  EXPECT_EQ(folder.read("PROFCTL.TXT"), "10000109993000030999   0\r\n10000109996000060999   0\r\n"
                                        "75000759996000060999   4\r\n75000759990000099999   1\r\n");
  EXPECT_EQ(rateDallasToChicago(), charge);
}

TEST_F(ProfileEditorTest, ClassExceptionsAndTheDefaultPoint) {
  loadWith(kPrairie);
  openEditor([&](frmProfileEditForm& w) {
    EXPECT_EQ(w.txtException[5]->text(), "70");
    EXPECT_FALSE(w.lblFlag[5]->isHidden());
    EXPECT_EQ(w.txtException[7]->text(), "85");
    EXPECT_FALSE(w.lblFlag[7]->isHidden());
    EXPECT_TRUE(w.lblFlag[6]->isHidden());
    EXPECT_FALSE(w.optProfileSubtractFromLineHaul->isChecked());
    EXPECT_TRUE(w.optProfileDestinationZIP->isChecked());
    w.sstabProfileEditTabs->setCurrentIndex(1);

    typeInto(w.txtException[6], "77.5");
    tab(w.txtException[6]);
    EXPECT_FALSE(w.lblFlag[6]->isHidden());
    ProfileRecord p = currentProfile();
    QString exceptions;
    for (int k = 1; k <= 18; ++k) exceptions += QString("%1").arg(p.ClassException[k], 2, 10, QChar('0'));
    EXPECT_EQ(exceptions, "010203040506070809101213141415161718");

    for (const QString& bad : {QString("92"), QString("")}) {
      ui.clear();
      typeInto(w.txtException[6], bad);
      if (bad.isEmpty()) QTest::keyClick(w.txtException[6], Qt::Key_Backspace);
      tab(w.txtException[6]);
      EXPECT_EQ(ui.messageTexts(), QStringList{kInvalidClass});
      EXPECT_EQ(focused(), w.txtException[6]);
    }
    typeInto(w.txtException[6], "85");
    tab(w.txtException[6]);
    EXPECT_TRUE(w.lblFlag[6]->isHidden());
    EXPECT_EQ(currentProfile().ClassException[12], 12);

    w.sstabProfileEditTabs->setCurrentIndex(2);
    struct Case {
      QString typed, box, message, title;
    };
    const Case zips[] = {
        {"k7l 1a1", "K7L1A1", "          ZIP Code Not Served        ", "Error"},
        {"606", "606", "          Invalid ZIP Code          \n\nType a 5-digit US ZIP Code (10001) or a 6-character Canadian "
         "postal code (K1A 0B1): the forms [Rating] \"Valid Zip Code Types\" in KOLT.INI allows.", "Error"},
        {"10001", "10001", "", ""},
    };
    for (const Case& c : zips) {
      SCOPED_TRACE(c.typed.toStdString());
      ui.clear();
      typeInto(w.txtProfileZIPcode, c.typed);
      tab(w.txtProfileZIPcode);
      EXPECT_EQ(w.txtProfileZIPcode->text(), c.box);
      if (c.message.isEmpty()) {
        EXPECT_TRUE(ui.messages().isEmpty());
      } else {
        EXPECT_EQ(ui.messages().value(0).text, c.message);
        EXPECT_EQ(ui.messages().value(0).title, c.title);
        EXPECT_EQ(focused(), w.txtProfileZIPcode);
      }
    }
    EXPECT_EQ(currentProfile().DefaultZip, "10001 ");
    focus(w.txtProfileZIPcode);
    w.txtProfileZIPcode->selectAll();
    QTest::keyClick(w.txtProfileZIPcode, Qt::Key_Backspace);
    tab(w.txtProfileZIPcode);
    EXPECT_EQ(currentProfile().DefaultZip, "      ");

    // An unknown default class is refused; an emptied one stores blanks.
    ui.clear();
    typeInto(w.txtDefaultClass, "93");
    tab(w.txtDefaultClass);
    EXPECT_EQ(ui.messageTexts(), QStringList{kInvalidClass});
    typeInto(w.txtDefaultClass, "55");
    tab(w.txtDefaultClass);
    EXPECT_EQ(currentProfile().DefaultClass, "55  ");

    // Enter in the description neither adds a line nor moves on; the text is stored on leaving.
    // A long description stops at 255 characters; Tab moves on.
    QPlainTextEdit* description = w.txtProfileEditDescription;
    focus(description);
    description->selectAll();
    const QString words = QString("Dock 4 only, call ahead ").repeated(11);  // 264 characters
    type(description, words);
    EXPECT_EQ(description->toPlainText(), words.left(255));
    tab(description);
    EXPECT_EQ(focused(), w.cmdProfileNew);
    EXPECT_EQ(currentProfile().Description, words.left(255).toLatin1());
    focus(description);
    EXPECT_EQ(description->textCursor().selectedText(), words.left(255));
    type(description, "Inbound only");
    enter(description);
    EXPECT_EQ(focused(), description);
    EXPECT_EQ(description->toPlainText(), "Inbound only");
    click(w.optProfileOriginZIP);
    EXPECT_EQ(currentProfile().Description.trimmed(), "Inbound only");
    EXPECT_EQ(currentProfile().DefaultZipEnd, "O");

    click(w.cmdProfileSave);
    EXPECT_EQ(stored(kPrairie).DefaultClass, "55  ");
    click(w.cmdProfileEditCancel);
  });
}

TEST_F(ProfileEditorTest, LanesEditedInTheEditorAreSavedWithTheProfile) {
  loadWith(kHarbor);
  openEditor([&](frmProfileEditForm& w) {
    onNextModal<frmLaneDiscounts>(ui, [&](frmLaneDiscounts& l) {
      QTest::mouseClick(l.List1->viewport(), Qt::LeftButton, {}, l.List1->visualItemRect(l.List1->item(1)).center());
      ui.answerNext(platform::MsgResult::OK);
      click(l.cmdDelete);
      click(l.cmdExit);
    });
    click(w.cmdLane);
    EXPECT_NE(folder.read("Harbor Supply Co.lan"), folder.read("TEMPLANE.DAT"));
    ui.answerNext(platform::MsgResult::Yes);
    click(w.cmdProfileEditCancel);
  });
  EXPECT_EQ(ui.messages().last().text, "Save edited profile?");
  EXPECT_EQ(folder.read("Harbor Supply Co.lan"), folder.read("TEMPLANE.DAT"));
  EXPECT_EQ(folder.read("Harbor Supply Co.lan").size(), 320);
}

// A profile opened whose lanes cannot be read: the user is told, and the lanes of the profile shown
// before are not left as its working lanes, so that Save keeps its stored lanes as they are.
TEST_F(ProfileEditorTest, LanesThatCannotBeReadAreNeverReplacedByAnotherProfilesOnSave) {
  loadWith(kPrairie);
  const QByteArray harborLanes = folder.read("Harbor Supply Co.lan");
  openEditor([&](frmProfileEditForm& w) {
    folder.write("TEMPLANE.DAT", harborLanes.left(160));  // lanes being edited for Prairie Feed & Grain
    onNextModal<frmLoadProfile>(ui, [&](frmLoadProfile& d) {
      typeInto(d.txtProfileName, "Harbor Supply Co");
      platform::failFileOp(platform::FileOp::Read, 1, EIO, platform::FaultSpan::FromThenOn);
      click(d.cmdOK);
      platform::clearFileFaults();
    });
    click(w.cmdProfileOpen);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Cannot save TEMPLANE.DAT: Input/output error"});
    EXPECT_EQ(w.windowTitle(), "Profile Editor:Harbor Supply Co");
    EXPECT_FALSE(folder.exists("TEMPLANE.DAT"));
    click(w.cmdProfileSave);
    // Without working lanes the profile counts as edited; saved already, nothing more to save.
    ui.answerNext(platform::MsgResult::No);
    click(w.cmdProfileEditCancel);
  });
  EXPECT_EQ(folder.read("Harbor Supply Co.lan"), harborLanes);
}

// The boxes are as wide as the longest values they hold; the "Printing..." notice leaves the
// window's size as it is.
TEST_F(ProfileEditorTest, BoxesFitTheirValuesAndPrintingKeepsTheWindowsSize) {
  loadWith(kHarbor);
  RecordingPrinter printer;
  openEditor([&](frmProfileEditForm& w) {
    const struct {
      QLineEdit* box;
      const char* longest;
    } boxes[] = {{w.txtMCDiscount, "99.00"},    {w.txtLTLDiscount, "99.00"},     {w.txtTLDiscount, "99.00"},
                 {w.txtAMC, "9999.99"},         {w.txtException[11], "92.5"},    {w.txtDefaultClass, "77.5"},
                 {w.txtProfileZIPcode, "K7L 1A1"}};
    for (const auto& b : boxes) {
      const int text = b.box->fontMetrics().horizontalAdvance(QString::fromLatin1(b.longest));
      const int digit = b.box->fontMetrics().horizontalAdvance(QLatin1Char('0'));
      EXPECT_GE(b.box->width(), text + 8) << b.box->objectName().toStdString();
      EXPECT_LE(b.box->width(), text + 8 + 3 * digit) << b.box->objectName().toStdString();
    }
    const QSize size = w.size();
    click(w.cmdProfileFormPrint);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), size);
    EXPECT_TRUE(w.fraPrinting->isHidden());
    click(w.cmdProfileEditCancel);
  });
  EXPECT_FALSE(printer.printedLines().isEmpty());
}

TEST_F(ProfileEditorTest, PrintReportsTheEditsNotYetSaved) {
  loadWith(kHarbor);
  RecordingPrinter printer;
  openEditor([&](frmProfileEditForm& w) {
    typeInto(w.txtMCDiscount, "30");
    click(w.cmdProfileFormPrint);  // the typed box is committed first
    EXPECT_TRUE(w.fraPrinting->isHidden());
    ui.answerNext(platform::MsgResult::No);
    QTest::keyClick(w.txtMCDiscount, Qt::Key_Escape);  // Esc is Exit
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(printer.printedLines().contains("  MC     3000    3000 |  500   500    100    100"));
  EXPECT_EQ(ui.messages().last().text, "Save edited profile?");
  EXPECT_EQ(stored(kHarbor).SingleLine[1], 2000);
}

}  // namespace

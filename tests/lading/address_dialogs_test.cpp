// The address dialogs of the bill of lading window, opened by its buttons and used as a user
// does: Load, New and Details of both sides, Clean-up, the freight charges dialog with its own
// Load and Save, and the text a click into their boxes selects.
#include "lading/address_lists.h"
#include "lading/frm_cleanup.h"
#include "lading/frm_details.h"
#include "lading/frm_freight_charges.h"
#include "lading/frm_load.h"
#include "platform/file_ops.h"
#include "platform/save_failures.h"
#include "tests/lading/bol_window_fixture.h"

#include <QFile>
#include <cerrno>

namespace {

// Book text for folder.build, with colons placed where they can mislead a split of "name : city":
// one name begins with a colon and another has one inside. The records stand in the order ACME,
// :LEAD, A:B, while the dialogs list :LEAD, A:B, ACME, so a comparison with the list also checks
// its sorting.
const QByteArray kShippers =
    "@shippers SHIPPER.DAT\n"
    "record \"ACME\"\ncity = \"DALLAS\"\naddress = \"100 MAIN ST\"\nstate = \"TX\"\nzip = \"75201\"\n"
    "record \":LEAD\"\ncity = \"TULSA\"\n"
    "record \"A:B\"\ncity = \"C\"\n";
// Lakeshore comes first here but last in the sorted list, which is what the End key and Clean-up
// checks rely on.
const QByteArray kConsignees =
    "@consignees CONSIGNE.DAT\n"
    "record \"Lakeshore Hardware\"\ncity = \"LAKESHORE CITY\"\n"
    "record \"Bay Outfitters\"\ncity = \"BAY CITY\"\n";
// Third parties are listed by name alone, without a city part, so the colon in "Alpha: East" must
// stay part of the name.
const QByteArray kThirdParties =
    "@thirdparties THIRDPTY.DAT\n"
    "record \"North Billing\"\naddress = \"1 Bay St\"\ncity_state_zip = \"HARBOR CITY, TX 75001\"\nphone = \"555-0101\"\n"
    "record \"Alpha: East\"\naddress = \"2 Elm\"\n";

// Adds helpers for the list box that Load and Clean-up share. The tests register a handler with
// onNextDialog first and then click the button that opens the dialog; the handler has to close the
// dialog before the checks after the click can run.
class AddressDialogsTest : public BolWindowTest {
protected:
  // Where the entry of that text is drawn.
  static QPoint place(const AddressListBox* list, const QString& text) {
    // A missing entry is recorded as a failure but does not stop the helper, because the fatal
    // ASSERT macros need a function returning void.
    const int row = list->findText(text);
    EXPECT_GE(row, 0) << text.toStdString();
    // visualRect gives viewport coordinates, so a click at this point must be sent to
    // list->viewport() and not to the list itself.
    return list->visualRect(list->indexOf(row)).center();
  }
  // Clicks the entry of that text (selecting it alone).
  static void pick(AddressListBox* list, const QString& text) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place(list, text));
  }
  // Keeps the order of the rows, so comparing the result checks both the content and the sorting.
  static QStringList texts(const AddressListBox* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i) all << list->text(i);
    return all;
  }
};

// Each case types one text into the Load dialog. The expected key shows the rules: outer spaces
// are dropped, ":LEAD : TULSA" splits at the spaced colon and not at the first one, and both the
// spacing around the colon and the case of letters must match the list.
TEST_F(AddressDialogsTest, LoadTakesTheKeyOfTheListedEntryTyped) {
  const struct {
    const char* typed;
    const char* name;  // nullptr: not in the list
    const char* city;
  } cases[] = {
      {"ACME : DALLAS", "ACME", "DALLAS"},
      {"  :LEAD : TULSA ", ":LEAD", "TULSA"},
      {"A:B : C", "A:B", "C"},
      {"ACME: DALLAS", nullptr, nullptr},
      {"acme : dallas", nullptr, nullptr},
  };
  folder.build(kShippers + kConsignees);
  frmBOLTestAccess form = load();
  // Print needs a name on both sides. With a consignee already shown, loading a shipper is the
  // last thing missing.
  form.txtConsigneeName->setText("Lakeshore Hardware");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QString none;
    // Empties the current key left by the previous case. Without this the rejected texts would be
    // checked against "A:B" and "C" instead of two empty strings.
    CurrentShipperKey("PUT", none, none);
    form.txtShipperName->clear();
    // Starts from disabled, so that finding Print enabled later proves the load did it.
    form.cmdPrint->setEnabled(false);
    boxes.clear();
    // An answer is queued just for the cases that should raise the error box; the others must show
    // no message.
    if (!c.name) boxes.answerNext(platform::MsgResult::OK);
    onNextDialog<frmLoad>([&](frmLoad& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Load Shipper");
      EXPECT_EQ(texts(dialog.ListForDisplay), QStringList({":LEAD : TULSA", "A:B : C", "ACME : DALLAS"}));
      type(dialog.txtName, c.typed);
      click(dialog.cmdOK);
      if (!c.name) {
        // A rejected text leaves the dialog open with the focus back in the name box, so the
        // handler has to cancel it itself.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.txtName->hasFocus());
        click(dialog.cmdCancel);
      }
    });
    click(form.cmdShipperLoad);
    if (c.name) {
      EXPECT_TRUE(boxes.messages().isEmpty());
      EXPECT_EQ(shipperKey(), QStringList({c.name, c.city}));
      EXPECT_EQ(form.txtShipperName->text(), c.name);
      // A loaded shipper also unlocks the buttons that work on the current shipper's record: its
      // details and its article templates.
      for (QPushButton* b : {form.cmdShipperDetails, form.cmdShipperLoadArt, form.cmdShipperSaveArt, form.cmdPrint})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    } else {
      // Fatal on purpose: the next lines index the first message, which must exist.
      ASSERT_EQ(boxes.messages().size(), 1);
      EXPECT_EQ(boxes.messages()[0].text, "The name you requested is not in the list.  Please re-type.");
      EXPECT_EQ(boxes.messages()[0].title, "Error");
      EXPECT_EQ(shipperKey(), QStringList({"", ""}));
      EXPECT_FALSE(form.cmdPrint->isEnabled());
    }
  }
}

TEST_F(AddressDialogsTest, LoadByClickingAnEntryAndOkWithoutANameChangesNothing) {
  folder.build(kShippers + kConsignees);
  frmBOLTestAccess form = load();
  onNextDialog<frmLoad>([&](frmLoad& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Load Consignee");
    click(dialog.cmdOK);  // nothing typed: closes
    EXPECT_FALSE(dialog.isVisible());
  });
  click(form.cmdConsigneeLoad);
  EXPECT_EQ(consigneeKey(), QStringList({"", ""}));

  onNextDialog<frmLoad>([&](frmLoad& dialog) {
    // The point is kept because the same entry is clicked once and then double-clicked.
    const QPoint bay = place(dialog.ListForDisplay, "Bay Outfitters : BAY CITY");
    QTest::mouseClick(dialog.ListForDisplay->viewport(), Qt::LeftButton, {}, bay);
    // A single click copies the entry into the name box and moves the focus to OK, but the dialog
    // stays open.
    EXPECT_EQ(dialog.txtName->text(), "Bay Outfitters : BAY CITY");
    EXPECT_TRUE(dialog.cmdOK->hasFocus());
    // The double click alone must load and close; the handler never clicks OK.
    QTest::mouseDClick(dialog.ListForDisplay->viewport(), Qt::LeftButton, {}, bay);
  });
  click(form.cmdConsigneeLoad);
  EXPECT_EQ(consigneeKey(), QStringList({"Bay Outfitters", "BAY CITY"}));
  EXPECT_EQ(form.txtConsigneeName->text(), "Bay Outfitters");
  EXPECT_FALSE(form.cmdPrint->isEnabled());  // no shipper on the window
}

TEST_F(AddressDialogsTest, LoadTakesAnEntryChosenWithTheKeyboard) {
  folder.build(kShippers + kConsignees);
  frmBOLTestAccess form = load();
  // Down and End move the choice into the name box, the focus staying in the list; Enter loads.
  onNextDialog<frmLoad>([&](frmLoad& dialog) {
    // The keys must reach the list, so it gets the focus before they are sent.
    dialog.ListForDisplay->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.ListForDisplay, Qt::Key_Down);
    ASSERT_TRUE(dialog.ListForDisplay->currentIndex().isValid());
    // Compares with whichever row became current, so the test does not depend on where the first
    // Down lands.
    EXPECT_EQ(dialog.txtName->text(), dialog.ListForDisplay->text(dialog.ListForDisplay->currentIndex().row()));
    EXPECT_TRUE(dialog.ListForDisplay->hasFocus());
    QTest::keyClick(dialog.ListForDisplay, Qt::Key_End);
    // End reaches the last row in sorted order, which is Lakeshore although it is the first record
    // of the book.
    EXPECT_EQ(dialog.txtName->text(), "Lakeshore Hardware : LAKESHORE CITY");
    QTest::keyClick(dialog.ListForDisplay, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  });
  click(form.cmdConsigneeLoad);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_EQ(consigneeKey(), QStringList({"Lakeshore Hardware", "LAKESHORE CITY"}));
  EXPECT_EQ(form.txtConsigneeName->text(), "Lakeshore Hardware");

  // Down, then OK: the entry moved to is the one loaded.
  onNextDialog<frmLoad>([&](frmLoad& dialog) {
    dialog.ListForDisplay->setFocus(Qt::TabFocusReason);
    // Home reaches :LEAD, the first row in sorted order, while ACME is the first record of the
    // book.
    QTest::keyClick(dialog.ListForDisplay, Qt::Key_Home);
    EXPECT_EQ(dialog.txtName->text(), ":LEAD : TULSA");
    click(dialog.cmdOK);
  });
  click(form.cmdShipperLoad);
  EXPECT_EQ(shipperKey(), QStringList({":LEAD", "TULSA"}));
}

TEST_F(AddressDialogsTest, NewConsigneeNeedsANameAndEnablesPrintOnlyWithAShipperShown) {
  for (const bool shipperShown : {false, true}) {
    SCOPED_TRACE(shipperShown ? "shipper shown" : "no shipper");
    // Each round starts with bare settings and no consignee book, so the size check below sees one
    // record written in this round.
    folder.writeIni("[BOL]\r\n");
    QFile::remove(folder.filePath("CONSIGNE.DAT"));
    frmBOLTestAccess form = load();
    if (shipperShown) form.txtShipperName->setText("ACME");
    boxes.clear();
    boxes.answerNext(platform::MsgResult::OK);
    onNextDialog<frmDetails>([&](frmDetails& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Consignee Details");
      EXPECT_TRUE(dialog.txtName->text().isEmpty());
      // Spaces alone count as no name: the message comes up and the dialog stays open for another
      // try.
      type(dialog.txtName, "   ");
      click(dialog.cmdOK);
      EXPECT_TRUE(dialog.isVisible());
      // Enter moves from box to box.
      type(dialog.txtName, "Bay Outfitters");
      QTest::keyClick(dialog.txtName, Qt::Key_Return);
      EXPECT_TRUE(dialog.txtAddress->hasFocus());
      EXPECT_TRUE(dialog.isVisible());
      type(dialog.txtAddress, "5 Dock Rd");
      type(dialog.txtCity, "BAY CITY");
      type(dialog.txtState, "TX");
      click(dialog.cmdOK);
    });
    click(form.cmdConsigneeNew);
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_EQ(boxes.messages()[0].text, "You must enter a name, or Cancel");
    EXPECT_EQ(boxes.messages()[0].title, "Error");
    const QByteArray record = folder.read("CONSIGNE.DAT");
    // One consignee record takes 2800 bytes. The name starts at 0 and is padded with spaces, and
    // the address starts at 30.
    ASSERT_EQ(record.size(), 2800);
    EXPECT_EQ(record.mid(0, 15), "Bay Outfitters ");
    EXPECT_EQ(record.mid(30, 9), "5 Dock Rd");
    EXPECT_EQ(consigneeKey(), QStringList({"Bay Outfitters", "BAY CITY"}));
    EXPECT_EQ(form.txtConsigneeName->text(), "Bay Outfitters");
    // The new consignee is shown in both rounds, so Print depends on whether a shipper name is
    // there too.
    EXPECT_EQ(form.cmdPrint->isEnabled(), shipperShown);
    startAgain();
  }
}

TEST_F(AddressDialogsTest, DetailsEditTheCurrentShipperOrSayItIsMissing) {
  folder.build(kShippers);
  // Written before load(), since the window takes its current shipper from the saved settings.
  // Details can then open on ACME without a Load first.
  setting("Last Shipper Name", "ACME");
  setting("Last Shipper City", "DALLAS");
  frmBOLTestAccess form = load();
  onNextDialog<frmDetails>([&](frmDetails& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Shipper Details");
    EXPECT_EQ(dialog.txtAddress->text(), "100 MAIN ST");
    EXPECT_EQ(dialog.txtZip->text(), "75201");
    type(dialog.txtAddress, "200 ELM ST");
    click(dialog.cmdOK);
  });
  click(form.cmdShipperDetails);
  const QByteArray book = folder.read("SHIPPER.DAT");
  // Still three records: the edit replaced ACME's record in place and did not append a fourth.
  ASSERT_EQ(book.size(), 3 * 2800);
  // Eleven bytes are compared because the old "100 MAIN ST" has eleven characters and the new text
  // ten. The trailing space shows that the old final T is gone.
  EXPECT_EQ(book.mid(30, 11), "200 ELM ST ");
  // No consignee is on the window, so saving the shipper's details must not enable Print.
  EXPECT_FALSE(form.cmdPrint->isEnabled());

  // Cancel saves nothing.
  onNextDialog<frmDetails>([&](frmDetails& dialog) {
    type(dialog.txtAddress, "CHANGED");
    click(dialog.cmdCancel);
  });
  click(form.cmdShipperDetails);
  EXPECT_EQ(folder.read("SHIPPER.DAT"), book);

  // A current shipper the book no longer holds: a message instead of the dialog.
  QString name = "Gone", city = "AWAY";
  // Changes the current key without touching the book, which leaves it pointing at a record that
  // does not exist.
  CurrentShipperKey("PUT", name, city);
  boxes.answerNext(platform::MsgResult::OK);
  click(form.cmdShipperDetails);
  // The two dialogs are the edit and the cancelled one above; the third click adds none.
  EXPECT_EQ(boxes.modalCount(), 2);
  EXPECT_EQ(boxes.messageTexts(), QStringList({"Gone : AWAY is not in SHIPPER.DAT."}));
}

// A book that cannot be written or read: the user is told why, what was typed stays in the dialog
// for another try, and nothing of the book changes.
TEST_F(AddressDialogsTest, ASaveThatFailsIsToldAndKeepsWhatWasTyped) {
  folder.build(kShippers + kThirdParties);
  setting("Last Shipper Name", "ACME");
  setting("Last Shipper City", "DALLAS");
  frmBOLTestAccess form = load();
  const QByteArray shippers = folder.read("SHIPPER.DAT");
  const QByteArray thirdParties = folder.read("THIRDPTY.DAT");
  // Messages are answered as they come, and their texts are checked together, in order, at the end
  // of the test.
  boxes.setAutoAcknowledge(true);

  onNextDialog<frmDetails>([&](frmDetails& dialog) {
    type(dialog.txtAddress, "200 ELM ST");
    // Every write fails from the first one on, so a second attempt inside the same save cannot
    // hide the error.
    platform::failFileOp(platform::FileOp::Write, 1, ENOSPC, platform::FaultSpan::FromThenOn);
    click(dialog.cmdOK);
    // The fault covers just the click and is lifted before the checks and the retry, which need
    // working files.
    platform::clearFileFaults();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.txtAddress->text(), "200 ELM ST");
    EXPECT_EQ(folder.read("SHIPPER.DAT"), shippers);
    click(dialog.cmdOK);  // the disk has room again
  });
  click(form.cmdShipperDetails);
  EXPECT_EQ(folder.read("SHIPPER.DAT").mid(30, 10), "200 ELM ST");

  // The article templates of a book that cannot be read: one message, the reason.
  const QByteArray saved = folder.read("SHIPPER.DAT");
  platform::endUserAction();  // each click is an action of its own
  platform::failFileOp(platform::FileOp::Read, 1, EIO, platform::FaultSpan::FromThenOn);
  // Saving the templates has to read the book first. A read error therefore ends the save, is
  // reported as "Cannot save", and leaves the file as it was.
  click(form.cmdShipperSaveArt);
  platform::clearFileFaults();
  EXPECT_EQ(folder.read("SHIPPER.DAT"), saved);

  platform::endUserAction();
  onNextDialog<frmFreightCharges>([&](frmFreightCharges& dialog) {
    type(dialog.txtName, "South Billing");
    platform::failFileOp(platform::FileOp::Open, 1, EACCES, platform::FaultSpan::FromThenOn);
    click(dialog.cmdSave);
    platform::clearFileFaults();
    // After the failed save the dialog still holds the typed name, so Cancel is needed to leave
    // it.
    EXPECT_EQ(dialog.txtName->text(), "South Billing");
    click(dialog.cmdCancel);
  });
  click(form.optThird);
  EXPECT_EQ(folder.read("THIRDPTY.DAT"), thirdParties);

  // Details of a book that cannot be read: the reason, not the dialog.
  platform::failFileOp(platform::FileOp::Read, 1, EIO, platform::FaultSpan::FromThenOn);
  click(form.cmdShipperDetails);
  platform::clearFileFaults();

  // A list of a book that cannot be read says so and lists nothing.
  onNextDialog<frmLoad>([&](frmLoad& dialog) {
    // The read fault is set after this handler is registered and is still on while the dialog
    // fills its list, hence no entries.
    EXPECT_EQ(dialog.ListForDisplay->count(), 0);
    click(dialog.cmdCancel);
  });
  platform::failFileOp(platform::FileOp::Read, 1, EIO, platform::FaultSpan::FromThenOn);
  click(form.cmdShipperLoad);
  platform::clearFileFaults();

  // One message for each failure, in the order of the clicks: Details save, article save, freight
  // charges save, Details opening, Load list. The successful retry in the first Details adds none.
  EXPECT_EQ(boxes.messageTexts(), QStringList({"Cannot save SHIPPER.DAT: No space left on device",
                                               "Cannot save SHIPPER.DAT: Input/output error",
                                               "Cannot save THIRDPTY.DAT: Permission denied",
                                               "Cannot read SHIPPER.DAT: Input/output error",
                                               "Cannot read SHIPPER.DAT: Input/output error"}));
  EXPECT_EQ(boxes.modalCount(), 3);  // the first Details, the freight charges, the load: no second Details
}

TEST_F(AddressDialogsTest, CleanupRemovesFromTheBookItLists) {
  folder.build(kConsignees + kThirdParties);  // no SHIPPER.DAT
  frmBOLTestAccess form = load();
  QString name = "Lakeshore Hardware", city = "LAKESHORE CITY";
  // Makes the record about to be removed the current consignee, with both names shown and Print
  // enabled, so the checks at the end can see the window follow the removal.
  CurrentConsigneeKey("PUT", name, city);
  form.txtConsigneeName->setText(name);
  form.txtShipperName->setText("ACME");
  form.cmdPrint->setEnabled(true);
  // Same name and address as the North Billing record but no city or phone. The state is still
  // expected to be cleared once that record is removed.
  putThirdParty("North Billing", "1 Bay St", "", "");

  onNextDialog<frmCleanup>([&](frmCleanup& dialog) {
    // There is no shipper book, so its button is disabled. Remove is disabled too, as nothing is
    // listed or selected yet.
    EXPECT_FALSE(dialog.cmdLoadShipper->isEnabled());
    EXPECT_FALSE(dialog.cmdRemove->isEnabled());
    click(dialog.cmdLoadConsignee);
    EXPECT_EQ(dialog.windowTitle(), "Clean-up:Consignee");
    // The button of the book now listed is disabled while the other existing book stays available;
    // the two swap when the third parties are loaded.
    EXPECT_FALSE(dialog.cmdLoadConsignee->isEnabled());
    EXPECT_TRUE(dialog.cmdLoadThirdParty->isEnabled());
    EXPECT_EQ(texts(dialog.ListForDisplay), QStringList({"Bay Outfitters : BAY CITY", "Lakeshore Hardware : LAKESHORE CITY"}));
    pick(dialog.ListForDisplay, "Lakeshore Hardware : LAKESHORE CITY");
    EXPECT_TRUE(dialog.cmdRemove->isEnabled());
    click(dialog.cmdRemove);
    EXPECT_EQ(texts(dialog.ListForDisplay), QStringList({"Bay Outfitters : BAY CITY"}));
    // The removed entry takes the selection with it, so Remove must wait for a new choice.
    EXPECT_FALSE(dialog.cmdRemove->isEnabled());

    click(dialog.cmdLoadThirdParty);
    EXPECT_EQ(dialog.windowTitle(), "Clean-up:Third Party");
    EXPECT_TRUE(dialog.cmdLoadConsignee->isEnabled());
    EXPECT_EQ(texts(dialog.ListForDisplay), QStringList({"Alpha: East", "North Billing"}));
    pick(dialog.ListForDisplay, "North Billing");
    click(dialog.cmdRemove);
    click(dialog.cmdExit);
  });
  click(form.cmdCleanup);

  // Two records of 2800 bytes became one. Bay Outfitters was second and now starts at 0, so the
  // file closes the gap rather than leaving a blank record.
  EXPECT_EQ(folder.read("CONSIGNE.DAT").size(), 2800);
  EXPECT_EQ(folder.read("CONSIGNE.DAT").left(14), "Bay Outfitters");
  // Third party records are 120 bytes, so removing one of the two takes the file from 240 to 120.
  EXPECT_EQ(folder.read("THIRDPTY.DAT").size(), 120);
  EXPECT_EQ(folder.read("THIRDPTY.DAT").left(11), "Alpha: East");
  EXPECT_TRUE(form.txtConsigneeName->text().isEmpty());
  EXPECT_FALSE(form.cmdPrint->isEnabled());
  EXPECT_EQ(consigneeKey(), QStringList({"", ""}));
  EXPECT_EQ(thirdParty(), QStringList({"", "", "", ""}));
}

// Each box of the address dialogs selects its whole text when a click gives it the focus.
TEST_F(AddressDialogsTest, AClickIntoADialogsBoxSelectsItsText) {
  // The Load dialog opened further down reads this book; New and the freight charges start without
  // a record.
  folder.build(kShippers);
  frmBOLTestAccess form = load();
  // The dialog opens with the focus in its first box: it is sent to a button first.
  auto expectEachSelects = [](const QList<QLineEdit*>& fields, QPushButton* button) {
    button->setFocus(Qt::TabFocusReason);
    for (QLineEdit* box : fields) {
      SCOPED_TRACE(box->objectName().toStdString());
      // The box needs some text, or there would be nothing to select.
      box->setText("Harbor");
      EXPECT_TRUE(clickSelectsText(box));
    }
  };
  onNextDialog<frmDetails>([&](frmDetails& d) {
    expectEachSelects({d.txtName, d.txtAddress, d.txtCity, d.txtState, d.txtZip, d.txtPhone, d.txtSpecial}, d.cmdOK);
    // txtSpecial was the last box clicked, so its "Harbor" is still selected and one key replaces
    // it. An unselected text would have kept its letters beside the Q.
    QTest::keyClicks(d.txtSpecial, "Q");
    EXPECT_EQ(d.txtSpecial->text(), "Q");
    click(d.cmdCancel);
  });
  click(form.cmdShipperNew);
  onNextDialog<frmLoad>([&](frmLoad& d) {
    expectEachSelects({d.txtName}, d.cmdOK);
    click(d.cmdCancel);
  });
  click(form.cmdShipperLoad);
  onNextDialog<frmFreightCharges>([&](frmFreightCharges& d) {
    expectEachSelects({d.txtName, d.txtAddress, d.txtCityStateZip, d.txtPhone}, d.cmdOK);
    click(d.cmdCancel);
  });
  click(form.optThird);
}

TEST_F(AddressDialogsTest, FreightChargesLoadsAndSavesThirdParties) {
  frmBOLTestAccess form = load();  // no THIRDPTY.DAT yet
  // The dialog opens with these values in its fields. They also serve to show later that saving to
  // the book leaves the window's own third party alone.
  putThirdParty("Kept", "K1", "K2", "K3");
  boxes.answerNext(platform::MsgResult::OK);
  onNextDialog<frmFreightCharges>([&](frmFreightCharges& dialog) {
    EXPECT_FALSE(dialog.cmdLoad->isEnabled());
    EXPECT_EQ(dialog.txtCityStateZip->text(), "K2");
    type(dialog.txtName, "  ");
    click(dialog.cmdSave);
    EXPECT_TRUE(dialog.isVisible());
    // A refused name must not even create the file.
    EXPECT_FALSE(folder.exists("THIRDPTY.DAT"));

    type(dialog.txtName, "North Billing");
    type(dialog.txtAddress, "1 Bay St");
    // Clears the K2 and K3 that came from the window's state, which would otherwise be saved with
    // North Billing. They stay empty for Alpha: East as well.
    type(dialog.txtCityStateZip, "");
    type(dialog.txtPhone, "");
    click(dialog.cmdSave);
    // The first save creates the book, and Load becomes available without reopening the dialog.
    EXPECT_TRUE(dialog.cmdLoad->isEnabled());
    type(dialog.txtName, "Alpha: East");
    type(dialog.txtAddress, "2 Elm");
    click(dialog.cmdSave);
    // Saving a name the book holds replaces that entry.
    type(dialog.txtName, "North Billing");
    type(dialog.txtAddress, "9 New Rd");
    type(dialog.txtPhone, "555-0199");
    click(dialog.cmdSave);
    click(dialog.cmdCancel);
  });
  click(form.optThird);
  EXPECT_EQ(boxes.messageTexts(), QStringList({"You must enter a name"}));
  EXPECT_EQ(boxes.messages()[0].title, "Error");
  const QByteArray book = folder.read("THIRDPTY.DAT");
  // Three saves gave two records of 120 bytes, because the second North Billing replaced the
  // first.
  ASSERT_EQ(book.size(), 240);
  // Within a record the name fills bytes 0 to 29, the address starts at 30 and the phone at 100.
  // Alpha: East still starts at 120, so the replacement kept its place in the file.
  EXPECT_EQ(book.mid(0, 30), QByteArray("North Billing").leftJustified(30, ' '));
  EXPECT_EQ(book.mid(30, 8), "9 New Rd");
  EXPECT_EQ(book.mid(100, 8), "555-0199");
  EXPECT_EQ(book.mid(120, 11), "Alpha: East");
  // The saves changed the book, but Cancel left the window's third party as it was.
  EXPECT_EQ(thirdParty(), QStringList({"Kept", "K1", "K2", "K3"}));

  // Load fills only the fields: Cancel keeps the state, OK takes what is shown.
  for (const bool ok : {false, true}) {
    // Cancel goes first because it must leave the Kept values in place; after the OK round the
    // state is Alpha: East.
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    onNextDialog<frmFreightCharges>([&](frmFreightCharges& dialog) {
      // Registered inside the outer handler, since this Load dialog opens from the freight charges
      // dialog while that one is still open.
      onNextDialog<frmLoad>([&](frmLoad& load) {
        EXPECT_EQ(load.windowTitle(), "Load Third Party");
        type(load.txtName, "Alpha: East");
        click(load.cmdOK);
      });
      click(dialog.cmdLoad);
      EXPECT_EQ(dialog.txtName->text(), "Alpha: East");
      EXPECT_EQ(dialog.txtAddress->text(), "2 Elm");
      click(ok ? dialog.cmdOK : dialog.cmdCancel);
    });
    click(form.optThird);
    EXPECT_EQ(thirdParty(), ok ? QStringList({"Alpha: East", "2 Elm", "", ""}) : QStringList({"Kept", "K1", "K2", "K3"}));
  }
}

}  // namespace

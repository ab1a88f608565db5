// The print dialog: how it opens, the two kinds of print switching the quote's choices, the
// service box with and without direct points, Enter in the heading boxes, the preview window, the
// screen print, Setup and Help.
#include "output/frm_print_shipment.h"

#include "common/help_viewer.h"
#include "output/frm_print_preview.h"
#include "tests/output/print_dialog_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTextBrowser>

namespace {

using platform::MsgResult;

// Lists the frames as well as the controls, so the test catches a frame and a child that disagree.
// The service box is left out because it is hidden when there is no direct points file.
QList<QWidget*> quoteChoices(const frmPrintShipment& w) {
  return {w.fraPrintShipInclude, w.fraPrintShipPrintTo, w.fraPrintShipHeadings, w.cmdPrintShipPreview,
          w.chkPrintShipCarrier, w.chkPrintShipTariff,  w.optPrintShipPrinter,  w.optPrintShipFile,
          w.lblPrintShipLine1,   w.lblPrintShipLine2,   w.txtPrintShipLine1,    w.txtPrintShipLine2};
}

TEST_F(PrintDialogTest, OpensOnARateQuoteToThePrinterAndScreenPrintSwitchesTheQuoteOff) {
  loadWith({});
  // openPrint runs these checks while the dialog is up and returns the dialog's result afterwards,
  // so Cancel has to be clicked inside for Rejected to come back. If no dialog opened, the result
  // would stay -1.
  EXPECT_EQ(openPrint([](frmPrintShipment& w) {
              EXPECT_EQ(w.windowTitle(), "Print");
              EXPECT_TRUE(w.optPrintShipQuote->isChecked());
              EXPECT_TRUE(w.optPrintShipPrinter->isChecked());
              EXPECT_TRUE(w.chkPrintShipCarrier->isChecked());
              EXPECT_TRUE(w.chkPrintShipTariff->isChecked());
              EXPECT_FALSE(w.chkPrintShipService->isChecked());
              EXPECT_TRUE(w.txtPrintShipLine1->text().isEmpty());
              EXPECT_TRUE(w.fraPrinting->isHidden());
              // No direct points file: no service lines to offer.
              EXPECT_TRUE(w.chkPrintShipService->isHidden());

              // The quote option is already chosen on opening, so the screen option goes first;
              // only then does the click on the quote option prove that the choices come back on.
              click(w.optPrintShipScreen);
              for (QWidget* control : quoteChoices(w)) EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
              click(w.optPrintShipQuote);
              for (QWidget* control : quoteChoices(w)) EXPECT_TRUE(control->isEnabled());
              click(w.cmdPrintShipCancel);
            }),
            QDialog::Rejected);
  // After Cancel the dialog must be gone, not just hidden, and the rating window has its focus in
  // the origin ZIP box.
  EXPECT_EQ(frmPrintShipment::loaded(), nullptr);
  EXPECT_EQ(form().focusWidget(), RatingFormControls().txtRatingFormOriginZip);
}

// Help shows the print page; a help document without that page opens at its contents.
TEST_F(PrintDialogTest, HelpShowsThePrintPageOrTheDocumentsContents) {
  QDir(folder.path()).mkpath("Rating/html");
  folder.write("Rating/html/rate7cdj.htm", "<html><head><title>Shipment Rating</title></head><body>Rating</body></html>");
  loadWith("Help File=Rating.chm\r\n");
  // The pass without the page has to come first: once written, the page stays in the folder for
  // the rest of the test.
  for (const bool withPage : {false, true}) {
    SCOPED_TRACE(withPage ? "page" : "no page");
    if (withPage)
      folder.write("Rating/html/rate616c.htm", "<html><head><title>Printing a Shipment</title></head><body>Print</body></html>");
    openPrint([&](frmPrintShipment& w) {
      click(w.cmdPrintShipHelp);
      // A failed ASSERT leaves only this lambda; openPrint still hides the dialog and the loop
      // goes on.
      ASSERT_NE(helpViewer(), nullptr);
      // Without the print page the title is "Rating Contents", not the "Shipment Rating" of the
      // one page present.
      EXPECT_EQ(helpViewer()->windowTitle(), withPage ? "Printing a Shipment" : "Rating Contents");
      // Closed in each pass so that a viewer left from the first cannot satisfy the second.
      closeHelpViewer();
      click(w.cmdPrintShipCancel);
    });
  }
  EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(PrintDialogTest, WithDirectPointsTheServiceBoxIsOfferedAndPrinted) {
  folder.write("DIRECTPT.DAT", QByteArray(10, '\0'));
  loadWith("Direct Points File=DIRECTPT.DAT\r\n");
  RecordingPrinter printer;
  openPrint([](frmPrintShipment& w) {
    EXPECT_FALSE(w.chkPrintShipService->isHidden());
    EXPECT_TRUE(w.chkPrintShipService->isEnabled());
    // Clicks toggle: the service box starts unchecked and this turns it on, while uncheckHeading
    // turns off two boxes that start checked. Calling that helper twice would bring both lines
    // back.
    click(w.chkPrintShipService);
    uncheckHeading(w);
    click(w.cmdPrintShipOk);
  });
  // Positions count from 0, so this takes the sixth and seventh printed lines.
  EXPECT_EQ(printer.printedLines().mid(5, 2),
            golden({"| Service: Direct - LTL Only          Service: Direct - LTL Only   |",
                    "|Terminal: HBC                       Terminal:                     |"}));
}

TEST_F(PrintDialogTest, EnterMovesThroughTheHeadingBoxesToOkWhichItThenPresses) {
  loadWith({});
  RecordingPrinter printer;
  const int result = openPrint([&](frmPrintShipment& w) {
    w.txtPrintShipLine1->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(w.txtPrintShipLine1, "Rate quote");
    QTest::keyClick(w.txtPrintShipLine1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtPrintShipLine2);
    QTest::keyClick(w.txtPrintShipLine2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdPrintShipOk);
    // Moving on prints nothing.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(printer.log().isEmpty());
    QTest::keyClick(w.cmdPrintShipOk, Qt::Key_Return);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FALSE(printer.log().isEmpty());

  // Enter on a focused Cancel closes the dialog and prints nothing.
  RecordingPrinter second;
  // This needs a recorder of its own, since the first one's log already holds the earlier print.
  EXPECT_EQ(openPrint([](frmPrintShipment& w) {
              w.cmdPrintShipCancel->setFocus(Qt::TabFocusReason);
              QTest::keyClick(w.cmdPrintShipCancel, Qt::Key_Return);
            }),
            QDialog::Rejected);
  EXPECT_TRUE(second.log().isEmpty());
}

TEST_F(PrintDialogTest, PreviewShowsThePageAndLeavesTheDialogOpen) {
  loadWith({});
  RecordingPrinter printer;
  QStringList shown;
  openPrint([&](frmPrintShipment& w) {
    uncheckHeading(w);
    // Queued before the click on Preview, because that click does not return until the modal
    // preview has been answered.
    ui.answerNextModal([&shown](QDialog& dialog) {
      auto& preview = dynamic_cast<frmPrintPreview&>(dialog);
      EXPECT_EQ(preview.windowTitle(), "Print Preview");
      EXPECT_TRUE(preview.txtPrintPreview->isReadOnly());
      // 9.75 has an exact binary form, so comparing with == is sound.
      EXPECT_EQ(preview.txtPrintPreview->font().pointSizeF(), 9.75);
      shown = preview.txtPrintPreview->toPlainText().split('\n');
      click(preview.cmdPrintPreviewClose);
      return preview.result();
    });
    click(w.cmdPrintShipPreview);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.fraPrinting->isHidden());
    click(w.cmdPrintShipCancel);
  });
  // The list starts empty, so this also fails if the preview never opened.
  EXPECT_EQ(shown, harborPage());
  EXPECT_TRUE(printer.log().isEmpty());
}

TEST_F(PrintDialogTest, ScreenPrintPrintsTheRatingWindowsPicture) {
  loadWith({});
  RecordingPrinter printer;
  openPrint([](frmPrintShipment& w) {
    click(w.optPrintShipScreen);
    click(w.cmdPrintShipOk);
    // No Cancel is clicked here: the dialog must end as Accepted through the print run itself.
    EXPECT_TRUE(unloaded(w));
  });
  ASSERT_EQ(printer.pictures().size(), 1);
  // Only the size is compared, against a fresh grab of the rating window, not the pixels.
  EXPECT_EQ(printer.pictures()[0].size(), form().grab().size());
  // Asserted before the entries are read by index: the picture must be the second of three and
  // "end doc" the last.
  ASSERT_EQ(printer.log().size(), 3);
  EXPECT_TRUE(printer.log()[1].startsWith("picture ")) << printer.log()[1].toStdString();
  EXPECT_TRUE(printer.log()[1].contains(" at (0, 0)")) << printer.log()[1].toStdString();
  EXPECT_EQ(printer.log()[2], "end doc");
}

// The screen print has the quote's failure box: without it a printer that refuses the picture
// would print nothing without a word.
TEST_F(PrintDialogTest, AFailedScreenPrintAsksRetryOrCancel) {
  loadWith({});
  RecordingPrinter printer;
  printer.failOperation(1);
  // The answer must be waiting before OK is clicked, as the failure box comes up during that
  // click.
  ui.answerNext(MsgResult::Retry);
  openPrint([](frmPrintShipment& w) {
    click(w.optPrintShipScreen);
    click(w.cmdPrintShipOk);
  });
  ASSERT_EQ(ui.messages().size(), 1);
  EXPECT_EQ(ui.messages()[0].title, "Printer Error");
  // After one failure and one Retry there is exactly one picture, so the repeat neither loses the
  // page nor records it twice.
  EXPECT_EQ(printer.pictures().size(), 1);
  EXPECT_EQ(printer.log().last(), "end doc");
}

TEST_F(PrintDialogTest, SetupOpensThePrinterSetupBox) {
  loadWith({});
  QString title;
  openPrint([&](frmPrintShipment& w) {
    ui.answerNextModal([&title](QDialog& dialog) {
      // The pointer cast turns a box of another type into a failed check instead of an exception.
      EXPECT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
      title = dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    click(w.cmdPrintShipSetup);
    EXPECT_TRUE(w.isVisible());
    click(w.cmdPrintShipCancel);
  });
  EXPECT_EQ(title, "Print Setup");
}

}  // namespace

// The interaction seam: what a box asks reaches the installed handler whole, a box without a
// title shows the program's title, and a box a test did not answer fails that test.
#include "platform/interaction.h"

#include "tests/support/scripted_interaction.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class InteractionTest : public ::testing::Test {
protected:
};

}  // namespace

TEST_F(InteractionTest, BoxesWithoutATitleShowTheProgramsTitle) {
  setApplicationTitle("Shipment Rating : KESTREL LTL 500");
  ScriptedInteraction boxes;
  boxes.answerNext(MsgResult::No);
  boxes.answerNext(MsgResult::OK);
  boxes.answerNextInput("ACME");

  EXPECT_EQ(MsgBox("Replace the profile?", MsgButtons::YesNo, MsgIcon::Question, QString(), 2), MsgResult::No);
  EXPECT_EQ(MsgBox("Saved", MsgButtons::OK, MsgIcon::Information, "Save"), MsgResult::OK);
  EXPECT_EQ(InputBox("Profile name:"), "ACME");

  ASSERT_EQ(boxes.messages().size(), 2);
  const MessageRequest& asked = boxes.messages()[0];
  EXPECT_EQ(asked.text, "Replace the profile?");
  EXPECT_EQ(asked.title, "Shipment Rating : KESTREL LTL 500");
  EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
  EXPECT_EQ(asked.icon, MsgIcon::Question);
  EXPECT_EQ(asked.defaultButton, 2);
  EXPECT_EQ(boxes.messages()[1].title, "Save");
  ASSERT_EQ(boxes.inputs().size(), 1);
  EXPECT_EQ(boxes.inputs()[0].title, "Shipment Rating : KESTREL LTL 500");
}

TEST_F(InteractionTest, ModalDialogsAreAnsweredThroughTheSeam) {
  ScriptedInteraction boxes;
  QDialog dialog;
  dialog.setWindowTitle("Density Calculator");
  boxes.answerNextModal([](QDialog& shown) { return shown.windowTitle() == "Density Calculator" ? 1 : 0; });
  EXPECT_EQ(showModal(dialog), QDialog::Accepted);
  EXPECT_EQ(boxes.modalCount(), 1);
}

// A box nobody answers must fail the test at once rather than wait for a click that never comes.
TEST_F(InteractionTest, AnUnansweredBoxFailsTheTestInsteadOfHanging) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction boxes;
        EXPECT_EQ(MsgBox("File not found: PACKAGEMC.DAT", MsgButtons::OKCancel), MsgResult::Cancel);
      },
      "Unanswered message box: \"File not found: PACKAGEMC.DAT\"");
  EXPECT_NONFATAL_FAILURE(MsgBox("Outside any script"), "Unexpected message box: \"Outside any script\"");
  EXPECT_NONFATAL_FAILURE(InputBox("Name?"), "Unexpected input box");
  QDialog dialog;
  dialog.setWindowTitle("Print");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(showModal(dialog), QDialog::Rejected), "Unexpected modal dialog: Print");
}

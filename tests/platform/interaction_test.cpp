// The interaction seam: what a box asks reaches the installed handler whole, a box without a
// title shows the program's title, a box a test did not answer fails that test, and without a
// handler the real boxes answer.
#include "platform/interaction.h"

#include "platform/gui/desktop_handlers.h"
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

namespace {

// The seam with no handler set: the real boxes the program installed answer, and before any are
// installed a box answers as if closed. The test main's real boxes and guard come back after.
class RealBoxesTest : public InteractionTest {
protected:
  void SetUp() override {
    setMessageHandler({});
    setInputHandler({});
    setModalHandler({});
  }
  void TearDown() override {
    installDesktopHandlers();
    installUnansweredBoxGuard();
    InteractionTest::TearDown();
  }
};

}  // namespace

TEST_F(RealBoxesTest, WithoutAHandlerTheRealBoxesAnswer) {
  setApplicationTitle("Bill of Lading : KESTREL LTL 500");
  QStringList shown;
  installRealBoxes({[&](const MessageRequest& request) {
                      shown << request.title + ": " + request.text;
                      return MsgResult::No;
                    },
                    [&](const InputRequest& request) {
                      shown << request.prompt;
                      return QStringLiteral("ACME");
                    },
                    [&](QDialog& dialog) {
                      shown << dialog.windowTitle();
                      return int(QDialog::Accepted);
                    }});
  QDialog dialog;
  dialog.setWindowTitle("Print");
  EXPECT_EQ(MsgBox("Replace the profile?", MsgButtons::YesNo), MsgResult::No);
  EXPECT_EQ(InputBox("Profile name:"), "ACME");
  EXPECT_EQ(showModal(dialog), QDialog::Accepted);
  EXPECT_EQ(shown, (QStringList{"Bill of Lading : KESTREL LTL 500: Replace the profile?", "Profile name:", "Print"}));
}

TEST_F(RealBoxesTest, BeforeTheRealBoxesAreInstalledABoxAnswersAsClosed) {
  installRealBoxes({});
  const struct {
    MsgButtons buttons;
    MsgResult answer;
  } cases[] = {
      {MsgButtons::OK, MsgResult::OK},
      {MsgButtons::OKCancel, MsgResult::Cancel},
      {MsgButtons::AbortRetryIgnore, MsgResult::Ignore},
      {MsgButtons::YesNoCancel, MsgResult::Cancel},
      {MsgButtons::YesNo, MsgResult::No},
      {MsgButtons::RetryCancel, MsgResult::Cancel},
  };
  for (const auto& c : cases) EXPECT_EQ(MsgBox("Saved", c.buttons), c.answer) << int(c.buttons);
  EXPECT_EQ(InputBox("Profile name:", QString(), "ACME"), "");
  QDialog dialog;
  EXPECT_EQ(showModal(dialog), QDialog::Rejected);
}

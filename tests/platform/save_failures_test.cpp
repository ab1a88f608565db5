// Failed saves are told once per user action; an action ends when the program waits for the user.
#include "platform/save_failures.h"

#include "tests/support/scripted_interaction.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The program's event loop waiting a moment for the user.
void waitForTheUser() {
  QEventLoop loop;
  QTimer::singleShot(20, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

TEST(SaveFailures, OneMessagePerAction) {
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  tellSaveFailure("/opt/kolt/KOLT.INI", "No space left on device");
  tellSaveFailure("/opt/kolt/KOLT.INI", "No space left on device");
  tellSaveFailure("Profiles.dat", "Input/output error");
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.messages()[0].text, "Cannot save KOLT.INI: No space left on device");
  EXPECT_EQ(boxes.messages()[0].title, "Error");
  EXPECT_EQ(boxes.messages()[0].buttons, MsgButtons::OK);

  // The event loop waiting for the user ends the action: the next failure is told again.
  waitForTheUser();
  tellSaveFailure("Profiles.dat", "Input/output error");
  ASSERT_EQ(boxes.messages().size(), 2);
  EXPECT_EQ(boxes.messages()[1].text, "Cannot save Profiles.dat: Input/output error");

  endUserAction();
  tellSaveFailure("TEMPLANE.DAT", "No medium found");
  EXPECT_EQ(boxes.messages().size(), 3);
}

// An action that waits on event loops of its own (a download) stays one action while its scope
// is open.
TEST(SaveFailures, AScopeKeepsOneActionAcrossItsOwnWaits) {
  ScriptedInteraction boxes;
  boxes.setAutoAcknowledge(true);
  {
    UserActionScope action;
    tellSaveFailure("FUEL.TXT", "No space left on device");
    waitForTheUser();
    tellSaveFailure("KOLT.INI", "No space left on device");
    EXPECT_EQ(boxes.messages().size(), 1);
  }
  tellSaveFailure("KOLT.INI", "No space left on device");
  EXPECT_EQ(boxes.messages().size(), 2);
}

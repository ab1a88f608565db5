// The main of every test executable: a Qt application (offscreen in CI) with the real boxes
// installed as the programs install them, the guard that fails a test whose code shows a box the
// test did not answer, and each test started on the program as it starts.
#include "platform/gui/accessible_names.h"
#include "platform/gui/desktop_handlers.h"
#include "platform/gui/keyboard_rules.h"
#include "platform/gui/program_font.h"
#include "platform/gui/window_titles.h"
#include "platform/program_state.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Before the test's fixture is made, so that the fixture's own set-up stands.
class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { platform::resetProgramState(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::installDesktopHandlers();
  platform::useProgramFont();
  platform::fitWindowsToTitles();
  platform::nameControlsByLabels();
  platform::useDesktopKeyboardRules();
  ::testing::InitGoogleTest(&argc, argv);
  installUnansweredBoxGuard();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  return RUN_ALL_TESTS();
}

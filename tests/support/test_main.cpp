// The main of every test executable: a Qt application (offscreen in CI) with the real boxes
// installed as the programs install them, and the guard that fails a test whose code shows a box
// the test did not answer.
#include "platform/gui/desktop_handlers.h"
#include "platform/gui/program_font.h"
#include "platform/gui/window_titles.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::installDesktopHandlers();
  platform::useProgramFont();
  platform::fitWindowsToTitles();
  ::testing::InitGoogleTest(&argc, argv);
  installUnansweredBoxGuard();
  return RUN_ALL_TESTS();
}

// Tarvex, the shipment rating program. Its program folder is the executable's folder, which
// holds KOLT.INI and the data files; the program reads no command line.
//
// With the environment variable KOLT_UNATTENDED=1 (scripted runs without anyone at the screen)
// message boxes are written to standard error and answered with their default button, input
// boxes and dialogs are cancelled, the title of the shown window is written to standard error, and
// so is each request of a later copy that brought the window to the front.
#include "apps/unattended_answers.h"
#include "platform/gui/accessible_names.h"
#include "platform/gui/desktop_handlers.h"
#include "platform/gui/keyboard_rules.h"
#include "platform/gui/program_font.h"
#include "platform/gui/window_titles.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_program.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::installDesktopHandlers();
  platform::useProgramFont();
  platform::fitWindowsToTitles();
  platform::nameControlsByLabels();
  platform::useDesktopKeyboardRules();
  const bool scripted = unattended::requested();
  if (scripted) unattended::answerEverything();

  // The program folder is the executable's folder, wherever the program was started from.
  const StartupStatus status = MainModuleMain(QCoreApplication::applicationDirPath());
  if (status != StartupStatus::Running) return startupExitStatus(status);
  if (scripted) {
    unattended::report("Window", frmRatingForm::instance().windowTitle());
    setPriorInstanceActivationObserver(
        [] { unattended::report("Activated", frmRatingForm::instance().windowTitle()); });
  }
  return app.exec();
}

// Tarvex, the shipment rating program. Its program folder is the executable's folder, which
// holds KOLT.INI and the data files; the program reads no command line.
//
// With the environment variable KOLT_UNATTENDED=1 (scripted runs without anyone at the screen)
// message boxes are written to standard error and answered with their default button, input
// boxes and dialogs are cancelled, the title of the shown window is written to standard error, and
// so is each request of a later copy that brought the window to the front.
#include "engine/main_module.h"
#include "platform/interaction.h"
#include "platform/program_font.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/rating_program.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>

namespace {

platform::MsgResult defaultAnswer(const platform::MessageRequest& request) {
  using platform::MsgButtons;
  using platform::MsgResult;
  QList<MsgResult> answers;
  switch (request.buttons) {
    case MsgButtons::OK: answers = {MsgResult::OK}; break;
    case MsgButtons::OKCancel: answers = {MsgResult::OK, MsgResult::Cancel}; break;
    case MsgButtons::AbortRetryIgnore: answers = {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore}; break;
    case MsgButtons::YesNoCancel: answers = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}; break;
    case MsgButtons::YesNo: answers = {MsgResult::Yes, MsgResult::No}; break;
    case MsgButtons::RetryCancel: answers = {MsgResult::Retry, MsgResult::Cancel}; break;
  }
  return answers[qBound(1, request.defaultButton, int(answers.size())) - 1];
}

void answerUnattended() {
  platform::setMessageHandler([](const platform::MessageRequest& request) {
    std::fprintf(stderr, "Message [%s]: %s\n", qPrintable(request.title), qPrintable(request.text));
    return defaultAnswer(request);
  });
  platform::setInputHandler([](const platform::InputRequest& request) {
    std::fprintf(stderr, "Input [%s]: %s\n", qPrintable(request.title), qPrintable(request.prompt));
    return QString();
  });
  platform::setModalHandler([](QDialog& dialog) {
    std::fprintf(stderr, "Dialog: %s\n", qPrintable(dialog.windowTitle()));
    return int(QDialog::Rejected);
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::useProgramFont();
  const bool unattended = qEnvironmentVariable("KOLT_UNATTENDED") == QLatin1String("1");
  if (unattended) answerUnattended();

  // The program folder is the executable's folder, wherever the program was started from.
  const StartupStatus status = MainModuleMain(QCoreApplication::applicationDirPath());
  if (status != StartupStatus::Running) return startupExitStatus(status);
  if (unattended) {
    std::fprintf(stderr, "Window: %s\n", qPrintable(frmRatingForm::instance().windowTitle()));
    std::fflush(stderr);
    setPriorInstanceActivationObserver([] {
      std::fprintf(stderr, "Activated: %s\n", qPrintable(frmRatingForm::instance().windowTitle()));
      std::fflush(stderr);
    });
  }
  return app.exec();
}

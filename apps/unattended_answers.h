#pragma once
// Scripted runs of the programs (KOLT_UNATTENDED=1, nobody at the screen): message boxes are
// written to standard error and answered with their default button, input boxes and dialogs are
// cancelled.
#include "platform/interaction.h"

#include <QDialog>
#include <QList>
#include <QtGlobal>
#include <cstdio>

namespace unattended {

inline bool requested() { return qEnvironmentVariable("KOLT_UNATTENDED") == QLatin1String("1"); }

inline platform::MsgResult defaultAnswer(const platform::MessageRequest& request) {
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

inline void answerEverything() {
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

// A line on standard error, flushed at once so that a script waiting for it sees it.
inline void report(const char* what, const QString& text) {
  std::fprintf(stderr, "%s: %s\n", what, qPrintable(text));
  std::fflush(stderr);
}

}  // namespace unattended

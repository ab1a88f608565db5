/*
 * Replaces the program's message, input and dialog handlers with ones that record each request and
 * answer from queues filled beforehand. Each kind of box has its own queue, used first in, first
 * out, so answers must be queued in the order the boxes of that kind appear. A box without an
 * answer is reported as a test failure and gets a cancelling or empty reply, so the code under
 * test carries on.
 */
#include "tests/support/scripted_interaction.h"

#include "platform/save_failures.h"

#include <gtest/gtest.h>

using platform::MsgResult;

ScriptedInteraction::ScriptedInteraction() {
  // Each scripted test starts a fresh user action: a failed save told by an earlier test must not
  // keep this one's from being shown.
  platform::endUserAction();
  platform::setMessageHandler([this](const platform::MessageRequest& request) {
    messages_.append(request);
    // A queued answer goes before the automatic OK: with Cancel queued and auto-acknowledge on,
    // the first OK-only box gets Cancel and the next one OK.
    if (!messageAnswers_.empty()) {
      const MsgResult answer = messageAnswers_.front();
      messageAnswers_.pop_front();
      return answer;
    }
    if (autoAcknowledge_ && request.buttons == platform::MsgButtons::OK) return MsgResult::OK;
    ADD_FAILURE() << "Unanswered message box: \"" << request.text.toStdString() << "\" (" << request.title.toStdString() << ")";
    return MsgResult::Cancel;
  });
  platform::setInputHandler([this](const platform::InputRequest& request) {
    inputs_.append(request);
    if (!inputAnswers_.empty()) {
      const QString answer = inputAnswers_.front();
      inputAnswers_.pop_front();
      return answer;
    }
    ADD_FAILURE() << "Unanswered input box: \"" << request.prompt.toStdString() << "\"";
    return QString();
  });
  platform::setModalHandler([this](QDialog& dialog) {
    ++modalCount_;
    if (!modalAnswers_.empty()) {
      // Taken off the queue before it runs, so that a second dialog opened from within this one
      // gets the next action, not this one again.
      auto action = std::move(modalAnswers_.front());
      modalAnswers_.pop_front();
      return action(dialog);
    }
    ADD_FAILURE() << "Unanswered modal dialog: " << dialog.windowTitle().toStdString();
    return int(QDialog::Rejected);
  });
}

// The handlers hold this object's address, so they must be replaced before it goes.
ScriptedInteraction::~ScriptedInteraction() { installUnansweredBoxGuard(); }

QStringList ScriptedInteraction::messageTexts() const {
  QStringList texts;
  for (const auto& m : messages_) texts << m.text;
  return texts;
}

void installUnansweredBoxGuard() {
  platform::setMessageHandler([](const platform::MessageRequest& request) {
    ADD_FAILURE() << "Unexpected message box: \"" << request.text.toStdString() << "\" (" << request.title.toStdString() << ")";
    return MsgResult::Cancel;
  });
  platform::setInputHandler([](const platform::InputRequest& request) {
    ADD_FAILURE() << "Unexpected input box: \"" << request.prompt.toStdString() << "\"";
    return QString();
  });
  platform::setModalHandler([](QDialog& dialog) {
    ADD_FAILURE() << "Unexpected modal dialog: " << dialog.windowTitle().toStdString();
    return int(QDialog::Rejected);
  });
}

#pragma once
// Answers the interaction seam in tests. Every message box, input box and modal dialog is
// recorded; a box for which the test queued no answer fails the test instead of hanging it.
#include "platform/interaction.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <deque>
#include <functional>

class ScriptedInteraction {
public:
  ScriptedInteraction();   // installs itself as the seam's handler
  ~ScriptedInteraction();  // restores the unanswered-box guard

  // Queue the answer of the next message box.
  void answerNext(platform::MsgResult result) { messageAnswers_.push_back(result); }
  void answerNextInput(const QString& text) { inputAnswers_.push_back(text); }
  // What the next modal dialog does: receives the dialog (fill its controls, press its buttons)
  // and answers its result code.
  void answerNextModal(std::function<int(QDialog&)> action) { modalAnswers_.push_back(std::move(action)); }
  // Message boxes with only an OK button are answered OK without queuing (still recorded).
  void setAutoAcknowledge(bool on) { autoAcknowledge_ = on; }

  const QList<platform::MessageRequest>& messages() const { return messages_; }
  const QList<platform::InputRequest>& inputs() const { return inputs_; }
  QStringList messageTexts() const;
  int modalCount() const { return modalCount_; }
  void clear() { messages_.clear(); inputs_.clear(); }

private:
  std::deque<platform::MsgResult> messageAnswers_;
  std::deque<QString> inputAnswers_;
  std::deque<std::function<int(QDialog&)>> modalAnswers_;
  QList<platform::MessageRequest> messages_;
  QList<platform::InputRequest> inputs_;
  int modalCount_ = 0;
  bool autoAcknowledge_ = false;
};

// Installed by the test main: any box a test did not script fails the running test.
void installUnansweredBoxGuard();

#include "platform/interaction.h"

#include "platform/program_state.h"

#include <QtGlobal>

namespace platform {
namespace {

void forgetTitle();

// The program's title, set at start-up. The handlers below are not program state: they belong to
// whoever runs the program (the boxes, the test guard, the unattended answers).
QString& storedTitle() {
  static ProgramState<QString> title(forgetTitle);
  return title.value();
}
void forgetTitle() { storedTitle().clear(); }
MessageHandler& messageHandler() {
  static MessageHandler handler;
  return handler;
}
InputHandler& inputHandler() {
  static InputHandler handler;
  return handler;
}
ModalHandler& modalHandler() {
  static ModalHandler handler;
  return handler;
}
RealBoxes& realBoxes() {
  static RealBoxes boxes;
  return boxes;
}

// A program that shows a box before its start-up installed the real ones has a fault of its own;
// the box is not shown but the run goes on.
void warnNoRealBoxes(const QString& what) {
  qWarning("No real boxes installed: %s not shown", qPrintable(what));
}

}  // namespace

void setApplicationTitle(const QString& title) { storedTitle() = title; }
const QString& applicationTitle() { return storedTitle(); }

MsgResult closedAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Ignore;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
  }
  return MsgResult::OK;
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton) {
  const MessageRequest request{text, title.isEmpty() ? storedTitle() : title, buttons, icon, defaultButton};
  if (messageHandler()) return messageHandler()(request);
  if (realBoxes().message) return realBoxes().message(request);
  warnNoRealBoxes(text);
  return closedAnswer(buttons);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                 std::optional<QPoint> position) {
  const InputRequest request{prompt, title.isEmpty() ? storedTitle() : title, defaultText, position};
  if (inputHandler()) return inputHandler()(request);
  if (realBoxes().input) return realBoxes().input(request);
  warnNoRealBoxes(prompt);
  return QString();
}

int showModal(QDialog& dialog) {
  if (modalHandler()) return modalHandler()(dialog);
  if (realBoxes().modal) return realBoxes().modal(dialog);
  warnNoRealBoxes(QStringLiteral("a dialog"));
  return 0;  // rejected
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }
void setInputHandler(InputHandler handler) { inputHandler() = std::move(handler); }
void setModalHandler(ModalHandler handler) { modalHandler() = std::move(handler); }
void installRealBoxes(RealBoxes boxes) { realBoxes() = std::move(boxes); }

}  // namespace platform

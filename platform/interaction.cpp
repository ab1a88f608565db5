#include "platform/interaction.h"

#include "platform/program_state.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace platform {
namespace {

void forgetTitle();

// The program's title, set at start-up. The handlers below are not program state: they belong to
// whoever runs the program (the boxes, the test guard, the unattended answers).
QString& storedTitle() {
  static QString title = (registerStateReset(forgetTitle), QString());
  return title;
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

// A modal box gives the keyboard back to the window that had it when the box closes: without a
// window manager (or with one that does not do it) nothing else would, and that window's
// fields would stop seeing their focus changes.
class KeyboardBackAfterModal {
public:
  KeyboardBackAfterModal() : window_(QApplication::activeWindow()) {}
  ~KeyboardBackAfterModal() {
    if (window_ && window_->isVisible()) window_->activateWindow();
  }

private:
  QPointer<QWidget> window_;
};

QMessageBox::Icon qtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSpec {
  QMessageBox::StandardButton button;
  MsgResult result;
};

QList<ButtonSpec> buttonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return {{QMessageBox::Ok, MsgResult::OK}};
    case MsgButtons::OKCancel: return {{QMessageBox::Ok, MsgResult::OK}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::AbortRetryIgnore:
      return {{QMessageBox::Abort, MsgResult::Abort}, {QMessageBox::Retry, MsgResult::Retry},
              {QMessageBox::Ignore, MsgResult::Ignore}};
    case MsgButtons::YesNoCancel:
      return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No},
              {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case MsgButtons::RetryCancel: return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
  }
  return {{QMessageBox::Ok, MsgResult::OK}};
}

// The answer a box gives when it is closed without a button: Cancel where there is one.
MsgResult closedAnswer(MsgButtons buttons) {
  for (const ButtonSpec& spec : buttonsOf(buttons)) {
    if (spec.result == MsgResult::Cancel) return MsgResult::Cancel;
  }
  return buttonsOf(buttons).last().result;
}

}  // namespace

void setApplicationTitle(const QString& title) { storedTitle() = title; }
const QString& applicationTitle() { return storedTitle(); }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton) {
  MessageRequest request{text, title.isEmpty() ? storedTitle() : title, buttons, icon, defaultButton};
  if (messageHandler()) return messageHandler()(request);

  QMessageBox box(qtIcon(icon), request.title, text);
  // A name or an address in a message can be copied from it.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  const QList<ButtonSpec> specs = buttonsOf(buttons);
  QMessageBox::StandardButtons all;
  for (const ButtonSpec& spec : specs) all |= spec.button;
  box.setStandardButtons(all);
  const int defaultIndex = qBound(1, defaultButton, int(specs.size())) - 1;
  box.setDefaultButton(specs[defaultIndex].button);
  const int clicked = [&] {
    KeyboardBackAfterModal keyboardBack;
    return box.exec();
  }();
  for (const ButtonSpec& spec : specs) {
    if (clicked == spec.button) return spec.result;
  }
  return closedAnswer(buttons);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                 std::optional<QPoint> position) {
  InputRequest request{prompt, title.isEmpty() ? storedTitle() : title, defaultText, position};
  if (inputHandler()) return inputHandler()(request);
  KeyboardBackAfterModal keyboardBack;
  QInputDialog dialog;
  dialog.setWindowTitle(request.title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  if (position) {
    dialog.adjustSize();
    dialog.move(*position);
  }
  return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

int showModal(QDialog& dialog) {
  if (modalHandler()) return modalHandler()(dialog);
  KeyboardBackAfterModal keyboardBack;
  return dialog.exec();
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }
void setInputHandler(InputHandler handler) { inputHandler() = std::move(handler); }
void setModalHandler(ModalHandler handler) { modalHandler() = std::move(handler); }

}  // namespace platform

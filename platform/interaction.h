#pragma once
// The one seam through which every message box, input box and modal dialog of the programs
// passes. The program shows real boxes (platform/gui/desktop_handlers.h, installed at start-up);
// tests install a handler that records and answers.
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QDialog;

namespace platform {

// Button sets, icons and answers keep the values of the classic message box.
enum class MsgButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  QString text;
  QString title;        // already the program's title when the caller gave none
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;
  int defaultButton = 1;  // 1 to 3, counted from the left
};

struct InputRequest {
  QString prompt;
  QString title;
  QString defaultText;
  std::optional<QPoint> position;  // the box's top-left corner on the screen, when placed
};

// The title a box without one shows: the program's title.
void setApplicationTitle(const QString& title);
const QString& applicationTitle();

MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), int defaultButton = 1);

// A text prompt; an empty text when cancelled (as the classic input box answers). Placed with its
// top-left corner at position (screen pixels) when one is given, else centred.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 std::optional<QPoint> position = std::nullopt);

// Shows a dialog modally and answers its result code (QDialog::Accepted / Rejected).
int showModal(QDialog& dialog);

// Handlers that replace the real boxes; an empty function restores them.
using MessageHandler = std::function<MsgResult(const MessageRequest&)>;
using InputHandler = std::function<QString(const InputRequest&)>;
using ModalHandler = std::function<int(QDialog&)>;
void setMessageHandler(MessageHandler handler);
void setInputHandler(InputHandler handler);
void setModalHandler(ModalHandler handler);

// The real boxes and dialogs, which draw and so live above this seam. Until they are installed a
// box answers as if closed, an input box as if cancelled and a dialog as rejected.
struct RealBoxes {
  MessageHandler message;
  InputHandler input;
  ModalHandler modal;
};
void installRealBoxes(RealBoxes boxes);

// The answer of a box closed without a button: Cancel where there is one, else its last button.
MsgResult closedAnswer(MsgButtons buttons);

}  // namespace platform

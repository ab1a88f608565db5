#include "platform/gui/desktop_handlers.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/url_opener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

namespace platform {
namespace {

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

MsgResult showMessageBox(const MessageRequest& request) {
  QMessageBox box(qtIcon(request.icon), request.title, request.text);
  // A name or an address in a message can be copied from it.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  const QList<ButtonSpec> specs = buttonsOf(request.buttons);
  QMessageBox::StandardButtons all;
  for (const ButtonSpec& spec : specs) all |= spec.button;
  box.setStandardButtons(all);
  const int defaultIndex = qBound(1, request.defaultButton, int(specs.size())) - 1;
  box.setDefaultButton(specs[defaultIndex].button);
  const int clicked = [&] {
    KeyboardBackAfterModal keyboardBack;
    return box.exec();
  }();
  for (const ButtonSpec& spec : specs) {
    if (clicked == spec.button) return spec.result;
  }
  return closedAnswer(request.buttons);
}

QString showInputBox(const InputRequest& request) {
  KeyboardBackAfterModal keyboardBack;
  QInputDialog dialog;
  dialog.setWindowTitle(request.title);
  dialog.setLabelText(request.prompt);
  dialog.setTextValue(request.defaultText);
  if (request.position) {
    dialog.adjustSize();
    dialog.move(*request.position);
  }
  return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

// Opens a URL or document with the desktop's handler; false when nothing could open it.
bool openUrl(const QString& url) {
  // A document of the program folder opens as a file; anything else as an address.
  const QUrl target = fileExists(url) ? QUrl::fromLocalFile(QFileInfo(resolveFile(url)).absoluteFilePath())
                                      : QUrl::fromUserInput(url);
  if (!target.isValid() || target.isEmpty()) return false;
  return QDesktopServices::openUrl(target);
}

int execDialog(QDialog& dialog) {
  KeyboardBackAfterModal keyboardBack;
  return dialog.exec();
}

}  // namespace

void installDesktopHandlers() {
  installRealBoxes({showMessageBox, showInputBox, execDialog});
  setDesktopUrlOpener(openUrl);
}

}  // namespace platform

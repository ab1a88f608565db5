// The file box and the placing shared by the labels window and its dialogs (mail_labels_window.h).
#include "ladingprint/mail_labels_window.h"

#include "platform/interaction.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

// Uses Qt's own box instead of the desktop's. A name typed without an extension gets the default
// one, so "small" becomes "small.lbl".
QString askLabelFile(QWidget* parent, LabelFileBox kind, const QString& proposed) {
  const bool saving = kind == LabelFileBox::Save;
  QFileDialog box(parent, saving ? QStringLiteral("Save Label") : QStringLiteral("Load Label"), QDir::currentPath());
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (saving) box.setOption(QFileDialog::DontConfirmOverwrite);
  box.setNameFilter(QStringLiteral("Labels (*.lbl)"));
  box.setDefaultSuffix(QStringLiteral("lbl"));
  if (!proposed.isEmpty()) box.selectFile(proposed);
  if (platform::showModal(box) != QDialog::Accepted) return QString();
  // value(0) gives an empty text, the same as cancelling, should the list be empty.
  return box.selectedFiles().value(0);
}

// Measures the owner with its title bar and borders. An owner at 100 and 701 wide with a dialog
// 250 wide gives 100 + 451 / 2 = 325.
void centreOverOwner(QWidget& dialog, const QWidget& owner) {
  const QRect frame = owner.frameGeometry();
  dialog.move(frame.left() + (frame.width() - dialog.width()) / 2, frame.top() + (frame.height() - dialog.height()) / 2);
}

/*
 * Shows a text file chosen in the settings in a read-only box. ShowConditions builds the dialog,
 * Form_Load fills the box, and the dialog then opens modally whether or not there was a text to
 * show.
 */
#include "lading/frm_conditions.h"

#include "lading/bol_dialog_support.h"
#include "lading/bol_window.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/settings.h"
#include "platform/shown_text.h"
#include "platform/text1252.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmConditions::frmConditions(BolWindow& owner) : QDialog(&owner.dialogOwner()), owner_(owner) {
  setObjectName("frmConditions");
  setWindowTitle("Conditions");
  Text1 = new QPlainTextEdit(this);
  Text1->setAccessibleName(QStringLiteral("Conditions"));  // no label stands beside it
  Text1->setObjectName("Text1");
  // The text can still be selected and copied, but not changed.
  Text1->setReadOnly(true);
  cmdOK = new QPushButton("&OK", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1);
  layout->addLayout(buttonRow({cmdOK}));
  resize(560, 420);
  connect(cmdOK, &QPushButton::clicked, this, &frmConditions::cmdOK_Click);
}

void frmConditions::Form_Load() {
  placeAtBolOffset(*this, owner_.dialogOwner(), 1215, 1215);
  const QString file = platform::readSetting("BOL", "Conditions File", "NONE");
  // NONE is also the default passed to readSetting, so a setting that is absent and one that says
  // NONE end alike, with an empty box and no message. The comparison is case-sensitive: "none"
  // would be taken as a file name.
  if (file == QLatin1String("NONE")) return;
  QByteArray bytes;
  // The bytes stay undecoded until the read has succeeded; a failure leaves the box empty after
  // the message.
  if (!platform::readShownText(file, windowTitle(), bytes)) {
    platform::MsgBox("Cannot read the conditions file " + file + ".", platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, "Conditions");
    return;
  }
  // The file is Windows text: CR LF ends a line.
  Text1->setPlainText(platform::fromWindows1252(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void frmConditions::cmdOK_Click() { accept(); }

int ShowConditions(BolWindow& owner) {
  frmConditions dialog(owner);
  dialog.Form_Load();
  return platform::showModal(dialog);
}

#include "platform/shown_text.h"

#include "platform/files.h"
#include "platform/interaction.h"

#include <QFileInfo>

namespace platform {

bool readShownText(const QString& file, const QString& title, QByteArray& text, QString* error) {
  // One byte beyond the limit tells a file of exactly the limit from a larger one.
  if (!readFileStart(file, kShownTextLimit + 1, text, error)) return false;
  if (text.size() > kShownTextLimit) {
    text.truncate(qsizetype(kShownTextLimit));
    // Whole lines only, where the start holds any line break.
    const qsizetype lastBreak = text.lastIndexOf('\n');
    if (lastBreak >= 0) text.truncate(lastBreak + 1);
    MsgBox(QFileInfo(resolveFile(file)).fileName() + QStringLiteral(" is larger than 1 MB: only its first 1 MB is shown."),
           MsgButtons::OK, MsgIcon::Exclamation, title);
  }
  return true;
}

}  // namespace platform

#include "common/text_fields.h"

#include "platform/interaction.h"
#include "platform/numbers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void SelectAllText() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
    edit->setSelection(0, edit->text().size());
  } else if (auto* combo = qobject_cast<QComboBox*>(focus)) {
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
    spin->selectAll();
  } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    text->selectAll();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    plain->selectAll();
  }
}

bool IsWeightText(const QString& text) { return QStringView(text).trimmed().isEmpty() || platform::isPlainDecimal(text); }

void TellInvalidWeight() {
  platform::MsgBox(QStringLiteral("          Invalid Weight          "), platform::MsgButtons::OK,
                   platform::MsgIcon::None, QStringLiteral("Error"));
}

bool IsAmountText(const QString& text) { return QStringView(text).trimmed().isEmpty() || platform::isPlainAmount(text); }

void TellInvalidAmount(const QString& boxName, const QString& text) {
  platform::MsgBox(QStringLiteral("Invalid %1: %2\nType the amount in dollars, such as 1500 or 1500.00.")
                       .arg(boxName, text.trimmed()),
                   platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
}

void CenterText(QString& text, int16_t& width) {
  const int room = width - text.size();
  if (room <= 0) return;
  text = QString(room / 2, QLatin1Char(' ')) + text;
  text += QString(width - text.size(), QLatin1Char(' '));
}

#include "common/text_fields.h"

#include "platform/interaction.h"
#include "platform/numbers.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

// The box's own handling of an event that a filter has taken.
void deliver(QObject* target, QEvent* event) { target->event(event); }

bool hasSelection(QWidget* box) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit->hasSelectedText();
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit() && combo->lineEdit()->hasSelectedText();
  if (auto* text = qobject_cast<QTextEdit*>(box)) return text->textCursor().hasSelection();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->textCursor().hasSelection();
  return true;
}

void selectWhole(QWidget* box) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) {
    edit->setSelection(0, edit->text().size());
  } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
    spin->selectAll();
  } else if (auto* text = qobject_cast<QTextEdit*>(box)) {
    text->selectAll();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->selectAll();
  }
}

// Where the box's mouse presses arrive: the box, the line of a combo box, the page of a
// multi-line box.
QWidget* mouseTarget(QWidget* box) {
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
  if (qobject_cast<QLineEdit*>(box)) return box;
  return nullptr;
}

// A press gives a box the focus before the box sees the press, which then puts the caret where
// it lands and drops the selection the got-focus handler made. So a selection made on a got focus
// waits for a press within the same event; when one comes, the selection is made again on its
// release. Without such a press (the focus came by a key or from the program) it ends with the
// event, so that a later click into the box places the caret.
class ClickSelection : public QObject {
public:
  void arm(QWidget* box) {
    disarm();
    QWidget* target = mouseTarget(box);
    if (!target) return;
    box_ = box;
    target_ = target;
    stage_ = Stage::AwaitingPress;
    box->installEventFilter(this);
    if (target != box) target->installEventFilter(this);
    const int armed = ++generation_;
    QTimer::singleShot(0, this, [this, armed] {
      if (generation_ == armed && stage_ == Stage::AwaitingPress) disarm();
    });
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == target_ && type == QEvent::MouseButtonPress && stage_ == Stage::AwaitingPress) {
      stage_ = Stage::AwaitingRelease;
    } else if (watched == target_ && type == QEvent::MouseButtonRelease && stage_ == Stage::AwaitingRelease) {
      const QPointer<QWidget> box = box_;
      disarm();
      deliver(watched, event);
      // A drag selected a part on purpose.
      if (box && box->hasFocus() && !hasSelection(box)) selectWhole(box);
      return true;
    } else if (watched == box_ && (type == QEvent::FocusOut || type == QEvent::KeyPress)) {
      disarm();
    }
    return false;
  }

private:
  enum class Stage { Idle, AwaitingPress, AwaitingRelease };

  void disarm() {
    if (box_) box_->removeEventFilter(this);
    if (target_) target_->removeEventFilter(this);
    box_ = nullptr;
    target_ = nullptr;
    stage_ = Stage::Idle;
  }

  QPointer<QWidget> box_;
  QPointer<QWidget> target_;
  Stage stage_ = Stage::Idle;
  int generation_ = 0;
};

ClickSelection& clickSelection() {
  static ClickSelection* selection = new ClickSelection;
  return *selection;
}

}  // namespace

void SelectAllText() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  selectWhole(focus);
  clickSelection().arm(focus);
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

int64_t LargestCodCents() {
  // The fee is 3 % of the amount rounded half up to a cent, as the rating charges it.
  const auto withFee = [](int64_t cents) { return cents + (cents * 3 + 50) / 100; };
  int64_t cents = kLargestPrintedCents * 100 / 103;
  while (withFee(cents + 1) <= kLargestPrintedCents) ++cents;
  while (withFee(cents) > kLargestPrintedCents) --cents;
  return cents;
}

bool IsAmountWithin(const QString& text, int64_t largestCents) {
  if (QStringView(text).trimmed().isEmpty()) return true;
  return platform::roundHalfEven(platform::numericValue(QStringView(text).trimmed()) * 100) <= double(largestCents);
}

void TellAmountTooLarge(const QString& boxName, int64_t largestCents) {
  platform::MsgBox(QStringLiteral("%1 can be at most %2, the largest amount the bill of lading prints whole.")
                       .arg(boxName, platform::formatCurrency(double(largestCents) / 100)),
                   platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
}

int64_t TypedPounds(const QString& text) {
  if (!platform::isPlainDecimal(QStringView(text).trimmed())) return 0;
  // Far beyond any weight a box takes, and still a whole number of 64 bits.
  constexpr double kBeyondAnyWeight = 1e15;
  return int64_t(qMin(platform::roundHalfEven(platform::numericValue(QStringView(text).trimmed())), kBeyondAnyWeight));
}

bool IsWeightWithin(const QString& text, int64_t largestPounds) {
  if (QStringView(text).trimmed().isEmpty()) return true;
  // Compared before rounding to a 64-bit count: a typed 1e30 is no number of pounds.
  return platform::roundHalfEven(platform::numericValue(QStringView(text).trimmed())) <= double(largestPounds);
}

namespace {
// Whole pounds with thousands separators: 9999999 as "9,999,999".
QString poundsText(int64_t pounds) { return platform::formatCurrency(double(pounds)).mid(1).chopped(3); }
}  // namespace

void TellWeightTooLarge(int64_t largestPounds, const QString& where) {
  platform::MsgBox(QStringLiteral("Weight can be at most %1 lb, the largest weight %2 prints whole.")
                       .arg(poundsText(largestPounds), where),
                   platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
}

void TellWeightChargesTooLarge(int64_t largestPounds, const QString& where) {
  platform::MsgBox(QStringLiteral("Weight can be at most %1 lb on this lane, the largest weight whose charges %2 "
                                  "prints whole (at most %3).")
                       .arg(poundsText(largestPounds), where, platform::formatCurrency(double(kLargestPrintedCents) / 100)),
                   platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Error"));
}

void CenterText(QString& text, int16_t& width) {
  const int room = width - text.size();
  if (room <= 0) return;
  text = QString(room / 2, QLatin1Char(' ')) + text;
  text += QString(width - text.size(), QLatin1Char(' '));
}

#include "platform/gui/accessible_names.h"

#include "platform/access_keys.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {
namespace {

// A label beside a box is at most this far from it; a column heading may stand further up,
// above the other rows of its column.
constexpr int kBesideDistance = 200;
constexpr int kHeadingDistance = 400;

bool isBox(const QWidget& w) {
  return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w) ||
         qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) ||
         qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QAbstractItemView*>(&w);
}

// The label's text as read: without its access-key marker and its closing colon.
QString readText(const QLabel& label) {
  QString text = accessKeyDisplayText(label.text()).simplified();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// A text label, shown beside the box in the same parent.
bool isTextLabel(const QLabel& label, const QWidget& box) {
  if (label.parentWidget() != box.parentWidget() || label.isHidden()) return false;
  if (!label.pixmap().isNull() || Qt::mightBeRichText(label.text())) return false;
  return !readText(label).isEmpty();
}

}  // namespace

QString labelNameOf(const QWidget& box) {
  const QWidget* parent = box.parentWidget();
  if (!parent) return {};
  const QRect place = box.geometry();
  const QLabel* beside = nullptr;
  const QLabel* heading = nullptr;
  int besideGap = kBesideDistance + 1;
  int headingGap = kHeadingDistance + 1;
  for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (!isTextLabel(*label, box)) continue;
    const QRect l = label->geometry();
    const bool sameRow = l.top() < place.bottom() && l.bottom() > place.top();
    const bool sameColumn = l.left() < place.right() && l.right() > place.left();
    if (sameRow && l.right() <= place.left() + 2) {
      const int gap = place.left() - l.right();
      if (gap < besideGap) besideGap = gap, beside = label;
    } else if (sameColumn && l.bottom() <= place.top() + 2) {
      const int gap = place.top() - l.bottom();
      if (gap < headingGap) headingGap = gap, heading = label;
    }
  }
  QStringList parts;
  if (heading) parts << readText(*heading);
  if (beside) parts << readText(*beside);
  return parts.join(QLatin1Char(' '));
}

void nameBoxesByLabels(QWidget& window) {
  // The boxes a buddy label names already.
  QList<const QWidget*> buddies;
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->buddy()) buddies << label->buddy();
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!isBox(*w) || !w->accessibleName().isEmpty() || buddies.contains(w)) continue;
    // The line box inside an editable list box is read with the list box.
    if (w->parentWidget() && isBox(*w->parentWidget())) continue;
    const QString name = labelNameOf(*w);
    if (!name.isEmpty()) w->setAccessibleName(name);
  }
  // The line box of an editable list box takes the focus itself: it is read by the list box's name.
  for (QComboBox* list : window.findChildren<QComboBox*>()) {
    QLineEdit* line = list->lineEdit();
    if (!line || !line->accessibleName().isEmpty()) continue;
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(list);
    QString name = read ? read->text(QAccessible::Name).trimmed() : QString();
    while (name.endsWith(QLatin1Char(':'))) name.chop(1);
    if (!name.isEmpty()) line->setAccessibleName(name.trimmed());
  }
}

namespace {

// A list box read by its name, with its chosen entry as its value: the toolkit's own reading on
// this desktop gives the entry as the name, so that a screen reader says "Harbor Supply Co" where
// the box is the Profile box.
class NamedListBox : public QAccessibleWidget {
public:
  explicit NamedListBox(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<QComboBox*>(widget())->currentText();
    return QAccessibleWidget::text(t);
  }
};

// A window made of a plain widget is read as a window, not as a filler inside one.
QAccessibleInterface* readAsNamed(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("QComboBox")) return new NamedListBox(static_cast<QComboBox*>(widget));
  if (className == QLatin1String("QWidget") && widget->isWindow())
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

class BoxNaming : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window, or a page of a tab control shown later, when its boxes stand where they are seen.
    if (event->type() == QEvent::Show && watched->isWidgetType() && !watched->children().isEmpty())
      nameBoxesByLabels(*static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void nameControlsByLabels() {
  static BoxNaming* filter = nullptr;
  if (filter) return;
  filter = new BoxNaming;
  QApplication::instance()->installEventFilter(filter);
  QAccessible::installFactory(readAsNamed);
}

}  // namespace platform

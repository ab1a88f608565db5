#pragma once
// What a user finds wrong on a window as it is shown: a title cut in the title bar, two controls
// that one access key would press, a caption with two access keys, an access-key marker in what a
// screen reader reads, and text cut by the control or the window that holds it. Each fault is one
// line naming the control.
#include "platform/access_keys.h"
#include "platform/gui/window_titles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>

namespace window_checks {

inline QString nameOf(const QWidget* widget) {
  const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                      : widget->objectName();
  return name;
}

// The access keys a caption marks: each "&" before a character other than "&".
inline QList<QChar> accessKeys(const QString& caption) {
  QList<QChar> keys;
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') keys << caption[i + 1].toLower();
    ++i;
  }
  return keys;
}

// Who carries a caption: its name, or for a control without one its kind and caption, so that
// two unnamed labels are told apart.
inline QString ownerOf(const QWidget* widget, const QString& caption) {
  return widget->objectName().isEmpty() ? nameOf(widget) + " \"" + caption + "\"" : nameOf(widget);
}

// The captions of a window's controls that carry access keys, with who carries them; a label
// carries one only with a buddy, whose key it is.
inline QList<QPair<QString, QString>> captionsOf(const QWidget& window, bool shownOnly) {
  QList<QPair<QString, QString>> captions;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window) continue;
    if (shownOnly && !w->isVisibleTo(&window)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      // The scroll buttons of a tab bar and the like have no caption.
      if (!button->text().isEmpty()) captions.append({ownerOf(w, button->text()), button->text()});
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      captions.append({ownerOf(w, frame->title()), frame->title()});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->buddy()) captions.append({ownerOf(w, label->text()), label->text()});
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) captions.append({nameOf(w) + " tab", tabs->tabText(i)});
    } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
      for (QAction* a : menus->actions()) captions.append({"menu", a->text()});
    }
  }
  return captions;
}

// Two controls shown together with one access key, and captions with more than one.
inline void accessKeyFaults(const QList<QPair<QString, QString>>& captions, QStringList& faults) {
  QMap<QChar, QString> owners;
  for (const auto& [owner, caption] : captions) {
    const QList<QChar> keys = accessKeys(caption);
    if (keys.size() > 1) faults << owner + " \"" + caption + "\" has " + QString::number(keys.size()) + " access keys";
    if (keys.isEmpty()) continue;
    const QChar key = keys.first();
    if (owners.contains(key) && owners[key] != owner) {
      faults << owner + " \"" + caption + "\" shares Alt+" + key.toUpper() + " with " + owners[key];
    } else {
      owners.insert(key, owner);
    }
  }
}

inline int textWidth(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(text);
}

// Text that does not fit the control showing it.
inline void cutTextFaults(const QWidget& window, QStringList& faults) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisibleTo(&window)) continue;
    const QString name = nameOf(w);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const QRect room = label->contentsRect();
      if (label->wordWrap() || Qt::mightBeRichText(label->text())) {
        if (label->heightForWidth(label->width()) > label->height() || label->minimumSizeHint().width() > label->width())
          faults << name + " \"" + label->text() + "\" is cut";
        continue;
      }
      const QString shown = label->buddy() ? platform::accessKeyDisplayText(label->text()) : label->text();
      // The lines of the text, each as wide as it is drawn, within the label's margins.
      const int lines = int(shown.count(QLatin1Char('\n'))) + 1;
      int widest = 0;
      for (const QString& line : shown.split(QLatin1Char('\n'))) widest = qMax(widest, textWidth(label, line));
      const int indent = label->indent() > 0 ? label->indent() : 0;
      if (widest + indent + 2 * label->margin() > room.width() ||
          // A pixel of the font's leading below the last line may go.
          (lines - 1) * label->fontMetrics().lineSpacing() + label->fontMetrics().height() - 1 > room.height())
        faults << name + " \"" + shown + "\" is cut (" + QString::number(widest) + " wide in " +
                      QString::number(room.width()) + ", " + QString::number(lines) + " lines in " +
                      QString::number(room.height()) + ")";
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
      if (push->text().isEmpty()) continue;
      const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                         2 * push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
      const QString shown = platform::accessKeyDisplayText(push->text());
      if (textWidth(push, shown) + margin > push->width()) faults << name + " \"" + shown + "\" is cut";
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* button = static_cast<QAbstractButton*>(w);
      if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
        faults << name + " \"" + platform::accessKeyDisplayText(button->text()) + "\" is cut";
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      const QString shown = platform::accessKeyDisplayText(frame->title());
      if (!shown.isEmpty() && textWidth(frame, shown) + 12 > frame->width()) faults << name + " \"" + shown + "\" is cut";
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
      if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal) continue;
      if (textWidth(box, box->text()) + 8 > box->width()) faults << name + " \"" + box->text() + "\" is cut";
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (!combo->currentText().isEmpty() && textWidth(combo, combo->currentText()) + 24 > combo->width())
        faults << name + " \"" + combo->currentText() + "\" is cut";
    }
    // A control reaching out of the control or window that holds it is cut by it; what scrolls in
    // a list or a scroll area is not. Of a label only its text counts.
    QWidget* parent = w->parentWidget();
    if (!parent || qobject_cast<QAbstractScrollArea*>(parent->parentWidget())) continue;
    QRect drawn = w->geometry();
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !label->wordWrap() && label->pixmap().isNull()) {
      const QString shown = label->buddy() ? platform::accessKeyDisplayText(label->text()) : label->text();
      const QSize text = label->fontMetrics().size(0, shown);
      drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->contentsRect())
                  .translated(label->pos());
    }
    if (!drawn.isEmpty() && !parent->rect().contains(drawn)) faults << name + " reaches out of " + nameOf(parent);
  }
}

// A screen reader reads a control's name: no access-key marker may show in it, and every control
// the focus can reach has a name of its own, not its value (a list box read as its chosen entry).
inline void accessibleNameFaults(const QWidget& window, QStringList& faults) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisibleTo(&window)) continue;
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
      const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
      // What the control holds: a list's current entry, a box's text.
      QString value;
      if (auto* list = qobject_cast<QAbstractItemView*>(w)) value = list->currentIndex().data().toString().trimmed();
      else if (accessible) value = accessible->text(QAccessible::Value).trimmed();
      if (accessible && name.isEmpty()) faults << nameOf(w) + " has no name for a screen reader";
      else if (accessible && !value.isEmpty() && name == value && !qobject_cast<QAbstractButton*>(w))
        faults << nameOf(w) + " is named by its value \"" + value + "\"";
    }
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(w)) caption = frame->title();
    else if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
    else continue;
    // A label without a buddy shows its text as it stands: an "&" meant as a marker shows too.
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !label->buddy()) {
      for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&' && caption[i + 1].isLetterOrNumber()) {
          faults << nameOf(w) + " shows \"" + caption + "\" with its access-key marker";
          break;
        }
      continue;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    if (!accessible) continue;
    const QString read = accessible->text(QAccessible::Name);
    if (read.contains('&') && !platform::accessKeyDisplayText(caption).contains('&'))
      faults << nameOf(w) + " is read as \"" + read + "\"";
  }
}

// Makes the shown window the active one, as a user's click on it does.
inline bool activate(QWidget& window) {
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

// The controls of the window a user can reach by Tab, as they stand now.
inline QList<QWidget*> tabStops(const QWidget& window) {
  QList<QWidget*> stops;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisibleTo(&window) || !w->isEnabled()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    stops << w;
  }
  return stops;
}

// From every control that takes the focus, Tab and Shift+Tab, typed as a user types them, move
// the focus on. A reader that steps through its links first may take a Tab for each link.
inline void tabTrapFaults(QWidget& window, QStringList& faults) {
  if (!activate(window)) {
    faults << "the window cannot be made active";
    return;
  }
  for (QWidget* stop : tabStops(window)) {
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
      if (!window.isVisible()) return;
      if (!stop->isVisible() || !stop->isEnabled()) break;
      stop->setFocus(Qt::MouseFocusReason);
      QCoreApplication::processEvents();
      if (QApplication::focusWidget() != stop) break;  // a control that gives its focus away at once
      int presses = 0;
      while (QApplication::focusWidget() == stop && presses < 200) {
        QTest::keyClick(stop, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ++presses;
      }
      // A window with a single stop keeps it: Tab has nowhere else to go.
      if (QApplication::focusWidget() == stop && tabStops(window).size() > 1)
        faults << nameOf(stop) + " keeps the focus on " + (key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
  }
}

// A window with a Close or Cancel button closes on Escape, typed in the control that has the focus.
inline bool hasCloseOrCancel(const QWidget& window) {
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (b->window() != &window || !b->isVisibleTo(&window)) continue;
    const QString caption = platform::accessKeyDisplayText(b->text()).remove(QLatin1Char('.')).trimmed();
    if (caption.compare("Close", Qt::CaseInsensitive) == 0 || caption.compare("Cancel", Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}
// The window may be gone after it (a window deleted when it closes).
inline void escapeFaults(QWidget& window, QStringList& faults) {
  if (!hasCloseOrCancel(window) || !window.isVisible()) return;
  if (!activate(window)) return;
  QPointer<QWidget> shown = &window;
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
  QTest::keyClick(target, Qt::Key_Escape);
  QCoreApplication::processEvents();
  if (shown && shown->isVisible()) faults << "Escape leaves the window open";
}

// Every fault of the window as it is now shown; each page of its tab controls is shown in turn.
// Escape is typed last: the window may be closed, or gone, after it.
inline QStringList windowFaults(QWidget& window) {
  QStringList faults;
  if (!window.windowTitle().isEmpty() &&
      window.width() < platform::titleFitWidth(window.windowTitle(), window.font()))
    faults << "the title \"" + window.windowTitle() + "\" needs " +
                  QString::number(platform::titleFitWidth(window.windowTitle(), window.font())) + " pixels, the window is " +
                  QString::number(window.width());
  // A screen reader announces a window as one, never as a filler inside one.
  if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&window)) {
    const QAccessible::Role role = read->role();
    if (role != QAccessible::Window && role != QAccessible::Dialog && role != QAccessible::AlertMessage)
      faults << "the window is read with the role " + QString::number(int(role)) + ", not as a window";
  }
  QList<QTabWidget*> tabs;
  for (QTabWidget* t : window.findChildren<QTabWidget*>())
    if (t->isVisibleTo(&window)) tabs << t;
  auto checkShown = [&] {
    accessKeyFaults(captionsOf(window, true), faults);
    cutTextFaults(window, faults);
    accessibleNameFaults(window, faults);
    tabTrapFaults(window, faults);
  };
  if (tabs.isEmpty()) {
    checkShown();
  } else {
    for (QTabWidget* t : tabs) {
      const int current = t->currentIndex();
      for (int i = 0; i < t->count(); ++i) {
        t->setCurrentIndex(i);
        checkShown();
      }
      t->setCurrentIndex(current);
    }
  }
  // Each menu is a scope of its own: its items' keys.
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    QList<QPair<QString, QString>> items;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) items.append({menu->title() + " > " + a->text(), a->text()});
    accessKeyFaults(items, faults);
  }
  escapeFaults(window, faults);
  faults.removeDuplicates();
  return faults;
}

// Shows the window as its program shows it, expects no fault on it and hides it again.
inline void expectWhole(QWidget& window) {
  window.show();
  QCoreApplication::processEvents();
  const std::string name = nameOf(&window).toStdString() + " \"" + window.windowTitle().toStdString() + "\"";
  QPointer<QWidget> shown = &window;
  const QStringList faults = windowFaults(window);
  EXPECT_TRUE(faults.isEmpty()) << name << ":\n  " << faults.join("\n  ").toStdString();
  if (shown) shown->hide();
}

// The window made as its opener makes it (constructed from args, then loaded), read shown.
template <class Window, class... Args>
void expectLoadedWhole(Args&&... args) {
  Window window(std::forward<Args>(args)...);
  window.Form_Load();
  expectWhole(window);
}

}  // namespace window_checks

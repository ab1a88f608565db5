#include "common/pick_list_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>

namespace {

// The keys that choose an entry: the moves and a typed character that starts a name.
bool movesCurrent(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !key.text().isEmpty() &&
             key.text().at(0).unicode() > 32;
  }
}

class PickListKeys : public QObject {
public:
  PickListKeys(QAbstractItemView* list, std::function<void()> picked, std::function<void()> enter)
      : QObject(list), list_(list), picked_(std::move(picked)), enter_(std::move(enter)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && enter_) {
      event->accept();
      if (list_->currentIndex().isValid()) enter_();
      return true;
    }
    // The list moves its current entry itself; what it moved to is then picked, also when the
    // key found it already current (Home on the first entry, which the list made current when
    // it got the focus).
    const QPersistentModelIndex before = list_->currentIndex();
    // A list given the focus by Tab has its first entry current but none chosen: the first Down
    // chooses that entry, which the user has not yet seen marked, instead of passing over it.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && before.isValid() &&
        list_->selectionModel() && !list_->selectionModel()->hasSelection()) {
      list_->selectionModel()->setCurrentIndex(before, QItemSelectionModel::ClearAndSelect);
      if (picked_) picked_();
      return true;
    }
    static_cast<QObject*>(list_)->event(event);
    const QModelIndex after = list_->currentIndex();
    if (after.isValid() && (after != QModelIndex(before) || movesCurrent(*key)) && picked_) picked_();
    return true;
  }

private:
  QAbstractItemView* list_;
  std::function<void()> picked_;
  std::function<void()> enter_;
};

}  // namespace

void installPickListKeys(QAbstractItemView* list, std::function<void()> picked, std::function<void()> enter) {
  list->installEventFilter(new PickListKeys(list, std::move(picked), std::move(enter)));
}

#pragma once
// What the bill of lading window's dialogs share: their place at a fixed offset (twips) from
// the window's left and top edges, and the editing of their text boxes (the whole text selected on
// gaining the focus, Enter swallowed and the focus moved on).
#include <QHBoxLayout>
#include <QObject>
#include <QHash>
#include <QList>
#include <functional>

class QKeyEvent;
class QPushButton;
class QLineEdit;
class QWidget;

// Moves the dialog to the bill of lading window's left + leftTwips and top + topTwips.
void placeAtBolOffset(QWidget& dialog, const QWidget& bol, int leftTwips, int topTwips);

// A row of buttons at the right edge of a dialog; none of them presses on Enter by itself.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons);

// The character code a key press gives a KeyPress handler: 13 for Enter, 8 for Backspace, the
// typed character; 0 for keys that type nothing (Tab, arrows, shortcuts with Ctrl or Alt).
int keyAsciiOf(const QKeyEvent& key);

// Enter (13) is swallowed and the focus moves to the window's next control; other keys pass.
void enterMovesOn(QWidget& window, int& keyAscii);

// Routes the focus and key events of a dialog's boxes to the dialog's handlers. A handler that
// sets the key code to 0 swallows the key.
class BoxEvents : public QObject {
public:
  explicit BoxEvents(QObject* parent) : QObject(parent) {}
  void add(QLineEdit* box, std::function<void()> gotFocus, std::function<void(int&)> keyPress = {});

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Handlers {
    std::function<void()> gotFocus;
    std::function<void(int&)> keyPress;
  };
  QHash<QObject*, Handlers> handlers_;
};

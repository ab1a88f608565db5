#pragma once
// What a screen reader says for a box: the text of its label. A label that is the box's buddy
// names it already; a box whose label stands beside it or as the heading of its column (a grid of
// boxes, a row of weights under "Weight") is given that text as its name when its window is
// shown. A name the window set itself stays.
#include <QString>

class QWidget;

namespace platform {

// The name the box's labels give it: the label on its left, after the heading of its column when
// it has one ("Single Line MC"); empty when no label stands there.
QString labelNameOf(const QWidget& box);

// Names the unnamed boxes in a window, or a part of one, by their labels.
void nameBoxesByLabels(QWidget& window);

// Names the boxes of every window of the program as it is shown, has list boxes read by their
// names (not by their chosen entries) and plain windows read as windows; call once the
// application exists.
void nameControlsByLabels();

}  // namespace platform

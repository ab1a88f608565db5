#pragma once
// Help documents. A help document named in the settings as "X.chm" is a folder of HTML pages "X"
// beside it (its extension dropped); a topic such as "html\rate7cdj.htm" is a page of that folder,
// shown in the program's help viewer. A topic the folder lacks opens the document at its
// contents: a list of its pages. When only the named file itself exists it is handed to the
// desktop's opener. "NONE" shows nothing.
#include <QString>

class QTextBrowser;
class QWidget;

// Where the page of a topic is: the path of the existing page, or empty when there is none.
QString helpTopicPage(const QString& document, const QString& topic);

// Whether the document is there, as its folder of pages or as the named file.
bool helpDocumentFound(const QString& document);

// Shows a topic of a help document. False when the document is "NONE" or nothing could be shown
// (the user is told when a configured document is missing).
bool ShowHelpTopic(const QString& document, const QString& topic);

// The page reader of the program's help window (nullptr until a page was shown); it carries the
// window's title.
QTextBrowser* helpViewer();
// The help window itself, with its Close button (nullptr until a page was shown).
QWidget* helpWindow();
void closeHelpViewer();

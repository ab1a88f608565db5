#include "common/help_viewer.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/url_opener.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace {

QPointer<QTextBrowser>& viewer() {
  static QPointer<QTextBrowser> browser = (platform::registerStateReset(closeHelpViewer), nullptr);
  return browser;
}

// The folder of pages of a document, or empty when there is none. The folder is beside the
// named file; a path of a Windows installation ("C:\RATER\Rating.chm") is found under the program
// folder, or by the folder's own name in it, as data files are.
QString documentFolder(const QString& document) {
  QString folder = QString(document).replace('\\', '/');
  const int slash = folder.lastIndexOf('/');
  const int dot = folder.lastIndexOf('.');
  if (dot > slash) folder.truncate(dot);
  const QString folderName = folder.section('/', -1);
  if (folderName.isEmpty()) return {};
  const bool installationPath = folder.startsWith('/') || (folder.size() >= 2 && folder[1] == ':');
  QStringList candidates{folder};
  if (installationPath) candidates << folderName;
  for (const QString& candidate : candidates) {
    const QString resolved = platform::resolveFile(candidate);
    const QFileInfo info(resolved);
    if (info.isDir() && resolved.endsWith(folderName, Qt::CaseInsensitive)) return info.absoluteFilePath();
  }
  return {};
}

// The title of a page, or its file name when it has none. Only the page's start is read: the
// title stands in its head.
QString pageTitle(const QString& path) {
  QFile page(path);
  QString title;
  if (page.open(QIODevice::ReadOnly)) {
    static const QRegularExpression titleTag(QStringLiteral("<title>(.*?)</title>"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = titleTag.match(QString::fromLatin1(page.read(8192)));
    if (match.hasMatch()) title = match.captured(1).simplified();
  }
  return title.isEmpty() ? QFileInfo(path).fileName() : title;
}

// The contents of a document: its pages by title, each a link to the page.
QString contentsPage(const QString& folder) {
  QMap<QString, QString> pages;  // title and path, in title order
  QDirIterator it(folder, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    pages.insert(pageTitle(path) + QLatin1Char('\n') + path, path);
  }
  const QString name = QFileInfo(folder).fileName().toHtmlEscaped();
  QString html = QStringLiteral("<html><head><title>%1 Contents</title></head><body><h2>%1</h2><ul>").arg(name);
  for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
    html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                .arg(QUrl::fromLocalFile(page.value()).toString(QUrl::FullyEncoded),
                     page.key().section(QLatin1Char('\n'), 0, 0).toHtmlEscaped());
  }
  return html + QStringLiteral("</ul></body></html>");
}

QTextBrowser& shownViewer() {
  // Asked from a modal dialog, the viewer is a window of that dialog: otherwise the dialog
  // blocks it until it is closed.
  QWidget* owner = QApplication::activeModalWidget();
  if (!viewer()) {
    viewer() = new QTextBrowser(owner);
    viewer()->setWindowFlag(Qt::Window);
    viewer()->setObjectName("helpViewer");
    viewer()->setAttribute(Qt::WA_DeleteOnClose);
    viewer()->setOpenExternalLinks(true);
    viewer()->resize(640, 520);
    // Each page shown, also by a link, names the window.
    QObject::connect(viewer(), &QTextBrowser::sourceChanged, viewer(), [] {
      viewer()->setWindowTitle(viewer()->documentTitle().isEmpty() ? QStringLiteral("Help") : viewer()->documentTitle());
    });
  } else if (viewer()->parentWidget() != owner) {
    viewer()->setParent(owner, Qt::Window);
  }
  if (owner) {
    QRect place(QPoint(), viewer()->size());
    place.moveCenter(owner->frameGeometry().center());
    viewer()->move(place.topLeft());
  }
  return *viewer();
}

void raise(QTextBrowser& browser) {
  browser.setWindowTitle(browser.documentTitle().isEmpty() ? QStringLiteral("Help") : browser.documentTitle());
  browser.show();
  browser.raise();
  browser.activateWindow();
}

}  // namespace

QString helpTopicPage(const QString& document, const QString& topic) {
  const QString folder = documentFolder(document);
  const QString topicPath = QString(topic).replace('\\', '/');
  if (folder.isEmpty() || topicPath.isEmpty()) return {};
  // A page must keep its folder: a stray page of the same name elsewhere is not this document's.
  const QString resolved = platform::resolveFile(folder + '/' + topicPath);
  const QFileInfo info(resolved);
  if (info.isFile() && resolved.endsWith(QFileInfo(folder).fileName() + '/' + topicPath, Qt::CaseInsensitive))
    return info.absoluteFilePath();
  return {};
}

bool helpDocumentFound(const QString& document) {
  return !documentFolder(document).isEmpty() || platform::fileExists(document);
}

bool ShowHelpTopic(const QString& document, const QString& topic) {
  if (document == QLatin1String("NONE")) return false;
  const QString folder = documentFolder(document);
  if (!folder.isEmpty()) {
    const QString page = helpTopicPage(document, topic);
    QTextBrowser& browser = shownViewer();
    if (page.isEmpty()) {
      browser.setHtml(contentsPage(folder));
    } else {
      browser.setSource(QUrl::fromLocalFile(page));
    }
    raise(browser);
    return true;
  }
  if (platform::fileExists(document)) return platform::openAddress(document);
  platform::MsgBox("The help file " + document + " was not found.", platform::MsgButtons::OK,
                   platform::MsgIcon::Exclamation, "Help");
  return false;
}

QTextBrowser* helpViewer() { return viewer(); }

void closeHelpViewer() {
  if (viewer()) delete viewer().data();
}

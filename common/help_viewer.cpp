#include "common/help_viewer.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/url_opener.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPointer<QWidget>& window() {
  static platform::ProgramState<QPointer<QWidget>> shown(closeHelpViewer);
  return shown.value();
}

QPointer<QTextBrowser>& viewer() {
  static QPointer<QTextBrowser> browser;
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

// What the user is told of a help document that is not there: where its pages were looked for
// and what to put there.
QString missingHelpText(const QString& document) {
  QString name = QString(document).replace('\\', '/').section('/', -1);
  const int dot = name.lastIndexOf('.');
  const QString folderName = dot > 0 ? name.left(dot) : name;
  const QString folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(folderName));
  return QStringLiteral("The help file %1 was not found.\n\nThe help pages were looked for in the folder %2. "
                        "Install the help folder \"%3\" of the program there (or the file %1 beside the program) "
                        "to see help.")
      .arg(document, folder, folderName);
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

// The window's title is the page's; the reader carries it too, as the page's name.
void nameWindow() {
  const QString title = viewer()->documentTitle().isEmpty() ? QStringLiteral("Help") : viewer()->documentTitle();
  window()->setWindowTitle(title);
  viewer()->setWindowTitle(title);
}

// The help window: the page reader and a Close button; Escape closes it too.
void makeWindow(QWidget* owner) {
  window() = new QWidget(owner, Qt::Window);
  window()->setObjectName("helpWindow");
  window()->setAttribute(Qt::WA_DeleteOnClose);
  viewer() = new QTextBrowser(window());
  viewer()->setObjectName("helpViewer");
  viewer()->setOpenExternalLinks(true);
  viewer()->setAccessibleName(QStringLiteral("Help page"));
  auto* close = new QPushButton(QStringLiteral("&Close"), window());
  close->setObjectName("cmdHelpClose");
  QObject::connect(close, &QPushButton::clicked, window(), &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window());
  QObject::connect(escape, &QShortcut::activated, close, &QPushButton::click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(window());
  layout->addWidget(viewer());
  layout->addLayout(buttons);
  window()->resize(640, 560);
  // Each page shown, also by a link, names the window.
  QObject::connect(viewer(), &QTextBrowser::sourceChanged, viewer(), [] { nameWindow(); });
}

QTextBrowser& shownViewer() {
  // Asked from a modal dialog, the viewer is a window of that dialog: otherwise the dialog
  // blocks it until it is closed.
  QWidget* owner = QApplication::activeModalWidget();
  if (!window()) {
    makeWindow(owner);
  } else if (window()->parentWidget() != owner) {
    window()->setParent(owner, Qt::Window);
  }
  // It opens over the window that asked for it, not where the desktop would put a new window.
  QWidget* asker = owner ? owner : QApplication::activeWindow();
  if (asker == window()) asker = nullptr;
  if (asker && (owner || !window()->isVisible())) {
    QRect place(QPoint(), window()->size());
    place.moveCenter(asker->frameGeometry().center());
    window()->move(place.topLeft());
  }
  return *viewer();
}

void raise(QTextBrowser&) {
  nameWindow();
  window()->show();
  window()->raise();
  window()->activateWindow();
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
  platform::MsgBox(missingHelpText(document), platform::MsgButtons::OK, platform::MsgIcon::Exclamation, "Help");
  return false;
}

QTextBrowser* helpViewer() { return viewer(); }

QWidget* helpWindow() { return window(); }

void closeHelpViewer() {
  if (window()) delete window().data();
}

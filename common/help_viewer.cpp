#include "common/help_viewer.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/url_opener.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

QPointer<QTextBrowser>& viewer() {
  static QPointer<QTextBrowser> browser;
  return browser;
}

}  // namespace

QString helpTopicPage(const QString& document, const QString& topic) {
  QString folder = QString(document).replace('\\', '/');
  const int slash = folder.lastIndexOf('/');
  const int dot = folder.lastIndexOf('.');
  if (dot > slash) folder.truncate(dot);
  const QString topicPath = QString(topic).replace('\\', '/');
  const QString folderName = folder.section('/', -1);
  if (folderName.isEmpty() || topicPath.isEmpty()) return {};
  // The folder beside the named file; a path of a Windows installation ("C:\RATER\Rating.chm") is
  // found under the program folder, or by the folder's own name in it, as data files are. A page
  // must keep its folder: a stray page of the same name elsewhere is not this document's.
  const QString tail = folderName + '/' + topicPath;
  const bool installationPath = folder.startsWith('/') || (folder.size() >= 2 && folder[1] == ':');
  QStringList candidates{folder + '/' + topicPath};
  if (installationPath) candidates << tail;
  for (const QString& candidate : candidates) {
    const QString resolved = platform::resolveFile(candidate);
    const QFileInfo info(resolved);
    if (info.isFile() && resolved.endsWith(tail, Qt::CaseInsensitive)) return info.absoluteFilePath();
  }
  return {};
}

bool ShowHelpTopic(const QString& document, const QString& topic) {
  if (document == QLatin1String("NONE")) return false;
  const QString page = helpTopicPage(document, topic);
  if (!page.isEmpty()) {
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
    } else if (viewer()->parentWidget() != owner) {
      viewer()->setParent(owner, Qt::Window);
    }
    if (owner) {
      QRect place(QPoint(), viewer()->size());
      place.moveCenter(owner->frameGeometry().center());
      viewer()->move(place.topLeft());
    }
    viewer()->setSource(QUrl::fromLocalFile(page));
    viewer()->setWindowTitle(viewer()->documentTitle().isEmpty() ? QStringLiteral("Help") : viewer()->documentTitle());
    viewer()->show();
    viewer()->raise();
    viewer()->activateWindow();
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

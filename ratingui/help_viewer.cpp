/*
 * Finds a help topic as a page in a folder named after the help document and shows it in a single
 * reused browser window. Without such a page it opens the document itself, and if that is missing
 * too it tells the user.
 */
#include "ratingui/help_viewer.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/url_opener.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The QPointer turns null when the window deletes itself on closing, so the next topic creates a
// new one.
QPointer<QTextBrowser>& viewer() {
  static QPointer<QTextBrowser> browser;
  return browser;
}

}  // namespace

QString helpTopicPage(const QString& document, const QString& topic) {
  QString folder = QString(document).replace('\\', '/');
  const int slash = folder.lastIndexOf('/');
  const int dot = folder.lastIndexOf('.');
  // Drops the extension only if the dot is in the file name: "help/rates.chm" becomes
  // "help/rates", while "v1.2/rates" stays.
  if (dot > slash) folder.truncate(dot);
  const QString page = folder + '/' + QString(topic).replace('\\', '/');
  return platform::fileExists(page) ? QFileInfo(platform::resolveFile(page)).absoluteFilePath() : QString();
}

bool ShowHelpTopic(const QString& document, const QString& topic) {
  if (document == QLatin1String("NONE")) return false;
  const QString page = helpTopicPage(document, topic);
  if (!page.isEmpty()) {
    if (!viewer()) {
      viewer() = new QTextBrowser;
      viewer()->setObjectName("helpViewer");
      viewer()->setAttribute(Qt::WA_DeleteOnClose);
      viewer()->setOpenExternalLinks(true);
      viewer()->resize(640, 520);
    }
    viewer()->setSource(QUrl::fromLocalFile(page));
    // The title is known only once setSource has loaded the page.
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

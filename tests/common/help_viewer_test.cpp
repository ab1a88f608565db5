// Help documents as folders of pages: a topic's page, the contents when the topic is missing, the
// desktop's opener for a bare file, the message for a missing document; the help window opening
// over the window that asked for it; and the demo's help holding every topic the programs ask for.
#include "common/help_viewer.h"

#include "platform/url_opener.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

class HelpViewerTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setUrlOpener([this](const QString& url) {
      opened << url;
      return true;
    });
  }
  void page(const QString& path, const QByteArray& title) {
    QDir(folder.path()).mkpath(QFileInfo(path).path());
    folder.write(path, "<html><head><title>" + title + "</title></head><body>" + title + " page</body></html>");
  }
  static QString shownPage() { return helpViewer() ? helpViewer()->source().toLocalFile() : QString(); }

  ProgramFolder folder;
  ScriptedInteraction ui;
  QStringList opened;
};

TEST_F(HelpViewerTest, ATopicShowsItsPageAndAMissingTopicTheDocumentsContents) {
  page("Rating/html/rate7cdj.htm", "Shipment Rating");
  page("Rating/html/rate7k4s.htm", "Search for City or ZIP Code");
  EXPECT_TRUE(ShowHelpTopic("Rating.chm", "html\\rate7k4s.htm"));
  EXPECT_TRUE(shownPage().endsWith("Rating/html/rate7k4s.htm"));
  EXPECT_EQ(helpViewer()->windowTitle(), "Search for City or ZIP Code");

  // The document is there: its contents, every page by its title, each a link to the page.
  EXPECT_TRUE(ShowHelpTopic("C:\\RATER\\RATING.CHM", "html\\rate7x9v.htm"));
  ASSERT_NE(helpViewer(), nullptr);
  EXPECT_TRUE(helpViewer()->isVisible());
  EXPECT_EQ(helpViewer()->windowTitle(), "Rating Contents");
  const QString contents = helpViewer()->toPlainText();
  EXPECT_TRUE(contents.contains("Shipment Rating")) << contents.toStdString();
  EXPECT_TRUE(contents.contains("Search for City or ZIP Code"));
  EXPECT_TRUE(helpViewer()->toHtml().contains(QUrl::fromLocalFile(folder.filePath("Rating/html/rate7cdj.htm")).toString()));
  EXPECT_TRUE(ui.messages().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpViewerTest, TheHelpWindowOpensOverTheWindowThatAskedForIt) {
  page("Rating/html/rate7cdj.htm", "Shipment Rating");
  closeHelpViewer();
  QWidget asker;
  asker.setGeometry(300, 200, 500, 400);
  asker.show();
  QApplication::setActiveWindow(&asker);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&asker));
  ASSERT_TRUE(ShowHelpTopic("Rating.chm", "html\\rate7cdj.htm"));
  ASSERT_NE(helpWindow(), nullptr);
  const QPoint centre = helpWindow()->frameGeometry().center();
  EXPECT_LE((centre - asker.frameGeometry().center()).manhattanLength(), 6)
      << centre.x() << "," << centre.y() << " over " << asker.frameGeometry().center().x() << ","
      << asker.frameGeometry().center().y();
  closeHelpViewer();
}

TEST_F(HelpViewerTest, ABareFileGoesToTheDesktopAndAMissingDocumentIsNamed) {
  EXPECT_FALSE(helpDocumentFound("Rating.chm"));
  ui.answerNext(platform::MsgResult::OK);
  EXPECT_FALSE(ShowHelpTopic("Rating.chm", "html\\rate7cdj.htm"));
  ASSERT_EQ(ui.messages().size(), 1);
  // The message names where the pages were looked for and what to install there.
  EXPECT_EQ(ui.messages()[0].text,
            "The help file Rating.chm was not found.\n\nThe help pages were looked for in the folder " +
                QDir::toNativeSeparators(QDir::current().absoluteFilePath("Rating")) +
                ". Install the help folder \"Rating\" of the program there (or the file Rating.chm beside the "
                "program) to see help.");
  EXPECT_EQ(ui.messages()[0].title, "Help");

  folder.write("Rating.chm", "ITSF");
  EXPECT_TRUE(helpDocumentFound("Rating.chm"));
  EXPECT_TRUE(ShowHelpTopic("Rating.chm", "html\\rate7cdj.htm"));
  EXPECT_EQ(opened, QStringList{"Rating.chm"});
  EXPECT_EQ(helpViewer(), nullptr);

  EXPECT_FALSE(ShowHelpTopic("NONE", "html\\rate7cdj.htm"));
  EXPECT_EQ(ui.messages().size(), 1);
}

// The demo folder's help, as the build copies it: every document and topic that a menu command
// or a button of either program asks for has its page.
TEST_F(HelpViewerTest, TheDemoHelpHoldsEveryTopicAsked) {
  const QDir source(QStringLiteral(KOLT_SOURCE_DIR "/sample/help"));
  for (QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString file = it.next();
    const QString relative = source.relativeFilePath(file);
    QDir(folder.path()).mkpath(QFileInfo(relative).path());
    ASSERT_TRUE(QFile::copy(file, folder.filePath(relative))) << relative.toStdString();
  }
  const struct {
    const char* document;
    const char* topic;
  } asked[] = {
      {"Rating.chm", "html\\rate7cdj.htm"},   // Help > Contents, Accessorials
      {"Rating.chm", "html\\rate7k4s.htm"},   // city/ZIP search
      {"Rating.chm", "html\\rate7x9v.htm"},   // profile editor
      {"Rating.chm", "html\\rate616c.htm"},   // print dialog
      {"Rating.chm", "html\\rate5jsj.htm"},   // save setup
      {"Guide.chm", "html\\vrnl56eo.htm"},    // service guide
      {"Rules.chm", "html\\cover.htm"},       // rules tariff
      {"BolHelp.chm", "html\\bolh0001.htm"},  // the bill of lading window
  };
  for (const auto& a : asked) EXPECT_FALSE(helpTopicPage(a.document, a.topic).isEmpty()) << a.document << " " << a.topic;
}

}  // namespace

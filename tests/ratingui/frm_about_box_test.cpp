// The product About box: its lines from the settings and the program file, the wide box of a long
// product name, the text lines and the title's ampersand.
#include "engine/settings_getters.h"
#include "platform/gui/twips.h"
#include "ratingui/frm_about_box.h"
#include "ratingui/frm_rating_form.h"
#include "tests/support/program_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontInfo>
#include <QPixmap>
#include <QStringList>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include "tests/support/scripted_interaction.h"
#include <gtest/gtest.h>

// QString is a global type, so this printer must be global too: GoogleTest finds it by
// argument-dependent lookup and would miss it inside the unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Sizes and places are given in twips.
int px(int twips) { return platform::twipsToPixels(twips); }

class AboutBoxTest : public ::testing::Test {
protected:
  ProgramFolder folder;
};

// Forty characters is the longest name for the normal box. The forty-first widens it by 1260
// twips, moves the OK button by the same 1260 and shifts Label2 to Label6 right by 1020.
TEST_F(AboutBoxTest, ALongProductNameWidensTheBox) {
  const QString forty(40, 'N');
  const struct {
    QString name;
    int width;
    int okLeft;
    int labelLeft;  // Label2 to Label6
    int left;       // placed from the rating window's left
  } cases[] = {
      {forty, 6300, 5280, 1050, 1185},
      {forty + "N", 7560, 6540, 1050 + 1020, 510},
  };
  // With the rating window at a known place, the position checks can subtract 100 and 60 and
  // compare the offset alone.
  RatingForm().move(100, 60);
  for (const auto& c : cases) {
    folder.writeIni("[Main Menu]\nProduct Name=" + c.name.toLatin1() + "\n");
    frmAboutBox box(RatingForm());
    box.Form_Load();
    EXPECT_EQ(box.width(), px(c.width)) << c.name.size();
    EXPECT_EQ(box.height(), px(2775));
    EXPECT_EQ(box.cmdAboutOkay->x(), px(c.okLeft));
    EXPECT_EQ(box.Label1->text(), c.name);
    for (QLabel* label : {box.Label2, box.Label3, box.Label4, box.Label5, box.Label6}) {
      EXPECT_EQ(label->x(), px(c.labelLeft)) << c.name.size();
    }
    // In the wide box the name label leaves 30 twips free on both sides: 30 + 7500 + 30 = 7560.
    if (c.width > 6300) {
      EXPECT_EQ(box.Label1->x(), px(30));
      EXPECT_EQ(box.Label1->width(), px(7500));
    }
    EXPECT_EQ(box.x() - 100, px(c.left));
    EXPECT_EQ(box.y() - 60, px(1980));
  }
}

// Title and label treat ampersands differently: "A && B && C" gives "A & B && C" in the title but
// "A & B & C" in Label1. A missing name and NONE act alike: the title is "About " with its
// trailing blank, and Label1 shows a fallback name.
TEST_F(AboutBoxTest, TitleAndProductLine) {
  const struct {
    QByteArray ini;
    QString title;
    QString product;
  } cases[] = {
      {"[Main Menu]\nProduct Name=Kestrel && Sons Rating\n", "About Kestrel & Sons Rating", "Kestrel & Sons Rating"},
      // only the first doubled ampersand is undone in the title
      {"[Main Menu]\nProduct Name=A && B && C\n", "About A & B && C", "A & B & C"},
      {"[Main Menu]\nProduct Name=Shipment Rating\n", "About Shipment Rating", "Shipment Rating"},
      {"", "About ", "Rozuvozo Dirar Ezo Zozirir"},
      {"[Main Menu]\nProduct Name=NONE\n", "About ", "Rozuvozo Dirar Ezo Zozirir"},
  };
  for (const auto& c : cases) {
    folder.writeIni(c.ini);
    frmAboutBox box(RatingForm());
    box.Form_Load();
    EXPECT_EQ(box.windowTitle(), c.title) << c.ini.constData();
    EXPECT_EQ(box.Label1->text(), c.product) << c.ini.constData();
  }
}

TEST_F(AboutBoxTest, VersionProgramFileCopyrightAndTariffLines) {
  folder.writeIni(
      "[Main Menu]\nProduct Version=7.2.1\nCopyright Date=  Copyright 2026 Kestrel Freight Lines  \n"
      "[Rating]\nTariff Label=Tariff KST001\n");
  frmAboutBox box(RatingForm());
  box.Form_Load();
  EXPECT_EQ(box.Label5->text(), "Version 7.2.1");
  EXPECT_EQ(box.Label4->text(), "Copyright 2026 Kestrel Freight Lines");
  EXPECT_EQ(box.Label6->text(), "Tariff KST001");
  EXPECT_EQ(box.Label2->text(), "Shipment Rating");
  // The program file's own name in lower case with ".exe", its date and its size.
  const QFileInfo program(QCoreApplication::applicationFilePath());
  EXPECT_EQ(box.Label3->text(), "(" + program.completeBaseName().toLower() + ".exe:  " +
                                    program.lastModified().date().toString("M/d/yyyy") + " - " +
                                    QString::number(program.size()) + " bytes)");
  EXPECT_TRUE(box.Text1->isHidden());

  // Without them: no version, the program file's copyright.
  folder.writeIni("");
  // This box is loaded after the settings were emptied and must show nothing kept from the first
  // one.
  frmAboutBox bare(RatingForm());
  bare.Form_Load();
  EXPECT_EQ(bare.Label5->text(), "");
  EXPECT_EQ(bare.Label4->text(), ProgramFileCopyright());
  // Without this check two empty texts would satisfy the comparison above.
  EXPECT_FALSE(ProgramFileCopyright().isEmpty());
  EXPECT_EQ(bare.Label6->text(), "");
}

TEST_F(AboutBoxTest, TextLinesLengthenTheBox) {
  const struct {
    QByteArray ini;
    QString text;
    int textLeft;
  } cases[] = {
      // line 3 alone: two empty lines before it
      {"[ABOUT]\nAbout Text Line 3=Call 1-800-555-0100\n", "\n\nCall 1-800-555-0100\n", 315},
      {"[ABOUT]\nAbout Text Line 1=First\nAbout Text Line 2=NONE\nAbout Text Line 50=Last\n",
       "First\n" + QString(48, '\n') + "Last\n", 315},
      {"[Main Menu]\nProduct Name=" + QByteArray(41, 'W') + "\n[ABOUT]\nAbout Text Line 1=Only\n", "Only\n", 525},
  };
  for (const auto& c : cases) {
    folder.writeIni(c.ini);
    frmAboutBox box(RatingForm());
    box.Form_Load();
    // 5550 is twice the 2775 of the box without text; the text area ends at 2100 + 2000 = 4100,
    // above Label4 at 4900.
    EXPECT_EQ(box.height(), px(5550));
    EXPECT_FALSE(box.Text1->isHidden());
    EXPECT_TRUE(box.Text1->isEnabled());
    EXPECT_EQ(box.Text1->toPlainText(), c.text) << c.ini.constData();
    EXPECT_EQ(box.Text1->x(), px(c.textLeft));
    EXPECT_EQ(box.Text1->y(), px(2100));
    EXPECT_EQ(box.Text1->width(), px(4455));
    EXPECT_EQ(box.Text1->height(), px(2000));
    EXPECT_EQ(box.Label4->y(), px(4900));
  }
}

TEST_F(AboutBoxTest, ShowsTheRatingIconAndClosesByOk) {
  QImage icon(16, 16, QImage::Format_RGB32);
  icon.fill(Qt::blue);
  // The format is named because save would otherwise choose it from the .ico suffix; the file
  // holds BMP data.
  ASSERT_TRUE(icon.save(folder.filePath("rticon.ico"), "BMP"));
  folder.writeIni("");
  frmAboutBox box(RatingForm());
  box.Form_Load();
  EXPECT_FALSE(box.Picture1->pixmap().isNull());
  // -1 is neither Accepted nor Rejected, so the result checked below can only come from the click.
  box.setResult(-1);
  box.cmdAboutOkay_Click();
  EXPECT_EQ(box.result(), int(QDialog::Accepted));
}

// The product name's larger title font is a real size (no "point size <= 0" warning), and the
// demo folder has the icon the box shows.
TEST_F(AboutBoxTest, TheTitleFontIsLargerAndTheDemoHasItsIcon) {
  // Static because a message handler is a plain function pointer: the lambda may not capture, so
  // it cannot reach an ordinary local. The list is cleared for repeated runs in one process.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    warnings << text;
  });
  folder.writeIni("[Main Menu]\nProduct Name=Shipment Rating\n");
  frmAboutBox box(RatingForm());
  box.Form_Load();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.filter("Point size").isEmpty()) << warnings.join("|").toStdString();
  // QFontInfo gives the pixel size really used, while QFont::pixelSize is -1 for a font set in
  // points.
  EXPECT_GT(QFontInfo(box.Label1->font()).pixelSize(), QFontInfo(box.Label2->font()).pixelSize());
  EXPECT_TRUE(box.Label1->font().bold());

  EXPECT_FALSE(QPixmap(KOLT_DEMO_DIR "/rticon.ico").isNull());
}

TEST_F(AboutBoxTest, HelpMenuOpensTheBox) {
  folder.writeIni("[Main Menu]\nProduct Name=Shipment Rating\n");
  ScriptedInteraction ui;
  ui.answerNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmAboutBox");
    EXPECT_EQ(dialog.windowTitle(), "About Shipment Rating");
    return int(QDialog::Accepted);
  });
  RatingForm().mnuHelpAbout_Click();
  // The checks inside the answer run only when a dialog opens; the count proves that one did.
  EXPECT_EQ(ui.modalCount(), 1);
}

}  // namespace

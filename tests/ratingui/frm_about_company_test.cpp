// The carrier's About box: the title's ampersand, the address lines present, empty or absent, the
// logo's size about its design centre, and its place beside the rating window.
#include "engine/settings_getters.h"
#include "platform/gui/twips.h"
#include "platform/program_state.h"
#include "ratingui/frm_about_company.h"
#include "ratingui/frm_rating_form.h"
#include "tests/support/program_folder.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include "tests/support/scripted_interaction.h"
#include <gtest/gtest.h>

// Kept outside the unnamed namespace, where GoogleTest's argument-dependent lookup for the global
// QString finds it.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Sizes and places are given in twips.
int px(int twips) { return platform::twipsToPixels(twips); }

class AboutCompanyTest : public ::testing::Test {
protected:
  ProgramFolder folder;
};

// The title turns the first "&&" into "&" and leaves the rest, single ones included. The label
// loses a single "&", so "Kestrel & Sons" is left with two blanks, and each "&&" becomes "&".
TEST_F(AboutCompanyTest, TitleKeepsASingleAmpersandAndUndoesTheFirstDoubledOne) {
  const struct {
    QByteArray ini;
    QString title;
    QString name;  // Label1 as shown; null: hidden
  } cases[] = {
      {"Carrier Name=Kestrel & Sons\n", "About Kestrel & Sons", "Kestrel  Sons"},
      {"Carrier Name=Kestrel && Sons\n", "About Kestrel & Sons", "Kestrel & Sons"},
      {"Carrier Name=A&&B&&C\n", "About A&B&&C", "A&B&C"},
      {"Carrier Name=Kestrel &\n", "About Kestrel &", "Kestrel "},
      {"Carrier Name=NONE\n", "", QString()},
      {"", "", QString()},
  };
  for (const auto& c : cases) {
    // Drops program state left by the previous case before the next box is loaded.
    platform::resetProgramState();
    folder.writeIni("[Main Menu]\n" + c.ini);
    frmAboutCompany box(RatingForm());
    box.Form_Load();
    EXPECT_EQ(box.windowTitle(), c.title) << c.ini.constData();
    // isHidden rather than isVisible: the box is never shown here, so isVisible would be false for
    // every label.
    EXPECT_EQ(box.Label1->isHidden(), c.name.isNull()) << c.ini.constData();
    if (!c.name.isNull()) {
      EXPECT_EQ(box.Label1->text(), c.name) << c.ini.constData();
    }
  }
}

TEST_F(AboutCompanyTest, AddressLinesPresentEmptyOrAbsent) {
  folder.writeIni(
      "[Main Menu]\nCarrier Name=Kestrel Freight Lines\nCarrier Address1=12 Harbor Road\nCarrier Address2=\n"
      "Carrier Web Address=www.kestrel.example\n");
  frmAboutCompany box(RatingForm());
  box.Form_Load();
  EXPECT_FALSE(box.Label2->isHidden());
  EXPECT_EQ(box.Label2->text(), "12 Harbor Road");
  // present but empty: an empty, visible line
  EXPECT_FALSE(box.Label3->isHidden());
  EXPECT_EQ(box.Label3->text(), "");
  // absent: hidden
  EXPECT_TRUE(box.Label5->isHidden());
  EXPECT_TRUE(box.Label4->isHidden());
  EXPECT_FALSE(box.Label6->isHidden());
  EXPECT_EQ(box.Label6->text(), "www.kestrel.example");

  // Replaces the earlier settings, so the address lines of the first part are gone and only the
  // carrier name remains.
  folder.writeIni("[Main Menu]\nCarrier Name=Kestrel Freight Lines\n");
  frmAboutCompany bare(RatingForm());
  bare.Form_Load();
  for (QLabel* label : {bare.Label2, bare.Label3, bare.Label4, bare.Label5, bare.Label6}) {
    EXPECT_TRUE(label->isHidden());
  }
}

// The centre stays at 240 + 750 = 990 both ways. A logo 900 wide starts at 990 - 450 = 540 and one
// 600 high at 990 - 300 = 690; 2100 wide gives 990 - 1050 = -60. The fraction of 2100.7 is cut,
// not rounded up to 2101, and a zero in either size discards both.
TEST_F(AboutCompanyTest, LogoSizeIsTakenAboutItsDesignCentre) {
  QImage logo(40, 40, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  ASSERT_TRUE(logo.save(folder.filePath("kestrel.bmp"), "BMP"));
  const struct {
    QByteArray size;
    QRect twipsRect;
  } cases[] = {
      // the design box: 1500 x 1500 at 240, 240
      {"", {240, 240, 1500, 1500}},
      {"Small Logo Width=900\nSmall Logo Height=0\n", {240, 240, 1500, 1500}},
      {"Small Logo Width=0\nSmall Logo Height=600\n", {240, 240, 1500, 1500}},
      // smaller: moves down and right by half the difference
      {"Small Logo Width=900\nSmall Logo Height=600\n", {540, 690, 900, 600}},
      // larger: moves up and left
      {"Small Logo Width=2100.7\nSmall Logo Height=1800\n", {-60, 90, 2100, 1800}},
  };
  for (const auto& c : cases) {
    folder.writeIni("[Rating]\nPicture File=kestrel.bmp\n[About Company]\n" + c.size);
    platform::resetProgramState();
    frmAboutCompany box(RatingForm());
    box.Form_Load();
    const QRect& t = c.twipsRect;
    EXPECT_EQ(box.Picture1->geometry(), QRect(px(t.x()), px(t.y()), px(t.width()), px(t.height()))) << c.size.constData();
    EXPECT_FALSE(box.Picture1->isHidden());
    EXPECT_FALSE(box.Picture1->pixmap().isNull());
  }

  // No logo configured: the box is hidden and disabled.
  folder.writeIni("[Rating]\nPicture File=NONE\n");
  platform::resetProgramState();
  frmAboutCompany none(RatingForm());
  none.Form_Load();
  EXPECT_TRUE(none.Picture1->isHidden());
  EXPECT_FALSE(none.Picture1->isEnabled());
}

// A logo that is not square keeps its aspect ratio in the box.
TEST_F(AboutCompanyTest, TheLogoKeepsItsAspectRatio) {
  QImage logo(80, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  ASSERT_TRUE(logo.save(folder.filePath("kestrel.bmp"), "BMP"));
  folder.writeIni("[Rating]\nPicture File=kestrel.bmp\n");
  platform::resetProgramState();
  frmAboutCompany box(RatingForm());
  box.Form_Load();
  // No size is configured, so the box is the square design one: the 80 x 20 logo fills its width
  // and takes a quarter of that in height. The tolerance of one pixel absorbs rounding.
  const QSize shown = box.Picture1->pixmap().size();
  EXPECT_EQ(shown.width(), box.Picture1->width());
  EXPECT_NEAR(shown.height(), shown.width() / 4, 1);
}

TEST_F(AboutCompanyTest, OpensBesideTheRatingWindowAndClosesByOk) {
  folder.writeIni("");
  // The box is placed relative to the rating window; with that one at 60, 30 the checks below see
  // the offset alone.
  RatingForm().move(60, 30);
  frmAboutCompany box(RatingForm());
  box.Form_Load();
  EXPECT_EQ(box.x() - 60, px(2280));
  EXPECT_EQ(box.y() - 30, px(1110));
  // -1 is no standard dialog result, so Accepted below shows that the click set it.
  box.setResult(-1);
  box.Command1_Click();
  EXPECT_EQ(box.result(), int(QDialog::Accepted));
}

TEST_F(AboutCompanyTest, HelpMenuOpensTheBox) {
  folder.writeIni("[Main Menu]\nCarrier Name=Kestrel Freight Lines\n");
  ScriptedInteraction ui;
  // Queued before the menu call, since the modal dialog has to be answered while that call is
  // still running.
  ui.answerNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmAboutCompany");
    EXPECT_EQ(dialog.windowTitle(), "About Kestrel Freight Lines");
    return int(QDialog::Accepted);
  });
  RatingForm().mnuAboutCompany_Click();
  // Had no box opened, the checks in the answer would not run and nothing would fail; the count of
  // one rules that out.
  EXPECT_EQ(ui.modalCount(), 1);
}

}  // namespace

/*
 * Checks the dialog whose three boxes switch the display of service time, terminal and direct
 * points. Form_Load sets the boxes from the settings and the data files they name, OK writes each
 * box back as YES or NO, and Cancel leaves the settings file unchanged. Most tests call these
 * handlers directly on a dialog that is never shown; the last goes through ShowServiceInfo with a
 * scripted answer.
 */
#include "geo/direct_point_link.h"
#include "geo/frm_service_info.h"
#include "geo/service_guide.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kFiles = R"(
@zipterminals ZIPTERM.DAT
zip 10000-10099 1 0
@terminals TERMDATA.DAT
1 ALP ALPHA ZZ 1234567890
@servicematrix SVCTIME.DAT
1 1 1
)";

class ServiceInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // An empty link replaces any that an earlier test in the same process has set.
    setDirectPointLink({});
    folder.build(kFiles);
    folder.write("DIRECT.DAT", QByteArray(10, '\1'));
  }
  ProgramFolder folder;
};

QByteArray ini(const QByteArray& files) { return "[Rating]\n" + files; }
// Names all four data files but none of the three Show switches, so the boxes take their defaults,
// which are ticked.
const QByteArray kAllFiles =
    "ZIP Terminal File=ZIPTERM.DAT\nTerminal Data File=TERMDATA.DAT\nService Time Matrix File=SVCTIME.DAT\n"
    "Direct Points File=DIRECT.DAT\n";

TEST_F(ServiceInfoTest, BoxesFollowSettingsAndFiles) {
  const struct {
    // One row holds the settings and the state expected of each box. Ticked and enabled are
    // separate: a switch set to NO in any letter case unticks a box that can still be ticked,
    // while a missing file can disable it.
    QByteArray settings;
    bool time, timeEnabled, timeShown;
    bool terminal, terminalEnabled;
    bool direct, directEnabled;
  } cases[] = {
      {kAllFiles, true, true, true, true, true, true, true},
      {"Show Service Time=NO\nShow Service Term=no\nShow Direct Points=No\n" + kAllFiles, false, true, true, false,
       true, false, true},
      // no matrix: the time box is unticked, disabled and hidden
      {"ZIP Terminal File=ZIPTERM.DAT\nTerminal Data File=TERMDATA.DAT\nDirect Points File=DIRECT.DAT\n", false, false,
       false, true, true, true, true},
      // a ZIP terminal file without terminal data: offered, but the display is off
      {"ZIP Terminal File=ZIPTERM.DAT\nService Time Matrix File=SVCTIME.DAT\n", true, true, true, false, true, false,
       false},
      {"Service Time Matrix File=SVCTIME.DAT\n", true, true, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Each row must start from its own settings, not from state kept from the row before.
    platform::resetProgramState();
    folder.writeIni(ini(c.settings));
    frmServiceInfo dialog;
    dialog.Form_Load();
    EXPECT_EQ(dialog.chkServiceTime->isChecked(), c.time) << c.settings.constData();
    EXPECT_EQ(dialog.chkServiceTime->isEnabled(), c.timeEnabled) << c.settings.constData();
    // isVisible would be false for every box, as the dialog is not shown; isHidden tells whether
    // the box itself was hidden.
    EXPECT_EQ(!dialog.chkServiceTime->isHidden(), c.timeShown) << c.settings.constData();
    EXPECT_EQ(dialog.chkServiceTerminal->isChecked(), c.terminal) << c.settings.constData();
    EXPECT_EQ(dialog.chkServiceTerminal->isEnabled(), c.terminalEnabled) << c.settings.constData();
    EXPECT_EQ(dialog.chkServiceDirect->isChecked(), c.direct) << c.settings.constData();
    EXPECT_EQ(dialog.chkServiceDirect->isEnabled(), c.directEnabled) << c.settings.constData();
  }
}

TEST_F(ServiceInfoTest, OkWritesTheThreeSwitchesAsTheBoxesStand) {
  folder.writeIni(ini("ZIP Terminal File=ZIPTERM.DAT\nDirect Points File=DIRECT.DAT\n"));
  frmServiceInfo dialog;
  dialog.Form_Load();
  // The terminal display needs the terminal data file too: the box is offered unticked.
  ASSERT_TRUE(dialog.chkServiceTerminal->isEnabled());
  dialog.chkServiceTerminal->setChecked(true);
  dialog.chkServiceDirect->setChecked(false);
  dialog.cmdServiceOK_Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // No matrix file is named, so loading left the time box unticked and OK stores NO for it.
  EXPECT_EQ(platform::readSetting("Rating", "Show Service Time", ""), "NO");
  EXPECT_EQ(platform::readSetting("Rating", "Show Service Term", ""), "YES");
  EXPECT_EQ(platform::readSetting("Rating", "Show Direct Points", ""), "NO");
  platform::resetProgramState();
  // The switch now says YES, yet the terminal display stays off because no terminal data file is
  // named.
  EXPECT_FALSE(IsServiceTerminalShown());
}

TEST_F(ServiceInfoTest, CancelWritesNothing) {
  folder.writeIni(ini(kAllFiles));
  const QByteArray before = folder.read("KOLT.INI");
  frmServiceInfo dialog;
  dialog.Form_Load();
  // All three boxes were loaded ticked, so each one now differs from what the settings mean and a
  // write would show in the file.
  dialog.chkServiceTime->setChecked(false);
  dialog.chkServiceTerminal->setChecked(false);
  dialog.chkServiceDirect->setChecked(false);
  dialog.cmdServiceCancel_Click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(folder.read("KOLT.INI"), before);
}

TEST_F(ServiceInfoTest, ShownModallyAtItsPlaceBesideTheOwner) {
  folder.writeIni(ini(kAllFiles));
  QWidget owner;
  owner.move(300, 200);
  ScriptedInteraction boxes;
  QPoint place;
  boxes.answerNextModal([&](QDialog& d) {
    auto& dialog = static_cast<frmServiceInfo&>(d);
    // The position is taken while the dialog is open and compared after the call returns.
    place = dialog.pos();
    dialog.chkServiceTime->setChecked(false);
    // Clicking the button, unlike calling the handler, also tests that the two are connected.
    dialog.cmdServiceOK->click();
    return dialog.result();
  });
  EXPECT_EQ(ShowServiceInfo(&owner), QDialog::Accepted);
  // 2445 and 2115 twips at 15 twips a pixel
  EXPECT_EQ(place, QPoint(300 + 163, 200 + 141));
  EXPECT_EQ(platform::readSetting("Rating", "Show Service Time", ""), "NO");
  // The two boxes left alone were ticked by default, so OK writes YES for them although the
  // settings had no such lines.
  EXPECT_EQ(platform::readSetting("Rating", "Show Service Term", ""), "YES");
  EXPECT_EQ(platform::readSetting("Rating", "Show Direct Points", ""), "YES");
}

}  // namespace

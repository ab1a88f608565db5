#pragma once
// A loaded bill of lading window in a temporary program folder, and the dialogs it opens answered
// through the interaction seam: each queued action receives the dialog shown and active, types
// and clicks in it as a user does, and the dialog's own buttons decide its result.
#include "engine/main_module.h"
#include "engine/tariff_spec.h"
#include "lading/bol_stores.h"
#include "tests/lading/frm_bol_test_access.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class BolWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    startProgram();
    folder.writeIni("[BOL]\r\n");
  }
  // What the program's start sets before its window loads (the splash not waited for in tests).
  static void startProgram() {
    frmBOL::setSplashMinimumForTests(0);
    ProgramSection("BOL", "SET");
  }
  // The program started again on the folder as it is.
  static void startAgain() {
    platform::resetProgramState();
    startProgram();
  }

  frmBOLTestAccess load() {
    frmBOL& form = frmBOL::instance();
    form.Form_Load();
    activate(form);
    return frmBOLTestAccess(form);
  }
  static void activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  static void setting(const char* key, const QString& value) { platform::writeSetting("BOL", key, value); }
  static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Replaces the box's text by typing, as a user who selects it all first.
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    if (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  // Clicks into the box at its left end, as a user does, and answers whether the click left the
  // whole text selected (so that typing replaces it).
  static bool clickSelectsText(QLineEdit* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    return box->hasFocus() && !box->text().isEmpty() && box->selectedText() == box->text();
  }
  static QStringList line(int index) {
    QString p, h, d, w, c;
    ArticleLineStore("GET", index, p, h, d, w, c);
    return {p, h, d, w, c};
  }
  static QStringList row(const frmBOLTestAccess& f, int r) {
    return {f.txtNumberPackages[r]->text(), f.txtHM[r]->text(), f.txtDescription[r]->text(), f.txtWeight[r]->text(),
            f.txtClass[r]->text()};
  }
  static QStringList shipperKey() {
    QString name, city;
    CurrentShipperKey("GET", name, city);
    return {name, city};
  }
  static QStringList consigneeKey() {
    QString name, city;
    CurrentConsigneeKey("GET", name, city);
    return {name, city};
  }
  static QStringList thirdParty() {
    QString name, address, line, phone;
    ThirdPartyState("GET", name, address, line, phone);
    return {name, address, line, phone};
  }
  static void putThirdParty(QString name, QString address, QString line, QString phone) {
    ThirdPartyState("SAVE", name, address, line, phone);
  }

  // The next modal dialog, of that class, goes to the action.
  template <typename Dialog>
  void onNextDialog(std::function<void(Dialog&)> action) {
    boxes.answerNextModal([action](QDialog& dialog) {
      auto* window = dynamic_cast<Dialog*>(&dialog);
      if (!window) {
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        return int(QDialog::Rejected);
      }
      window->show();
      activate(*window);
      action(*window);
      window->hide();
      return window->result();
    });
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
};

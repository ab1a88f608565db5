#pragma once
// The rating window fixture for typing into the window: the window shown and active, so that
// focus moves and keys reach the boxes as they do for a user, and every state of the input
// modules back to its start.
#include "common/input_events.h"
#include "profiles/advanced_discounts.h"
#include "ratingui/discount_display.h"
#include "ratingui/field_helpers.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "ratingui/point_boxes.h"
#include "ratingui/point_checks.h"
#include "ratingui/point_labels.h"
#include "tests/ratingui/rating_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class RatingInputTest : public RatingWindowTest {
protected:
  void SetUp() override {
    RatingWindowTest::SetUp();
    ui.setAutoAcknowledge(true);
  }

  // Copies the built demo program folder into the test's folder.
  void useDemoFolder() {
    QDirIterator it(KOLT_DEMO_DIR, QDir::Files);
    int copied = 0;
    while (it.hasNext()) {
      const QString source = it.next();
      QFile::remove(folder.filePath(it.fileName()));
      ASSERT_TRUE(QFile::copy(source, folder.filePath(it.fileName()))) << source.toStdString();
      ++copied;
    }
    ASSERT_GT(copied, 10) << "demo folder not built: " KOLT_DEMO_DIR;
    setting("Rating", "Help Desk On Startup", "NO");
  }
  static void setting(const char* section, const char* key, const QString& value) {
    platform::writeSetting(section, key, value);
  }

  // Loads the window and makes it the active window.
  void loadActive(bool expectHelpDesk = false) {
    // The start-up tables, as the program's start-up loads them before the window.
    QString error;
    if (folder.exists("AMC.TXT")) {
      ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
    }
    load(expectHelpDesk);
    QApplication::setActiveWindow(&form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  }

  // The user clicks into a box (or tabs to it): the focus moves there.
  static void focus(QWidget* widget) {
    widget->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), widget) << widget->objectName().toStdString();
  }
  static void type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }
  static void enter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
  static void tab(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Tab); }
  // Focus, select all and type over it, as a user would.
  static void typeInto(QLineEdit* box, const QString& text) {
    focus(box);
    box->selectAll();
    type(box, text);
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  // The two points typed into their boxes, each ended by Enter.
  static void typePair(const QString& origin, const QString& dest) {
    typeInto(RatingFormControls().txtRatingFormOriginZip, origin);
    enter(RatingFormControls().txtRatingFormOriginZip);
    typeInto(RatingFormControls().txtRatingFormDestZip, dest);
    enter(RatingFormControls().txtRatingFormDestZip);
  }

  static ProfileRecord currentProfile() {
    ProfileRecord record;
    ProfileHandler(kProfileGetCurrent, record);
    return record;
  }
};

#pragma once
// A fresh rating window over a temporary program folder for the window tests: every program-wide
// state back to its start, the splash window's minimum time off, and helpers that lay out the
// demo tariff and small pictures in the folder.
#include "common/help_viewer.h"
#include "engine/direct_points.h"
#include "engine/lane_rates.h"
#include "engine/main_module.h"
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "engine/startup_tables.h"
#include "engine/tariff_spec.h"
#include "geo/service_guide.h"
#include "geo/us_city.h"
#include "output/save_shipment_line.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/url_opener.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/frm_rating_form_commands.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"
#include "ratingui/rating_program.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

// What the rating program's start sets before its window loads; tests do not wait for the splash.
inline void startRatingProgram() {
  setSplashMinimumForTests(0);
  ProgramSection("Rating", "SET");
  linkRatingWindowServices();
}

// The rating program started again on the folder as it is.
inline void resetRatingProgramState() {
  platform::resetProgramState();
  startRatingProgram();
}

// Small stand-ins for the program's bitmaps, so that tests can tell which picture a box shows.
inline void writePictures(const ProgramFolder& folder, const QStringList& names) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::gray);
  for (const QString& name : names) ASSERT_TRUE(image.save(folder.filePath(name), "BMP")) << name.toStdString();
}

inline QByteArray sourceFile(const QString& relative) {
  QFile file(QString(KOLT_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
  return file.readAll();
}

// The demo tariff, its profiles and start-up tables, loaded as start-up loads them.
inline void writeDemoTariff(const ProgramFolder& folder) {
  for (const char* name : {"AMC.TXT", "PACKAGEMC.DAT", "DREKSAMC.DAT", "PELLWOCHG.DAT", "OWNER.TXT"}) {
    folder.write(name, sourceFile(QString("sample/") + name));
  }
  for (const char* desc : {"sample/spec.desc", "sample/tariff.desc", "sample/profiles.desc"}) {
    folder.build(sourceFile(desc));
  }
}

class RatingWindowTest : public ::testing::Test {
protected:
  void SetUp() override { startRatingProgram(); }

  // Loads the window; the help desk shown at start-up (unless switched off) is closed by OK.
  void load(bool expectHelpDesk = false) {
    if (expectHelpDesk) {
      ui.answerNextModal([](QDialog& dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
      });
    }
    form().Form_Load();
  }
  static frmRatingForm& form() { return RatingForm(); }

  // The demo tariff in the folder with stand-ins for the pictures the load and Compute name, and
  // the window loaded on it (no help desk at start-up).
  void loadOnDemoTariff(const QByteArray& extraIni = {}) {
    writeDemoTariff(folder);
    writePictures(folder, {"SaveSSGy.bmp", "SaveSSUp.bmp", "SaveSSDn.bmp", "PrntSSGy.bmp", "PrntSSUp.bmp",
                           "PrntSSDn.bmp"});
    folder.writeIni("[Rating]\r\nTariff Spec File=KST001.SPC\r\nUse Varnel AMC Table=YES\r\nHelp Desk On Startup=NO\r\n" +
                    extraIni);
    QString error;
    ASSERT_TRUE(LoadStartupTables(error)) << error.toStdString();
    load();
  }

  // Points as the point checks leave them (slots 1 and 5 and the boxes), and one article row.
  static void enterShipment(const QString& origin, const QString& dest, const QString& weight, const QString& cls) {
    RatingFormControls().txtRatingFormOriginZip->setText(origin);
    RatingFormControls().txtRatingFormDestZip->setText(dest);
    putShipmentField(ShipmentSlot::OriginZip, origin);
    putShipmentField(ShipmentSlot::DestZip, dest);
    RatingFormControls().txtRatingFormWeight[0]->setText(weight);
    RatingFormControls().txtRatingClass[0]->setText(cls);
  }

  ProgramFolder folder;
  ScriptedInteraction ui;
};

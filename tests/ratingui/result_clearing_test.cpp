// The blank-once state of the rating window: the first edit after a result clears the result area,
// the commands on it and slots 62 and 69 once; later edits cost nothing until the next result. The
// terminal and city labels and the lane pictures follow the same rule.
#include "engine/settings_getters.h"
#include "engine/shipment_fields.h"
#include "profiles/profile_handler.h"
#include "ratingui/charge_breakdown.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/lane_labels.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "ratingui/frm_rating_form_toolbar.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"
#include "tests/support/program_folder.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

frmRatingForm& form() {
  frmRatingForm& f = RatingForm();
  if (!RatingFormControls().lblRatingAmount[0]) buildResultArea(f.resultArea(), new QWidget(&f));
  return f;
}

class ResultClearingTest : public ::testing::Test {
protected:
  void SetUp() override {
    form();
    // The program's start-up clears once, as the window's load does.
    ClearRatingResults(RatingForm(), "CLEAR");
    for (const char* name : {"SaveSSGy.bmp", "PrntSSGy.bmp", "Logo.bmp"}) {
      QImage picture(8, 8, QImage::Format_RGB32);
      picture.fill(Qt::gray);
      ASSERT_TRUE(picture.save(folder.filePath(name), "BMP"));
    }
  }

  // A rated shipment on screen with every option, the commands on it available and the note line
  // moved for the exchange rate: what a rating and its display leave behind.
  void showResult() {
    const std::pair<int, const char*> fields[] = {
        {13, "25.6"}, {14, "256"},  {51, "1000"}, {52, "551.82"}, {53, "D"},     {54, "500"},
        {55, "65"},   {56, "12"},   {57, "60"},   {58, "1500"},   {59, "551.82"}, {60, "62"},
        {61, "342.13"}, {0, "209.69"}, {63, "209.69"}, {64, "12.5"}, {65, "26.21"}, {66, "235.9"},
        {62, "45.50"}, {69, "1500"}};
    for (const auto& [slot, text] : fields) putShipmentField(static_cast<int16_t>(slot), QString::fromLatin1(text));
    folder.writeIni("[Rating]\r\nConversion Value=1.25\r\n");
    frmRatingFormTestAccess f = RatingFormControls();
    f.lblCOD->setText("12.00");
    f.lblDeclared->setText("8.00");
    f.lblHazMat->setText("17.50");
    f.lblExcClass[3]->setText("E");
    f.Label3->setText("RB Number 1234");
    f.picHJQ->setEnabled(true);
    f.picHJQ->show();
    f.lblRatingSave->setText("Saved");
    f.lblRatingSave->show();
    ProfileRecord profile = newProfileRecord("RATES BUILT IN");
    profile.DiscountsApply = "R";
    ProfileHandler(kProfileSetCurrent, profile);
    ShowRatingResults(RatingForm());
    for (QAction* menu : {f.mnuRatingFileSave, f.mnuRatingFilePrint}) menu->setEnabled(true);
    for (QPushButton* button : {f.cmdRatingSave, f.cmdRatingAccessorials}) button->setEnabled(true);
    ASSERT_FALSE(f.lblRatesAreDiscounted->isHidden());
  }

  ProgramFolder folder;
};

TEST_F(ResultClearingTest, FirstEditClearsTheWholeResult) {
  showResult();
  ClearRatingResults(RatingForm(), "CLEAR");
  frmRatingFormTestAccess f = RatingFormControls();

  std::vector<QLabel*> emptied = {f.lblCOD, f.lblDeclared, f.lblHazMat, f.lblRatingTotalWeight, f.lblRatingChargeSum,
                                  f.lblRatingDeficitWeight, f.lblRatingDeficitClass, f.lblRatingDeficitRate,
                                  f.lblRatingDeficitCharge, f.lblRatingRatedAsWeight, f.lblRatingRatedAsLit,
                                  f.lblRatingRatedAsAmt, f.Label3};
  for (int row = 0; row < frmRatingForm::kArticleRows; ++row) {
    emptied.insert(emptied.end(), {f.lblRatingFormRate[row], f.lblRatingFormCharge[row], f.lblExcClass[row]});
  }
  for (int line = 0; line < frmRatingForm::kDescriptionLines; ++line) {
    emptied.insert(emptied.end(), {f.lblRatingDescription[line], f.lblRatingAmount[line]});
  }
  for (QLabel* label : emptied) EXPECT_EQ(label->text(), "") << label->objectName().toStdString();

  EXPECT_TRUE(f.linRatingLine1->isHidden());
  EXPECT_TRUE(f.linRatingLine2->isHidden());
  EXPECT_TRUE(f.lblRatingSave->isHidden());
  EXPECT_TRUE(f.lblRatesAreDiscounted->isHidden());
  EXPECT_EQ(f.lblRatesAreDiscounted->x(), resultAreaPoint(327, 0).x());
  EXPECT_TRUE(f.picHJQ->isHidden());
  EXPECT_FALSE(f.picHJQ->isEnabled());

  // Nothing that acts on a result is left available, the Save button included.
  EXPECT_FALSE(f.mnuRatingFileSave->isEnabled());
  EXPECT_FALSE(f.mnuRatingFilePrint->isEnabled());
  EXPECT_FALSE(f.cmdRatingSave->isEnabled());
  EXPECT_FALSE(f.cmdRatingAccessorials->isEnabled());
  EXPECT_EQ(loadedPictureName(f.Picture2), "SaveSSGy.bmp");
  EXPECT_EQ(loadedPictureName(f.Picture3), "PrntSSGy.bmp");

  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "0");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::RatedCharge), "209.69");  // the rest of the record stays
}

TEST_F(ResultClearingTest, LaterEditsChangeNothingUntilTheNextResult) {
  showResult();
  ClearRatingResults(RatingForm(), "CLEAR");
  // What the user or the dialogs put there after the clear stays through further edits.
  frmRatingFormTestAccess f = RatingFormControls();
  putShipmentField(ShipmentSlot::AccessorialTotal, "30.00");
  putShipmentField(ShipmentSlot::DeliverySurcharge, "700");
  f.lblCOD->setText("4.00");
  f.mnuRatingFileSave->setEnabled(true);
  ClearRatingResults(RatingForm(), "CLEAR");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "30.00");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "700");
  EXPECT_EQ(f.lblCOD->text(), "4.00");
  EXPECT_TRUE(f.mnuRatingFileSave->isEnabled());

  // Showing a result re-arms the clear.
  ShowRatingResults(RatingForm());
  ClearRatingResults(RatingForm(), "CLEAR");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "0.00");
  EXPECT_EQ(shipmentFieldText(ShipmentSlot::DeliverySurcharge), "0");
  EXPECT_EQ(f.lblCOD->text(), "");
  EXPECT_EQ(f.lblRatingRatedAsAmt->text(), "");
}

TEST_F(ResultClearingTest, OnlyTheExactRequestsAct) {
  showResult();
  for (const char* request : {"clear", "Clear", "NOT CLEAR", ""}) {
    ClearRatingResults(RatingForm(), request);
    EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "$551.82") << request;
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::AccessorialTotal), "45.50") << request;
  }
  // Nor does another word re-arm a cleared result.
  ClearRatingResults(RatingForm(), "CLEAR");
  RatingFormControls().lblRatingRatedAsAmt->setText("$1.00");
  ClearRatingResults(RatingForm(), "NOT CLEAR");
  ClearRatingResults(RatingForm(), "CLEAR");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "$1.00");
  // The explicit re-arming does.
  ClearRatingResults(RatingForm(), "NOT CLEARED");
  ClearRatingResults(RatingForm(), "CLEAR");
  EXPECT_EQ(RatingFormControls().lblRatingRatedAsAmt->text(), "");
}

TEST_F(ResultClearingTest, PointLabelsBlankOnceBetweenDisplays) {
  auto clearLabel = [](PointEnd end, PointLabel label) {
    return [end, label](RatingWindow& window, const QString& request) { ClearPointLabel(window, end, label, request); };
  };
  struct Helper {
    const char* name;
    std::function<void(RatingWindow&, const QString&)> clear;
    QLabel* (*label)();
  };
  const Helper helpers[] = {
      {"origin terminal", clearLabel(PointEnd::Origin, PointLabel::Terminal), [] { return RatingFormControls().lblRatingOriginTerm; }},
      {"destination terminal", clearLabel(PointEnd::Dest, PointLabel::Terminal), [] { return RatingFormControls().lblRatingDestTerm; }},
      {"origin city", clearLabel(PointEnd::Origin, PointLabel::City), [] { return RatingFormControls().lblRatingOriginCityState; }},
      {"destination city", clearLabel(PointEnd::Dest, PointLabel::City), [] { return RatingFormControls().lblRatingDestCityState; }},
  };
  for (const Helper& helper : helpers) {
    SCOPED_TRACE(helper.name);
    QLabel* label = helper.label();
    putShipmentField(ShipmentSlot::OriginTerminal, "DALLAS, TX");
    label->setText("DALLAS, TX 214-555-0100");
    helper.clear(RatingForm(), "CLEAR");
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(shipmentFieldText(ShipmentSlot::OriginTerminal), "DALLAS, TX");  // slots are not the helpers' business

    label->setText("TULSA, OK");  // shown without re-arming
    helper.clear(RatingForm(), "CLEAR");
    EXPECT_EQ(label->text(), "TULSA, OK");

    helper.clear(RatingForm(), "NOT CLEAR");  // what a display does after showing a value
    helper.clear(RatingForm(), "CLEAR");
    EXPECT_EQ(label->text(), "");
  }
}

TEST_F(ResultClearingTest, LanePicturesRestOnceAndShowTheLogo) {
  frmRatingFormTestAccess f = RatingFormControls();
  folder.writeIni("[Rating]\r\nPicture File=LOGO.BMP\r\n");
  f.lblRatingServiceTime->setText("NEXT DAY LANE");
  f.Label3->setText("Next day service available");
  f.picHJQ->setEnabled(true);
  f.picHJQ->show();
  ResetLanePictures(RatingForm(), "CLEAR");
  EXPECT_EQ(f.lblRatingServiceTime->text(), "");
  EXPECT_EQ(f.Label3->text(), "");
  EXPECT_TRUE(f.picHJQ->isHidden());
  EXPECT_FALSE(f.picHJQ->isEnabled());
  EXPECT_EQ(loadedPictureName(f.Picture1), "LOGO.BMP");
  EXPECT_FALSE(f.Picture1->isHidden());

  // Once: a second request leaves what was shown since.
  f.lblRatingServiceTime->setText("Service Time:  2 days");
  ResetLanePictures(RatingForm(), "CLEAR");
  EXPECT_EQ(f.lblRatingServiceTime->text(), "Service Time:  2 days");
  // "NOT CLEAR" is not this routine's word; only "NOT CLEARED" re-arms.
  ResetLanePictures(RatingForm(), "NOT CLEAR");
  ResetLanePictures(RatingForm(), "CLEAR");
  EXPECT_EQ(f.lblRatingServiceTime->text(), "Service Time:  2 days");

  // Without a logo the picture box goes.
  folder.writeIni("[Rating]\r\nPicture File=NONE\r\n");
  ResetLanePictures(RatingForm(), "NOT CLEARED");
  ResetLanePictures(RatingForm(), "CLEAR");
  EXPECT_EQ(f.lblRatingServiceTime->text(), "");
  EXPECT_TRUE(f.Picture1->isHidden());
  EXPECT_FALSE(f.Picture1->isEnabled());
}

}  // namespace

#include "engine/lane_rates.h"
#include "ratingui/compute_rating.h"

#include "engine/tariff_spec.h"
#include "ratingui/frm_rating_form.h"
#include "tests/ratingui/frm_rating_form_test_access.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_interaction.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Tariff "TST001" of 2026-01-05: 10001 - 30303 is exception record 1 (class rates 1000 + 100 x
// group + column, minimum 8000), 10001 - 60601 has no rate.
QByteArray tariffDescription() {
  QByteArray d =
      "@tariffspec TST001.SPC\nTariffName = TEST LTL\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = TST001\n"
      "@zippoints TST001ZB.261\n10001 1 1 1 0\n30303 2 2 2 0\n60601 3 3 3 0\n"
      "@pointmatrix TST001MX.261\npoints = 3 3 3 1\nlane 1 2 = exception 1\nlane 1 3 = norate\n"
      "@exceptionrates TST001ER.261\nrecord 1\nratebase 100\nmin 8000\n";
  for (int g = 1; g <= 9; ++g) {
    d += "group " + QByteArray::number(g);
    for (int c = 1; c <= 18; ++c) d += ' ' + QByteArray::number(1000 + 100 * g + c);
    d += '\n';
  }
  return d;
}

class ValidateRatingInputTest : public ::testing::Test {
protected:
  void SetUp() override { folder.writeIni("[Rating]\n"); }

  static void type(const char* origin, const char* dest, std::initializer_list<std::pair<const char*, const char*>> rows) {
    frmRatingFormTestAccess form = RatingFormControls();
    form.txtRatingFormOriginZip->setText(origin);
    form.txtRatingFormDestZip->setText(dest);
    int r = 0;
    for (const auto& [weight, cls] : rows) {
      form.txtRatingFormWeight[r]->setText(QString::fromLatin1(weight));
      form.txtRatingClass[r]->setText(QString::fromLatin1(cls));
      ++r;
    }
  }

  ProgramFolder folder;
  ScriptedInteraction boxes;
};

}  // namespace

TEST_F(ValidateRatingInputTest, RefusalsTheirMessagesAndFocus) {
  frmRatingFormTestAccess form = RatingFormControls();
  struct Case {
    const char* origin;
    const char* dest;
    std::initializer_list<std::pair<const char*, const char*>> rows;
    const char* message;  // nullptr: accepted
    const char* title;
    QWidget* focus;
  };
  const Case cases[] = {
      // Both empty: only the origin is reported.
      {"", "", {{"100", "85"}}, "      Origin ZIP Code Required      ", "Error", form.txtRatingFormOriginZip},
      {"10001", "", {{"100", "85"}}, "   Destination ZIP Code Required    ", "", form.txtRatingFormDestZip},
      // Blanks count as text.
      {" ", " ", {{"100", "85"}}, nullptr, nullptr, nullptr},
      // A weight of 0 is no article; a weight that is not a plain number is refused at its box.
      {"10001", "30303", {{"0", "85"}}, "  At least one article is required  ", "Error", form.txtRatingFormWeight[0]},
      {"10001", "30303", {{"500", "85"}, {"abc", "85"}}, "          Invalid Weight          ", "Error",
       form.txtRatingFormWeight[1]},
      {"10001", "30303", {{"500", "85"}, {"-5", "85"}}, "          Invalid Weight          ", "Error",
       form.txtRatingFormWeight[1]},
      {"10001", "30303", {{"", "85"}}, "  At least one article is required  ", "Error", form.txtRatingFormWeight[0]},
      // An article without a known class is refused at its class box ...
      {"10001", "30303", {{"500", "85"}, {"300", "13"}}, "You must supply the weight and class of each article",
       "Error", form.txtRatingClass[1]},
      {"10001", "30303", {{"500", "85"}, {"50", ""}}, "You must supply the weight and class of each article", "Error",
       form.txtRatingClass[1]},
      {"10001", "30303", {{"300", ""}}, "You must supply the weight and class of each article", "Error",
       form.txtRatingClass[0]},
      // ... unless no row has one and the shipment may take the package rates.
      {"10001", "30303", {{"120", ""}, {"80", ""}}, nullptr, nullptr, nullptr},
      // Weights add up in whole pounds: 120.4 + 80 is 200.
      {"10001", "30303", {{"120.4", ""}, {"80", ""}}, nullptr, nullptr, nullptr},
      {"10001", "30303", {{"120.6", ""}, {"80", ""}}, "You must supply the weight and class of each article", "Error",
       form.txtRatingClass[0]},
      {"10001", "30303", {{"120", "77.50"}, {" 80 ", "92.5"}}, nullptr, nullptr, nullptr},
      // Blanks of any kind around a weight leave its value: a no-break space before 120.6 still
      // makes 201 pounds, blanks after 120.4 still 200.
      {"10001", "30303", {{"\xa0" "120.6", ""}, {"80 ", ""}}, "You must supply the weight and class of each article",
       "Error", form.txtRatingClass[0]},
      {"10001", "30303", {{"120.4 ", ""}, {"80\xa0", ""}}, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    for (int r = 0; r < frmRatingForm::kArticleRows; ++r) {
      form.txtRatingFormWeight[r]->clear();
      form.txtRatingClass[r]->clear();
    }
    type(c.origin, c.dest, c.rows);
    form.cboRatingProfile->setFocus();
    boxes.clear();
    if (c.message) boxes.answerNext(platform::MsgResult::OK);
    const bool accepted = ValidateRatingInput(RatingForm());
    EXPECT_EQ(accepted, c.message == nullptr) << c.origin << "/" << c.dest;
    if (!c.message) {
      EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messageTexts().join("|").toStdString();
      continue;
    }
    ASSERT_EQ(boxes.messages().size(), 1) << boxes.messageTexts().join("|").toStdString();
    EXPECT_EQ(boxes.messages()[0].text, c.message);
    if (*c.title) EXPECT_EQ(boxes.messages()[0].title, c.title);
    else EXPECT_EQ(boxes.messages()[0].title, platform::applicationTitle());
    EXPECT_EQ(boxes.messages()[0].buttons, platform::MsgButtons::OK);
    // The window is not shown, so that moving the focus runs no check of the boxes it leaves;
    // the window still records which control the focus went to.
    EXPECT_EQ(form.window.focusWidget(), c.focus) << c.message;
  }
}

TEST_F(ValidateRatingInputTest, ClassWithoutWeightIsErasedEvenWhenRefused) {
  type("10001", "30303", {{"", "85"}, {"  ", "70"}});
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_FALSE(ValidateRatingInput(RatingForm()));
  EXPECT_EQ(RatingFormControls().txtRatingClass[0]->text(), "");
  // A weight of blanks is text: the row keeps its class.
  EXPECT_EQ(RatingFormControls().txtRatingClass[1]->text(), "70");
}

class LaneRateCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder.writeIni("[Rating]\nTariff Spec File=TST001.SPC\n");
    folder.build(tariffDescription());
  }
  QByteArray lane(const char* origin, const char* dest) {
    GetLaneRates(origin, dest, rateBase, rates, packageRates, code);
    return code;
  }
  void removeTariffFiles() {
    for (const char* name : {"TST001ZB.261", "TST001MX.261", "TST001ER.261"}) QFile::remove(folder.filePath(name));
  }

  ProgramFolder folder;
  int32_t rateBase = -1;
  RateTable rates;
  PackageRateTable packageRates;
  QByteArray code;
};

TEST_F(LaneRateCacheTest, SamePairIsServedWithoutReadingTheFiles) {
  ASSERT_EQ(lane("10001", "30303"), "0");
  EXPECT_EQ(rateBase, 100);
  EXPECT_EQ(rates.at(1, 22), 8000);
  EXPECT_EQ(rates.at(4, 7), 1307);  // group 3, column 7
  const RateTable first = rates;

  removeTariffFiles();
  rates = RateTable();
  rateBase = -1;
  ASSERT_EQ(lane("10001", "30303"), "0");
  EXPECT_EQ(rateBase, 100);
  EXPECT_EQ(rates.cell, first.cell);

  // Another pair reads the files (now gone), and so does the first pair after it.
  EXPECT_EQ(lane("30303", "10001"), "06");
  EXPECT_EQ(lane("10001", "30303"), "06");
  // The key is exact: a blank makes another pair.
  EXPECT_EQ(lane("10001 ", "30303"), "06");
}

TEST_F(LaneRateCacheTest, FailedQueryIsKeptAndLeavesNothingOfTheLastPair) {
  ASSERT_EQ(lane("10001", "30303"), "0");
  EXPECT_EQ(lane("10001", "60601"), "05");
  // No rate of the previous lane is handed out for the lane without rates.
  EXPECT_EQ(rateBase, 0);
  for (int row = 1; row <= 10; ++row)
    for (int column = 1; column <= 18; ++column) ASSERT_EQ(rates.at(row, column), 0) << row << "," << column;
  for (int row = 1; row <= 2; ++row)
    for (int column = 22; column <= 25; ++column) ASSERT_EQ(rates.at(row, column), 0) << row << "," << column;
  removeTariffFiles();
  EXPECT_EQ(lane("10001", "60601"), "05");
}

TEST_F(LaneRateCacheTest, HandsOutOnlyItsCells) {
  for (auto& row : rates.cell) row.fill(-7);
  for (auto& row : packageRates.cell) row.fill(-7);
  ASSERT_EQ(lane("10001", "30303"), "0");
  for (int column = 19; column <= 21; ++column)
    for (int row = 0; row <= 10; ++row) EXPECT_EQ(rates.at(row, column), -7);
  for (int row = 3; row <= 10; ++row) EXPECT_EQ(rates.at(row, 22), -7);
  EXPECT_EQ(rates.at(0, 5), -7);
  EXPECT_EQ(rates.at(5, 0), -7);
  EXPECT_EQ(rates.at(1, 22), 8000);
  // No package tariff here: the package cells handed out are the cleared ones.
  EXPECT_EQ(packageRates.at(0, 0), 0);
  EXPECT_EQ(packageRates.at(1, 19), 0);
  EXPECT_EQ(packageRates.at(0, 1), -7);
  EXPECT_EQ(packageRates.at(1, 0), -7);
}

#include "engine/declared_value.h"

#include "tests/support/scripted_interaction.h"

#include <gtest/gtest.h>

namespace {

ArticleTable articles(std::initializer_list<std::pair<const char*, const char*>> lines) {
  ArticleTable table;
  int row = 1;
  for (const auto& [cls, weight] : lines) {
    table.at(row, ArticleTable::FreightClass) = QString::fromLatin1(cls);
    table.at(row, ArticleTable::Weight) = QString::fromLatin1(weight);
    ++row;
  }
  return table;
}

}  // namespace

// Freight rule: the value above what the articles cover (dollars per pound by class) at .85 per
// 100 dollars, at least 42.50.
TEST(DeclaredValue, FreightRule) {
  ScriptedInteraction boxes;
  // 100 lb of class 85 cover 1,200.00.
  const ArticleTable one85 = articles({{"85  ", "100"}});
  struct Case {
    const char* what;
    ArticleTable table;
    const char* weight;
    const char* declared;
    const char* ratedAs;
    int32_t cents;
  };
  const Case cases[] = {
      {"covered exactly", one85, "100", "1200", "A", 0},
      {"small excess raised to the least", one85, "100", "2000", "A", 4250},  // 6.80
      {"excess of 8,800", one85, "100", "10000", "D", 7480},
      {"a half cent to the even", one85, "100", "6210", "M", 4258},  // 42.585
      {"and up to the even", one85, "100", "6230", "B", 4276},       // 42.755 -> 4275.5
      {"class not padded covers nothing", articles({{"85", "100"}}), "100", "10000", "A", 8500},
      {"rows without weight cover nothing", articles({{"85  ", "0"}, {"92.5", "-5"}}), "0", "10000", "A", 8500},
      // 50 lb of 77.5 (387.50) and 10 lb of 500 (250.00) cover 637.50.
      {"classes of several rows", articles({{"77.5", "50"}, {"500 ", "10"}, {"13  ", "40"}}), "100", "10637.5",
       "A", 8500},
      {"package letter over 200 lb", one85, "201", "10000", "P", 7480},
      {"empty value", one85, "100", "", "A", 0},
      {"no number", one85, "100", "abc", "A", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcDeclaredValueCharge(c.weight, c.declared, c.ratedAs, c.table), c.cents) << c.what;
  }
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST(DeclaredValue, FreightValueAboveTheHighestIsCutBack) {
  ScriptedInteraction boxes;
  const ArticleTable one85 = articles({{"85  ", "100"}});
  QString box = "untouched";
  auto setBox = [&box](const QString& text) { box = text; };
  // 100,000 is allowed: 98,800 x .85 / 100 = 839.80.
  EXPECT_EQ(CalcDeclaredValueCharge("100", "100000", "A", one85, setBox), 83980);
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_EQ(box, "untouched");

  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(CalcDeclaredValueCharge("100", "100000.01", "A", one85, setBox), 83980);
  ASSERT_EQ(boxes.messageTexts(), QStringList{"Maximum Declared Value is $100,000.00 Per Shipment"});
  EXPECT_EQ(boxes.messages()[0].title, "Declared Value");
  EXPECT_EQ(box, "100000.00");
}

// Package rule (rated "P" under 201 lb): 50 cents a pound covered, at least 50 dollars; .85 for every
// started 100 dollars up to 2,000 of excess, then .85 per 100; no least charge.
TEST(DeclaredValue, PackageRule) {
  ScriptedInteraction boxes;
  const ArticleTable none;
  struct Case {
    const char* weight;
    const char* declared;
    int32_t cents;
  };
  const Case cases[] = {
      {"40", "150", 85},        // 100 of excess: one step
      {"40", "150.01", 170},    // two steps started
      {"40", "50", 0},          // nothing above the 50 dollars covered
      {"150", "175", 85},       // 150 lb cover 75.00
      {"99", "150", 85},        // under 100 lb: 50.00
      {"200", "2100", 1700},    // 2000 of excess: step 20
      {"200", "2200.01", 1785}, // 2100.01 above 2000: 17.850085 -> 17.85
      {"0", "4050", 3400},      // 4000 of excess: 34.00
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcDeclaredValueCharge(c.weight, c.declared, "P", none), c.cents) << c.weight << " " << c.declared;
  }
  // Above 25,000: cut back; 24,950 of excess is 212.075 -> 212.08 (a half cent to the even).
  QString box;
  boxes.answerNext(platform::MsgResult::OK);
  EXPECT_EQ(CalcDeclaredValueCharge("0", "25000.01", "P", none, [&box](const QString& t) { box = t; }), 21208);
  ASSERT_EQ(boxes.messageTexts(), QStringList{"Maximum Declared Value Is $25,000.00"});
  EXPECT_EQ(boxes.messages()[0].title, "Declared Value");
  EXPECT_EQ(box, "25000.00");
}

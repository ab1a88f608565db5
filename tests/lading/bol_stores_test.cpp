// The request-word stores of the bill of lading being filled in.
#include "lading/bol_stores.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Calls the stores with a request word and variables passed by reference: a write word takes the
// variables in, a read word overwrites them. What one call stores stays for later calls, so the
// tests write, then read back to see what was kept. The helper reads one article line into fresh
// variables and returns its five texts as a list.
class BolStoresTest : public ::testing::Test {
protected:

  static QStringList line(int index) {
    QString p, h, d, w, c;
    ArticleLineStore("GET", index, p, h, d, w, c);
    return {p, h, d, w, c};
  }
};

TEST_F(BolStoresTest, ArticleLinesAreStoredTrimmedAndInitEmptiesThemAll) {
  QString p = " 3 ", h = "X ", d = "  CARTONS  ", w = "120 ", c = " 70";
  ArticleLineStore("PUT", 20, p, h, d, w, c);
  EXPECT_EQ(line(20), (QStringList{"3", "X", "CARTONS", "120", "70"}));
  EXPECT_EQ(line(19), (QStringList{"", "", "", "", ""}));

  // Unknown words (exact case counts) and lines outside the store change nothing.
  QString x = "junk";
  ArticleLineStore("put", 20, x, x, x, x, x);
  ArticleLineStore("PUT", 21, x, x, x, x, x);
  // A refused read leaves its arguments alone: the one variable passed as all five texts still
  // holds "junk" afterwards, where a valid GET would have replaced it.
  ArticleLineStore("GET", -1, x, x, x, x, x);
  EXPECT_EQ(x, "junk");
  EXPECT_EQ(line(20), (QStringList{"3", "X", "CARTONS", "120", "70"}));

  ArticleLineStore("INIT", 0, x, x, x, x, x);
  EXPECT_EQ(line(20), (QStringList{"", "", "", "", ""}));
}

TEST_F(BolStoresTest, EveryWordButPutReadsTheModeAndTheKeys) {
  QString mode;
  PassFormMode("GET", mode);
  EXPECT_EQ(mode, "");
  mode = "SHIPPER_NEW";
  PassFormMode("PUT", mode);
  QString read = "x";
  PassFormMode("anything", read);
  EXPECT_EQ(read, "SHIPPER_NEW");

  QString name = "ACME", city = "DALLAS";
  CurrentConsigneeKey("PUT", name, city);
  QString n, c;
  // The two parties' keys are kept apart, so the shipper's is still blank after a consignee is
  // put.
  CurrentShipperKey("GET", n, c);
  EXPECT_EQ(QStringList({n, c}), QStringList({"", ""}));
  CurrentConsigneeKey("Put", n, c);  // not "PUT": a read
  EXPECT_EQ(QStringList({n, c}), QStringList({"ACME", "DALLAS"}));
}

TEST_F(BolStoresTest, TheThirdPartyKeepsItsTextsAsGivenAndOptionsStartAtTwo) {
  QString name = " North Billing ", address = "1 Road", line = "CITY, ST  12345", phone = "555";
  ThirdPartyState("SAVE", name, address, line, phone);
  QString n, a, l, p;
  ThirdPartyState("LOAD", n, a, l, p);
  EXPECT_EQ(n, " North Billing ");
  ThirdPartyState("INIT", n, a, l, p);
  ThirdPartyState("GET", n, a, l, p);
  EXPECT_EQ(QStringList({n, a, l, p}), QStringList({"", "", "", ""}));

  QString text = "x";
  int16_t first = 0, second = 0;
  BOLOptions("GET", text, first, second);
  EXPECT_EQ(first, 0);
  // Both numbers read as 0 until INIT has run.
  BOLOptions("INIT", text, first, second);
  BOLOptions("GET", text, first, second);
  EXPECT_EQ(text, "");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
}

}  // namespace

/*
 * Keeps the bill's shared values in one Stores object, made on first use and reached through
 * stores(). Each public function picks its part of that object and copies to or from the caller's
 * arguments as the request word says. The arguments are references used in both directions, so a
 * reading request overwrites what the caller passed.
 */
#include "lading/bol_stores.h"

#include "platform/program_state.h"

#include <array>

namespace {

struct ArticleLine {
  QString packages, hm, description, weight, freightClass;
};

struct Stores {
  QString formMode;
  std::array<ArticleLine, kArticleLineCount> lines;
  QString shipperName, shipperCity;
  QString consigneeName, consigneeCity;
  QString thirdName, thirdAddress, thirdCityStateZip, thirdPhone;
  QString optionText;
  int16_t optionFirst = 0, optionSecond = 0;
};

// Declared ahead because stores() registers it as the reset, while its body needs stores().
void resetBolStores();

Stores& stores() {
  static platform::ProgramState<Stores> s(resetBolStores);
  return s.value();
}

bool is(const QString& request, const char* word) { return request == QLatin1String(word); }

// Only "PUT" writes. The comparison is case-sensitive, so "put" counts as a read and replaces the
// caller's name and city with the stored ones.
void keyStore(const QString& request, QString& name, QString& city, QString& storedName, QString& storedCity) {
  if (is(request, "PUT")) {
    storedName = name;
    storedCity = city;
  } else {
    name = storedName;
    city = storedCity;
  }
}

}  // namespace

void PassFormMode(const QString& request, QString& mode) {
  if (is(request, "PUT")) stores().formMode = mode;
  else mode = stores().formMode;
}

void ArticleLineStore(const QString& request, int line, QString& packages, QString& hm, QString& description,
                      QString& weight, QString& freightClass) {
  auto& lines = stores().lines;
  // Handled before the range check, so "INIT" works whatever line is passed.
  if (is(request, "INIT")) {
    lines.fill(ArticleLine{});
    return;
  }
  // Valid lines are 0 to 20; for 21 the arguments keep what they held.
  if (line < 0 || line >= kArticleLineCount) return;
  ArticleLine& l = lines[line];
  if (is(request, "PUT")) {
    // The five texts are replaced together, so a caller changing one must pass the other four as
    // well.
    l = {packages.trimmed(), hm.trimmed(), description.trimmed(), weight.trimmed(), freightClass.trimmed()};
  } else if (is(request, "GET")) {
    packages = l.packages;
    hm = l.hm;
    description = l.description;
    weight = l.weight;
    freightClass = l.freightClass;
  }
}

void CurrentShipperKey(const QString& request, QString& name, QString& city) {
  keyStore(request, name, city, stores().shipperName, stores().shipperCity);
}

void CurrentConsigneeKey(const QString& request, QString& name, QString& city) {
  keyStore(request, name, city, stores().consigneeName, stores().consigneeCity);
}

void ThirdPartyState(const QString& request, QString& name, QString& address, QString& cityStateZip,
                     QString& phone) {
  Stores& s = stores();
  // Empties the store only: the caller's arguments stay as they were until a "GET" or "LOAD".
  if (is(request, "INIT")) {
    s.thirdName.clear();
    s.thirdAddress.clear();
    s.thirdCityStateZip.clear();
    s.thirdPhone.clear();
  } else if (is(request, "SAVE")) {
    s.thirdName = name;
    s.thirdAddress = address;
    s.thirdCityStateZip = cityStateZip;
    s.thirdPhone = phone;
  } else if (is(request, "GET") || is(request, "LOAD")) {
    name = s.thirdName;
    address = s.thirdAddress;
    cityStateZip = s.thirdCityStateZip;
    phone = s.thirdPhone;
  }
}

// No request stores the caller's values; "INIT" sets fixed ones and leaves the arguments alone.
void BOLOptions(const QString& request, QString& text, int16_t& first, int16_t& second) {
  Stores& s = stores();
  if (is(request, "INIT")) {
    s.optionText.clear();
    s.optionFirst = 2;
    s.optionSecond = 2;
  } else if (is(request, "GET")) {
    text = s.optionText;
    first = s.optionFirst;
    second = s.optionSecond;
  }
}

namespace {
// A reset leaves both option numbers at 0, not 2, until BOLOptions gets "INIT" again.
void resetBolStores() { stores() = Stores{}; }
}  // namespace

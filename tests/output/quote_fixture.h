/*
 * Supplies rated shipments as values in numbered record slots, together with the page text one of
 * them must print as. The put functions store literal values, charges included, so nothing is
 * rated here and a page test works from exactly these figures. They overwrite just the slots they
 * name and leave the rest of the shared record alone, so a caller that switches shipments within a
 * test resets the program state first. The Harbor values and the Harbor page belong together: a
 * changed amount needs its printed line changed too.
 */
#pragma once
// Rated shipments for the quote tests, and their pages. In the expected lines "|" marks column 0
// and column 67; it is not part of the text.
#include "engine/shipment_fields.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

inline QStringList golden(std::initializer_list<const char*> framed) {
  QStringList lines;
  for (const char* line : framed) {
    const QString text = QString::fromLatin1(line);
    // The bars keep trailing blanks visible in the source. The first and last characters are
    // dropped whatever they are, so a literal of 68 characters gives 66 columns of text.
    lines << text.mid(1, text.size() - 2);
  }
  return lines;
}

inline void putSlots(std::initializer_list<std::pair<int, const char*>> values) {
  for (const auto& [slot, value] : values) putShipmentField(int16_t(slot), QString::fromLatin1(value));
}

// 1500 lb of class 70 from Harbor City to Magnolia City: 62.5 % off, 18.5 % fuel surcharge and
// the total in Canadian dollars.
inline void putHarborShipment() {
  // The amounts agree with one another: 1500 lb at 39.36 per hundredweight is 590.40, less 62.5 %
  // (369.00) leaves 221.40, 18.5 % of that is 40.96, the sum is 262.36, and 1.37 times it is
  // 359.43. The charge after discount stands in both slot 63 and slot 0.
  putSlots({{1, "10001"}, {5, "30303"}, {2, "HARBOR CITY, NY"}, {6, "MAGNOLIA CITY, GA"}, {3, "D"}, {7, "D"},
            {4, "HBC"}, {8, "MAGNOLIA CITY, GA 404-555-0188"}, {9, "3"},
            {11, "1500"}, {12, "70  "}, {13, "39.36"}, {14, "590.4"},
            {51, "1500"}, {52, "590.4"}, {53, "A"}, {54, "0"}, {55, "0"}, {56, "0"}, {57, "0"}, {58, "1500"},
            {59, "590.4"}, {60, "62.5"}, {61, "369"}, {62, "."}, {63, "221.4"}, {0, "221.4"},
            {64, "18.5"}, {65, "40.96"}, {66, "262.36"}, {67, "359.43"}, {68, "1.37"}, {69, "0"}});
  // Gives articles 2 to 10 a rate of 0, which keeps their lines off the page. An article takes
  // four slots from 11 on with the rate third, so this writes slots 17, 21 and so on up to 49.
  for (int article = 2; article <= 10; ++article) putShipmentField(int16_t(11 + 4 * (article - 1) + 2), "0");
}

// Tests pick lines out of these 23 by index, so a line added or removed shifts what they compare.
inline QStringList harborPage() {
  return golden({
      "|           Origin                            Destination          |",
      "|                                                                  |",
      "|ZIP Code:10001                     ZIP Code:30303                 |",
      "|         HARBOR CITY, NY                    MAGNOLIA CITY, GA     |",
      "|                                                                  |",
      "|------------------------------------------------------------------|",
      "|                                                                  |",
      "|                       Weight   Class       Rate           Charge |",
      "|                                                                  |",
      "|                         1500    70         $39.36        $590.40 |",
      "|                       -------------------------------------------|",
      "|               Actual    1500                             $590.40 |",
      "|              Deficit                                             |",
      "|                       -------------------------------------------|",
      "|             Rated as    1500               Subtotal      $590.40 |",
      "|                                 Less 62.5% discount     ($369.00)|",
      "|                                                      ----------- |",
      "|                                            Subtotal      $221.40 |",
      "|                           Plus 18.5% fuel surcharge       $40.96 |",
      "|                                                      ----------- |",
      "|                                            Total US      $262.36 |",
      "|                                      Total Canadian      $359.43 |",
      "|                              Currency Exchange Rate         1.37 |",
  });
}

// 1200 lb of class 70 from Trinity Crossing, no discount and no extras.
inline void putDallasShipment() {
  // 1200 lb at 45.50 per hundredweight is 546.00, and with no discount slots 63 and 0 repeat it.
  // The deficit slots 54 to 57 and the other articles are not written, so they must be blank
  // beforehand.
  putSlots({{1, "75201"}, {5, "74103"}, {11, "1200"}, {12, "70  "}, {13, "45.5"}, {14, "546"}, {51, "1200"},
            {52, "546"}, {53, "A"}, {58, "1200"}, {59, "546"}, {60, "0"}, {62, "0.00"}, {63, "546"}, {0, "546"},
            {64, "0"}, {65, "0"}, {66, "0"}, {67, ""}, {69, "0"}});
}

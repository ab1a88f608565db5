#pragma once
// The rating of a bill of lading: lines 1 to 10 of the bill priced with the rating engine between
// the shipper's and the consignee's book ZIPs, with the discount profile named by the shipper
// number, and the charges written into the print record. The two halves are apart so that the
// record's charges can be worked out from given results.
#include "engine/rate_computation.h"
#include "ladingprint/bill_of_lading_assembly.h"

#include <QByteArray>

class BolWindow;

struct BillRating {
  ArticleTable articles;  // rows 1 to 10 with their rates and charges in cents
  RatedCharges charges;   // after the package and lane minimums
  QByteArray destZip;
};

// Rates the bill. False, after the message, when it cannot be rated: a ZIP that is not all digits
// ("Cannot obtain rates because shipper ZIP Code is not valid.  Aborting print." or consignee), a
// pair the tariff does not rate ("Rates not found for these ZIP Codes.  Aborting print.", with a
// line "<file> is missing or damaged." when a tariff file was), another data file of the rating
// cut short ("Cannot obtain rates.  Aborting print." and that line) or articles without a plain
// weight or a known class ("You must supply the weight and class of each article"). Nothing is
// printed then. Line haul charges too large for the bill are refused in the heaviest line's weight
// box of the window.
bool RateBillOfLading(const AssembledBill& bill, BillRating& rating, BolWindow& window);

// Writes the rating into the record: line rates and charges, subtotal, discount, fuel, the
// declared-value, COD, hazardous-materials and delivery charges, the total and the amount to
// collect. A declared value above the highest allowed is cut back, shown, and put into the
// window's declared value box. False, after a message naming what to change, when the amount to
// collect is more than its field prints whole; nothing is printed then.
bool FillRatedCharges(AssembledBill& bill, const BillRating& rating, BolWindow& window);

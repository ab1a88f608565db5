#pragma once
// Printing a bill of lading: the print record filled from the bill of lading window, the working
// stores and the address books, then printed from its template in the copies asked for.
#include "ladingprint/bill_of_lading_print_record.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class BolWindow;
struct BolAsTyped;

// One assembled bill and the values its rating reads besides the record.
struct AssembledBill {
  BillOfLadingPrintRecord record;
  QByteArray shipperZip;    // the rating ZIPs of the two address records
  QByteArray consigneeZip;
  QString codAmountText;    // the COD amount box, trimmed
  QString shipperNumber;    // as typed: names the discount profile
  QString declaredValue;    // the declared value box as typed
  bool hazardousMaterials = false;  // a printed line carries a hazardous-materials mark
};

// Fills the record from the bill as typed on the window: the heading, the shipper and consignee
// from their books by the current keys, the third party, the freight and COD flags, article lines
// 1 to 10 with their sums, the declared value and the bill and PO numbers. The rate fields keep
// their initial NULs. False, after "<name> : <city> is not in SHIPPER.DAT." (or CONSIGNE.DAT),
// when a party is no longer in its book: a bill with blank addresses is no bill.
bool AssembleBillOfLading(const BolAsTyped& form, AssembledBill& bill);

// What the print dialog asks for.
struct BillPrintRequest {
  bool ratesIncluded = false;
  int copies = 1;           // 1 to 999, checked by the dialog
  QImage proNumberPicture;  // null: PRO_NUMBER paints nothing
};

// Assembles the bill on the window, rates it when rates are asked for, and prints it on the program
// printer. True when every copy printed; a refusal or failure has been shown to the user.
bool PrintBillOfLading(BolWindow& window, const BillPrintRequest& request);

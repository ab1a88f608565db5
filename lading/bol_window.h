#pragma once
// What the rest of Ladvex asks of the bill of lading window. The window (frmBOL) keeps its
// controls to itself and answers through these operations: the bill assembly and its rating read
// the bill as typed, the address dialogs show the party they loaded or saved, the dialogs and the
// labels window open over it, and the program's start loads it and gives it its caption.
#include "lading/address_record.h"

#include <QString>
#include <functional>

class QWidget;

// The bill's heading, parties, freight terms and C.O.D. as typed on the window.
struct BolAsTyped {
  QString date;
  QString bolNumber;
  QString poNumber;
  QString shipperNumber;
  QString shipperName;
  QString consigneeNumber;
  QString consigneeName;
  QString declaredValue;
  QString codAmount;
  bool prepaid = false;  // the freight charges' "Prepaid" chosen
  bool collect = false;  // "Collect" chosen; neither bills the third party
  bool codFeePrepaid = false;
  bool consigneeCheckOk = false;
};

class BolWindow {
public:
  // The window as the owner (and the place) of the dialogs it opens.
  virtual QWidget& dialogOwner() = 0;
  virtual BolAsTyped billAsTyped() const = 0;
  // The declared value box rewritten (the declared value charge rounds it up to its minimum).
  virtual void setDeclaredValueText(const QString& text) = 0;
  // The party loaded from its book shown by name, its details and article template buttons usable,
  // and Print usable when the other side's party is shown too.
  virtual void showLoadedParty(AddressSide side, const QString& name) = 0;
  // Print usable when the party of the other side than this one is shown.
  virtual void offerPrintBeside(AddressSide side) = 0;
  virtual void setTitle(const QString& title) = 0;
  // The weight box of article line `line` (0-based) brought into the rows, with the focus and its
  // text selected: the box whose weight the rating refused.
  virtual void focusArticleWeight(int line) = 0;

protected:
  ~BolWindow() = default;
};

// The program's bill of lading window (created on first use). Only the program's start asks for it:
// the window passes itself to what its handlers call.
BolWindow& bolWindow();
// Whether the window has been created.
bool bolWindowLoaded();
// Creates the window and runs its load: the splash window, then the window.
void loadBolWindow();
// The print dialog lives in the printing library, which builds on this one: Ladvex registers it
// at start-up (an empty function: Print does nothing). It is shown over the window it is given and
// prints the bill on it.
void setBolPrintDialog(std::function<void(BolWindow& owner)> show);

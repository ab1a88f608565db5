#pragma once
// What the labels window's dialogs ask of it. The window (frmMailLabels) answers through these
// operations: the label stock dialog proposes the window's file name and shows the stock it saved
// in the window's boxes; the copies dialog prints the entries selected in the window on its stock.
// Also the file box and the placing the labels window and its dialogs share.
#include "lading/address_lists.h"
#include "ladingprint/label_stock_file.h"

#include <QList>
#include <QString>

class QWidget;

class MailLabelsWindow {
public:
  // The window as the owner (and the place) of the dialogs it opens.
  virtual QWidget& dialogOwner() = 0;
  // The five boxes as a stock, and a stock into the five boxes.
  virtual LabelStockTexts stockTexts() const = 0;
  virtual void showStock(const LabelStockTexts& texts) = 0;
  // The file name of the stock in use, as shown.
  virtual QString labelFilename() const = 0;
  // The option button that is set (0 shippers, 1 consignees, 2 third parties).
  virtual int addressType() const = 0;
  // The selected entries of the list, in list order.
  virtual QList<AddressListEntry> selectedEntries() const = 0;

protected:
  ~MailLabelsWindow() = default;
};

// The file box of the label windows, in the current folder with the *.lbl filter: "Load Label"
// takes an existing file, "Save Label" any name without asking about overwriting. The full path
// chosen, or an empty text when the box was cancelled.
enum class LabelFileBox { Load, Save };
QString askLabelFile(QWidget* parent, LabelFileBox kind, const QString& proposed = QString());

// Centres a dialog over the window it belongs to (the fraction of a pixel dropped).
void centreOverOwner(QWidget& dialog, const QWidget& owner);

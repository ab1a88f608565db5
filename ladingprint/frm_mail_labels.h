#pragma once
// The labels window of the bill of lading program: the user picks an address book, selects its
// entries, loads, creates or edits a label stock, and prints the labels through the copies dialog
// (frmPrintLabel). The stock in use lives in the five text boxes, as text; its file name in
// lblLabelFilename. Each list entry carries its record's key, and the labels are read by it.
#include "ladingprint/label_stock_file.h"
#include "ladingprint/mail_labels_window.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class AddressListBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmMailLabels : public QDialog, public MailLabelsWindow {
  Q_OBJECT
public:
  explicit frmMailLabels(QWidget* owner = nullptr);

  QGroupBox* frmAddressType = nullptr;
  QRadioButton* optAddressType[3] = {};  // Shipper, Consignee, 3rd Party
  QListWidget* lstSortingList = nullptr;   // hidden
  AddressListBox* lstViewableList = nullptr;  // several entries selectable
  QLineEdit* txtHeight = nullptr;
  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtMargin = nullptr;
  QLineEdit* txtStartCol = nullptr;
  QLineEdit* txtStartRow = nullptr;
  QLabel* lblLabelStock = nullptr;
  QLabel* lblLabelFilename = nullptr;
  QPushButton* cmdLoadLabel = nullptr;
  QPushButton* cmdLabelNew = nullptr;
  QPushButton* cmdDefine = nullptr;  // "Edit Label"
  QPushButton* cmdPrintLabels = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Centres the window over its owner, lists the shippers and loads the user's default label.
  void Form_Load();
  // Lists the book of the button (0 shippers, 1 consignees, 2 third parties); nothing is selected.
  void optAddressType_Click(int index);
  void lstViewableList_Click();
  // The file name shown changed (every change goes through setLabelFilename).
  void lblLabelFilename_Change();
  // The open box; a file that is no label stock is refused and the stock in use stays.
  void cmdLoadLabel_Click();
  // The stock dialog without the boxes' values.
  void cmdLabelNew_Click();
  // The stock dialog with the boxes' values.
  void cmdDefine_Click();
  // The copies dialog, which prints.
  void cmdPrintLabels_Click();
  void cmdCancel_Click();

  void setLabelFilename(const QString& name);

  // MailLabelsWindow.
  QWidget& dialogOwner() override;
  LabelStockTexts stockTexts() const override;
  void showStock(const LabelStockTexts& texts) override;
  QString labelFilename() const override;
  int addressType() const override;
  QList<AddressListEntry> selectedEntries() const override;

private:
  void buildControls();
  void fillList(int index);
  // Print is enabled when an entry is selected and a stock file is loaded.
  void applyPrintRule();
};

// Opens the labels window over its owner (the bill of lading window; none: alone), modally.
int ShowMailLabels(QWidget* owner);
// Makes the Labels button of the bill of lading window open it; the program calls this at start.
void registerMailLabelsWindow();

#pragma once
// The load dialog: chooses the shipper, consignee or third party of the bill from its book by
// name. What it loads comes from PassFormMode: "SHIPPER", "CONSIGNEE" or "THIRD" (given to the
// dialog that opened it, the freight charges dialog).
#include <QDialog>

#include <functional>

class BolWindow;
struct AddressListEntry;
struct ThirdPartyDetails;

class BoxEvents;
class QLineEdit;
class AddressListBox;
class QModelIndex;
class QPushButton;

// What the opener does with the third party chosen in "THIRD" mode: shows it in its fields.
using ThirdPartyChosen = std::function<void(const ThirdPartyDetails& details)>;

class frmLoad : public QDialog {
  Q_OBJECT
public:
  // Opens over the bill of lading window, which shows the shipper or consignee it loads.
  explicit frmLoad(BolWindow& owner);

  QLineEdit* txtName = nullptr;
  AddressListBox* ListForDisplay = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Places the dialog and fills the list with the mode's book.
  void Form_Load();
  // The entry clicked goes into the name box and the focus to OK; a double click also presses OK.
  void ListForDisplay_Click(const QModelIndex& index);
  void ListForDisplay_DblClick(const QModelIndex& index);
  // Loads the listed entry whose text is the typed name (trimmed, letter case counting) and closes;
  // an empty name closes without loading.
  void cmdOK_Click();
  void cmdCancel_Click();
  void txtName_GotFocus();

  void setThirdPartyChosen(ThirdPartyChosen chosen) { thirdPartyChosen_ = std::move(chosen); }

private:
  void loadAddress(const AddressListEntry& entry);
  // The list's current entry into the name box.
  void pickCurrentEntry();
  BolWindow& owner_;
  QString mode_;
  ThirdPartyChosen thirdPartyChosen_;
  BoxEvents* boxEvents_ = nullptr;
};

// Creates the dialog in the stored mode, loads it and shows it modally over its owner; a third
// party chosen goes to thirdPartyChosen.
int ShowLoad(BolWindow& owner);
int ShowLoad(BolWindow& owner, ThirdPartyChosen thirdPartyChosen);

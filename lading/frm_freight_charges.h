#pragma once
// The freight charges dialog ("Third Party"): the third party billed for the freight, typed in or
// loaded from THIRDPTY.DAT, and saved to that book. OK keeps the four fields in ThirdPartyState,
// from which printing takes them; the dialog itself keeps nothing.
#include <QDialog>

class BolWindow;
class BoxEvents;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct ThirdPartyDetails;

class frmFreightCharges : public QDialog {
  Q_OBJECT
public:
  // Opens over the bill of lading window, as does the load dialog it opens.
  explicit frmFreightCharges(BolWindow& owner);

  QGroupBox* Frame1 = nullptr;
  QLineEdit* txtName = nullptr;
  QLineEdit* txtAddress = nullptr;
  QLineEdit* txtCityStateZip = nullptr;
  QLineEdit* txtPhone = nullptr;
  QPushButton* cmdLoad = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Places the dialog and shows the kept third party; Load only when THIRDPTY.DAT exists.
  void Form_Load();
  // Chooses a third party of THIRDPTY.DAT into the fields.
  void cmdLoad_Click();
  // Adds the fields to THIRDPTY.DAT, or updates the entry of the same name (a name is needed).
  void cmdSave_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void txtField_GotFocus();
  void txtField_KeyPress(int& keyAscii);

  // What the load dialog writes into the fields.
  void showThirdParty(const ThirdPartyDetails& details);

private:
  BolWindow& owner_;
  BoxEvents* boxEvents_ = nullptr;
};

// Creates the dialog, loads it and shows it modally over its owner.
int ShowFreightCharges(BolWindow& owner);

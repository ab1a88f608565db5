#pragma once
// The clean-up dialog: removes entries from the shipper, consignee and third party books. One
// book is listed at a time; Remove takes the entries selected in it.
#include <QDialog>
#include <optional>

class AddressListBox;
class BolWindow;
class QPushButton;

class frmCleanup : public QDialog {
  Q_OBJECT
public:
  explicit frmCleanup(BolWindow& owner);

  AddressListBox* ListForDisplay = nullptr;
  QPushButton* cmdLoadShipper = nullptr;
  QPushButton* cmdLoadConsignee = nullptr;
  QPushButton* cmdLoadThirdParty = nullptr;
  QPushButton* cmdRemove = nullptr;
  QPushButton* cmdExit = nullptr;

  // Places the dialog; a book that does not exist cannot be loaded; nothing to remove yet.
  void Form_Load();
  void cmdLoadShipper_Click();
  void cmdLoadConsignee_Click();
  void cmdLoadThirdParty_Click();
  // A selection in the list makes Remove available.
  void ListForDisplay_Click();
  // Removes the selected entries from the listed book and lists what is left.
  void cmdRemove_Click();
  void cmdExit_Click();

private:
  enum class Book { Shipper, Consignee, ThirdParty };
  void loadBook(Book book);
  BolWindow& owner_;
  // The book listed; a load button is also disabled when its file is missing, so the buttons
  // cannot tell.
  std::optional<Book> listed_;
};

// Creates the dialog, loads it and shows it modally over its owner.
int ShowCleanup(BolWindow& owner);

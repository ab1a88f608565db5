#pragma once
// The bill of lading window: the one main window of Ladvex, one program-wide instance created on
// first use. Its controls are its own, named as the program knows them (tests reach them through
// frmBOLTestAccess); the rest of the program asks it through BolWindow. Its event handlers are
// public methods named <control>_<Event>, installed on the controls' events.
//
// The article rows are a window of five rows onto the 21 lines of the article store: row r shows
// line VScroll1 + r, and a row's cells reach the store when one of them loses the focus (or when
// the rows scroll away under it). The window has a fixed size and places its controls at design
// positions in pixels.
#include "lading/address_book.h"
#include "lading/bol_window.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frmBOL : public QWidget, public BolWindow {
  Q_OBJECT
public:
  static constexpr int kRows = 5;
  // The rows reach lines 0 to 9, the lines a bill of lading prints and rates.
  static constexpr int kScrollMaximum = 5;

  static frmBOL& instance();
  static bool isLoaded();
  // Destroys the window without its unload; the next instance() creates a fresh one.
  static void unload();

  // BolWindow (frm_bol_operations.cpp).
  QWidget& dialogOwner() override;
  BolAsTyped billAsTyped() const override;
  void setDeclaredValueText(const QString& text) override;
  void showLoadedParty(AddressSide side, const QString& name) override;
  void offerPrintBeside(AddressSide side) override;
  void setTitle(const QString& title) override;
  void focusArticleWeight(int line) override;

private:
  friend struct frmBOLTestAccess;

  // Heading fields.
  QLineEdit* txtBOL = nullptr;
  QLineEdit* txtPO = nullptr;
  QLineEdit* txtDate = nullptr;
  QLineEdit* txtDeclared1 = nullptr;
  // Shipper and consignee frames.
  QGroupBox* fraShipper = nullptr;
  QLineEdit* txtShipperNo = nullptr;
  QLineEdit* txtShipperName = nullptr;
  QPushButton* cmdShipperNew = nullptr;
  QPushButton* cmdShipperLoad = nullptr;
  QPushButton* cmdShipperDetails = nullptr;
  QPushButton* cmdShipperLoadArt = nullptr;
  QPushButton* cmdShipperSaveArt = nullptr;
  QGroupBox* fraConsignee = nullptr;
  QLineEdit* txtConsigneeNo = nullptr;
  QLineEdit* txtConsigneeName = nullptr;
  QPushButton* cmdConsigneeNew = nullptr;
  QPushButton* cmdConsigneeLoad = nullptr;
  QPushButton* cmdConsigneeDetails = nullptr;
  QPushButton* cmdConsigneeLoadArt = nullptr;
  QPushButton* cmdConsigneeSaveArt = nullptr;
  // Article rows 0 to 4 and the scroll bar beside them.
  QGroupBox* fraArticles = nullptr;
  QLineEdit* txtNumberPackages[kRows] = {};
  QLineEdit* txtHM[kRows] = {};
  QLineEdit* txtDescription[kRows] = {};
  QLineEdit* txtWeight[kRows] = {};
  QLineEdit* txtClass[kRows] = {};
  QScrollBar* VScroll1 = nullptr;
  // Freight charges and COD.
  QRadioButton* optPrepaid = nullptr;
  QRadioButton* optCollect = nullptr;
  QRadioButton* optThird = nullptr;
  QLineEdit* txtAmount = nullptr;
  QRadioButton* optCODPrepaid = nullptr;
  QRadioButton* optCODCollect = nullptr;
  QCheckBox* chkCODCheck = nullptr;
  // Commands.
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdCleanup = nullptr;
  QPushButton* cmdExceptions = nullptr;
  QPushButton* cmdLabels = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdRating = nullptr;
  QPushButton* cmdHelp = nullptr;
  QPushButton* cmdExit = nullptr;

public:
  // Shows the splash window, places the window from [BOL], restores the last shipper, prepares the
  // stores and, after the splash window's minimum time, shows the window.
  void Form_Load();
  // Writes [BOL] "Left", "Top", "Last Shipper Name" and "Last Shipper City"; the program ends.
  void Form_Unload();

  // The rows show the five lines from VScroll1's value on; the row being typed in is stored first.
  void VScroll1_Change();
  // Stores the row whose cell has the focus. A command that reads the article store calls it
  // first: a button pressed by its access key takes no focus, so the cell never loses it.
  void storeRowBeingTyped();

  // Article cells (index = row). Got focus selects the text; Enter moves on; lost focus stores
  // the row's five cells at line VScroll1 + row.
  void txtNumberPackages_GotFocus(int index);
  void txtNumberPackages_KeyPress(int index, int& keyAscii);
  void txtNumberPackages_LostFocus(int index);
  void txtHM_GotFocus(int index);
  // Enter moves on; Backspace erases the mark; any other key marks the line "X" and moves on.
  void txtHM_KeyPress(int index, int& keyAscii);
  void txtHM_LostFocus(int index);
  void txtDescription_GotFocus(int index);
  void txtDescription_KeyPress(int index, int& keyAscii);
  void txtDescription_LostFocus(int index);
  void txtWeight_GotFocus(int index);
  void txtWeight_KeyPress(int index, int& keyAscii);
  // Stores the row; a weight that is not a plain number is refused ("Invalid Weight"), its text
  // selected and the focus back in it, unless the focus went to a button.
  void txtWeight_LostFocus(int index);
  void txtClass_GotFocus(int index);
  void txtClass_KeyPress(int index, int& keyAscii);
  void txtClass_LostFocus(int index);

  void txtDate_GotFocus();
  void txtDate_KeyPress(int& keyAscii);
  void txtShipperNo_GotFocus();
  void txtShipperNo_KeyPress(int& keyAscii);
  void txtConsigneeNo_GotFocus();
  void txtConsigneeNo_KeyPress(int& keyAscii);
  void txtShipperName_GotFocus();
  void txtConsigneeName_GotFocus();
  void txtAmount_GotFocus();
  // A COD amount that is not a plain amount ("1,500") is refused with a message naming the box and
  // the text, selected and with the focus back in it, unless a command button was clicked. An
  // accepted COD amount above the declared value raises the declared value to it.
  void txtAmount_LostFocus();
  void txtDeclared1_GotFocus();
  void txtDeclared1_KeyPress(int& keyAscii);
  // The raise of txtAmount_LostFocus, the refusal of a text that is not a plain amount as there,
  // then the notice on a declared value above $20,000.
  void txtDeclared1_LostFocus();

  // Commands. New, Load and Details open the address dialogs in their mode; the article template
  // buttons move the 21 template lines between the current entry of a book and the store; Clear
  // starts a new bill, keeping the current keys (and the third party under [BOL] "Freight Charges
  // Handling" "Twin Modal").
  void cmdShipperNew_Click();
  void cmdShipperLoad_Click();
  void cmdShipperDetails_Click();
  void cmdShipperLoadArt_Click();
  void cmdShipperSaveArt_Click();
  void cmdConsigneeNew_Click();
  void cmdConsigneeLoad_Click();
  void cmdConsigneeDetails_Click();
  void cmdConsigneeLoadArt_Click();
  void cmdConsigneeSaveArt_Click();
  void cmdClear_Click();
  void cmdCleanup_Click();
  void cmdExceptions_Click();
  // Starts the rating program of [Main Menu] "Rater Executable Name".
  void cmdRating_Click();
  // The program's help, when BolHelp.chm (or its folder of pages) is there; otherwise nothing.
  void cmdHelp_Click();
  void cmdExit_Click();
  // Choosing "Third Party..." (also again) opens the freight charges dialog.
  void optThird_Click();
  // Opens the mailing labels window modally.
  void cmdLabels_Click();
  // Shows the print dialog modally, the row being typed in stored first; a line whose weight is
  // not a plain number, or a COD amount or declared value that is not a plain amount, is shown and
  // refused instead.
  void cmdPrint_Click();
  // The print dialog lives in the printing library, which builds on this one: Ladvex registers
  // it at start-up (an empty function: Print does nothing).
  static void setPrintDialog(std::function<void(BolWindow& owner)> show);

  // For tests: the splash window's minimum time (3000 ms in the program).
  static void setSplashMinimumForTests(int ms);

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  frmBOL();
  ~frmBOL() override;
  void buildControls();
  void buildPartyFrame(QGroupBox* frame, QLineEdit*& number, QLineEdit*& name, QPushButton*& newButton,
                       QPushButton*& load, QPushButton*& details, QPushButton*& loadArt, QPushButton*& saveArt);
  void buildArticleRows();
  void buildLowerFrames();
  void buildCommandButtons();
  void installEvents();
  void installCommandEvents();
  static QString todayText();
  void showTemplateLines();

  void placeWindow();
  void restoreLastShipper();
  void disableMissingConsigneeBook();
  void showRows(int firstLine);
  void storeRow(int row, int firstLine);
  void storeFocusedRow(int firstLine);
  void moveToNextField();
  void raiseDeclaredToAmount();
  void refuseBox(QLineEdit* box, const std::function<void()>& tell);
  void refuseWeight(int row);
  int64_t largestWeightOfLine(int line) const;
  bool weightAccepted(int line, const QString& text) const;
  bool printedWeightsAccepted();
  void refuseAmount(QLineEdit* box, const QString& name);
  bool commandPressed() const;
  bool amountsAccepted();

  // What the address books' changes show on the window.
  void showSavedParty(AddressSide side, const QString& name);
  void clearRemovedParty(AddressSide side);
  void disableEmptiedBook(AddressSide side);

  int shownFirstLine_ = 0;  // the line row 0 shows
  bool unloaded_ = false;
  bool refusingBox_ = false;  // the focus is on its way back to a refused box
  Qt::FocusReason focusOutReason_ = Qt::OtherFocusReason;  // of the box being left
};

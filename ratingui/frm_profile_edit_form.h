#pragma once
// The profile editor: one customer discount profile on three tabs (discounts, class exceptions,
// other), every box writing its value into the profile in use as it is left, and the commands
// New, Load, Save, Save As, Clear, Delete, Print, Help and Exit. Nothing reaches Profiles.dat
// before a save; Exit (or the close box) asks about unsaved edits and gives the rating window its
// profile back.
#include "engine/profile_record.h"

#include <QDialog>

class QFrame;
class RatingWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class frmProfileEditForm : public QDialog {
  Q_OBJECT
public:
  static constexpr int kClassRows = 18;

  explicit frmProfileEditForm(RatingWindow& window);
  ~frmProfileEditForm() override;
  // The window while it is loaded, else nullptr.
  static frmProfileEditForm* loaded();

  QTabWidget* sstabProfileEditTabs = nullptr;
  QWidget* Picture1 = nullptr;  // the tabs' pages
  QWidget* Picture2 = nullptr;
  QWidget* Picture3 = nullptr;
  // Discounts.
  QLabel* lblMCDiscount = nullptr;
  QLineEdit* txtMCDiscount = nullptr;
  QLabel* lblLTLDiscount = nullptr;
  QLineEdit* txtLTLDiscount = nullptr;
  QLabel* lblTLDiscount = nullptr;
  QLineEdit* txtTLDiscount = nullptr;
  QLabel* lblAMC = nullptr;
  QLineEdit* txtAMC = nullptr;
  QGroupBox* fraProfileEditDiscountApplication = nullptr;
  QRadioButton* optProfileSubtractFromLineHaul = nullptr;
  QRadioButton* optProfileDiscountBuiltIn = nullptr;
  QPushButton* cmdAdvanced = nullptr;
  QPushButton* cmdLane = nullptr;
  // Class exceptions: row k is class position 18 - k (row 0 class 50, row 17 class 500).
  QLabel* lblProfileClassExceptionLabel[3] = {};
  QLabel* lblProfileClassRatedAsLabel[3] = {};
  QLabel* lblClassExceptions[kClassRows] = {};
  QLineEdit* txtException[kClassRows] = {};
  QLabel* lblFlag[kClassRows] = {};
  // Other.
  QGroupBox* fraProfileEditDefaultZIP = nullptr;
  QLineEdit* txtProfileZIPcode = nullptr;
  QRadioButton* optProfileOriginZIP = nullptr;
  QRadioButton* optProfileDestinationZIP = nullptr;
  QLabel* lblDefaultClass = nullptr;
  QLineEdit* txtDefaultClass = nullptr;
  QLabel* lblDescription = nullptr;
  QPlainTextEdit* txtProfileEditDescription = nullptr;
  // Commands.
  QPushButton* cmdProfileNew = nullptr;
  QPushButton* cmdProfileOpen = nullptr;
  QPushButton* cmdProfileSave = nullptr;
  QPushButton* cmdProfileSaveAs = nullptr;
  QPushButton* cmdProfileClear = nullptr;
  QPushButton* cmdProfileDelete = nullptr;
  QPushButton* cmdProfileFormPrint = nullptr;
  QPushButton* cmdProfileHelp = nullptr;
  QPushButton* cmdProfileEditCancel = nullptr;
  QFrame* fraPrinting = nullptr;
  QLabel* lblPrinting = nullptr;

  // 810 twips right of and 480 below the rating window's corner; the profile of the rating
  // window's profile box shown.
  void Form_Load();

  void cmdProfileNew_Click();
  void cmdProfileOpen_Click();
  void cmdProfileSave_Click();
  void cmdProfileSaveAs_Click();
  void cmdProfileClear_Click();
  void cmdProfileDelete_Click();
  void cmdProfileFormPrint_Click();
  void cmdProfileHelp_Click();
  void cmdProfileEditCancel_Click();
  void cmdAdvanced_Click();
  void cmdLane_Click();
  void optProfileSubtractFromLineHaul_Click();
  void optProfileDiscountBuiltIn_Click();
  void optProfileOriginZIP_Click();
  void optProfileDestinationZIP_Click();

  // Key presses (keyAscii set to 0 to swallow) and the checks of the boxes when they are left
  // (false when the entry was refused and the focus went back).
  void numericBox_KeyPress(QLineEdit* box, int& keyAscii);
  void txtProfileZIPcode_KeyPress(int& keyAscii);
  void txtProfileEditDescription_KeyPress(int& keyAscii);
  void txtProfileZIPcode_Change();
  bool txtMCDiscount_LostFocus();
  bool txtLTLDiscount_LostFocus();
  bool txtTLDiscount_LostFocus();
  bool txtAMC_LostFocus();
  bool txtException_LostFocus(int index);
  bool txtDefaultClass_LostFocus();
  bool txtProfileZIPcode_LostFocus();
  bool txtProfileEditDescription_LostFocus();

  // The profile in use when the window was loaded: Exit gives it back when nothing was saved.
  ProfileRecord profileAtLoad;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  RatingWindow& window_;
  bool discountBox_LostFocus(QLineEdit* box, const QString& field);
  void buildDiscountsTab();
  void buildClassExceptionsTab();
  void buildOtherTab();
  void installBoxEvents();
  // The "Printing..." notice over the middle of the window, or hidden.
  void showPrinting(bool shown);
};

// The editor's caption, followed by the name of the profile shown.
inline const QString kProfileEditorCaption = QStringLiteral("Profile Editor:");

// The editor's commands.
// The question before New, Delete and Exit when the profile has unsaved edits: Yes saves them.
// False when the command is not to go on: the user chose Cancel, or the save failed (and was told).
bool AskToSaveEditedProfile();
// Loads the named profile with its lanes (TEMPLANE.DAT) and shows it.
void ShowProfileInEditor(const QString& name);
// The profile in use back to a new record under its own name (nothing saved).
void ResetProfileRecord();
// The editor's boxes emptied, options to their start.
void ResetProfileEditor();
void NewProfile();
void DeleteProfile();
void SaveProfileAs(RatingWindow& window);
// Exit: asks about unsaved edits, closes the window and gives the rating window its profile.
// False when the user chose Cancel (or a save failed): the window stays open.
bool CancelProfileEdit(RatingWindow& window);

// Loads the window over the rating window and shows it modally; unloaded when it closes.
void ShowProfileEditor(RatingWindow& window);

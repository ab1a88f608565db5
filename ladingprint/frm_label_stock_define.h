#pragma once
// The label stock dialog: the user types a stock (height, width, gap, start column and row) and
// saves it in a label stock file, optionally as the default label. A picture beside the boxes
// shows the dimension of the box that has the focus. Saving copies the texts as typed into the
// labels window's boxes; the file name the labels window shows stays as it was.
//
// Cancel closes on its click or on Esc only: tabbing past the boxes onto it, on the way to Save,
// keeps what was typed.
#include <QDialog>

class MailLabelsWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLabelStockDefine : public QDialog {
  Q_OBJECT
public:
  explicit frmLabelStockDefine(MailLabelsWindow& labels);

  QLineEdit* txtLabelHeight = nullptr;
  QLineEdit* txtLabelWidth = nullptr;
  QLineEdit* txtMarginHeight = nullptr;
  QLineEdit* txtStartInColumn = nullptr;
  QLineEdit* txtStartRow = nullptr;
  QLabel* Label4[3] = {};  // the units beside height, width and margin
  QCheckBox* chkDefaultLabel = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* Image[6] = {};  // Image1 to Image6 at [0] to [5]

  // Places the dialog below the labels window's top and shows the general picture.
  void Form_Load();

  void txtLabelHeight_GotFocus();
  void txtLabelWidth_GotFocus();
  void txtMarginHeight_GotFocus();
  void txtStartInColumn_GotFocus();
  void txtStartRow_GotFocus();
  void chkDefaultLabel_GotFocus();
  void cmdCancel_GotFocus();
  void cmdSave_GotFocus();
  // Refuses a start column or row outside 0 to 999; asks for the file, writes it, and on success
  // fills the labels window's boxes, remembers the default label when asked, and closes.
  void cmdSave_Click();
  void cmdCancel_Click();

  // The picture shown (1 to 6).
  int shownPicture() const { return shownPicture_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildControls();
  // Shows picture n (1 to 6) at the picture place, the others out of sight.
  void showPicture(int n, int leftTwips = 2205);

  MailLabelsWindow& labels_;
  int shownPicture_ = 0;
};

// The picture files of the dialog in the program folder, Image1 to Image6.
extern const char* const kLabelStockPictureFiles[6];

/*
 * Gives a caller the window's own widgets through one object of references. The constructor binds
 * each member to the member of the same name in the window passed in, and nothing is copied,
 * created or owned. Text set, focus moved or a button enabled through it therefore acts on the
 * live window. Use it only while that window exists, and take a new one after the window is
 * unloaded and loaded again.
 */
#pragma once
// The test access of the bill of lading window: its controls by the names the window gives them,
// for tests and benches that type into the boxes, click the buttons and read the boxes as a user
// would. Product code asks the window through BolWindow instead.
#include "lading/frm_bol.h"

struct frmBOLTestAccess {
  explicit frmBOLTestAccess(frmBOL& w)
      : window(w),
        txtBOL(w.txtBOL),
        txtPO(w.txtPO),
        txtDate(w.txtDate),
        txtDeclared1(w.txtDeclared1),
        fraShipper(w.fraShipper),
        txtShipperNo(w.txtShipperNo),
        txtShipperName(w.txtShipperName),
        cmdShipperNew(w.cmdShipperNew),
        cmdShipperLoad(w.cmdShipperLoad),
        cmdShipperDetails(w.cmdShipperDetails),
        cmdShipperLoadArt(w.cmdShipperLoadArt),
        cmdShipperSaveArt(w.cmdShipperSaveArt),
        fraConsignee(w.fraConsignee),
        txtConsigneeNo(w.txtConsigneeNo),
        txtConsigneeName(w.txtConsigneeName),
        cmdConsigneeNew(w.cmdConsigneeNew),
        cmdConsigneeLoad(w.cmdConsigneeLoad),
        cmdConsigneeDetails(w.cmdConsigneeDetails),
        cmdConsigneeLoadArt(w.cmdConsigneeLoadArt),
        cmdConsigneeSaveArt(w.cmdConsigneeSaveArt),
        fraArticles(w.fraArticles),
        txtNumberPackages(w.txtNumberPackages),
        txtHM(w.txtHM),
        txtDescription(w.txtDescription),
        txtWeight(w.txtWeight),
        txtClass(w.txtClass),
        VScroll1(w.VScroll1),
        optPrepaid(w.optPrepaid),
        optCollect(w.optCollect),
        optThird(w.optThird),
        txtAmount(w.txtAmount),
        optCODPrepaid(w.optCODPrepaid),
        optCODCollect(w.optCODCollect),
        chkCODCheck(w.chkCODCheck),
        cmdClear(w.cmdClear),
        cmdCleanup(w.cmdCleanup),
        cmdExceptions(w.cmdExceptions),
        cmdLabels(w.cmdLabels),
        cmdPrint(w.cmdPrint),
        cmdRating(w.cmdRating),
        cmdHelp(w.cmdHelp),
        cmdExit(w.cmdExit) {}

  frmBOL& window;

  // A reference to the window's pointer, not a copy of it: if the window points the member at
  // another widget, this follows.
  QLineEdit*& txtBOL;
  QLineEdit*& txtPO;
  QLineEdit*& txtDate;
  QLineEdit*& txtDeclared1;
  QGroupBox*& fraShipper;
  QLineEdit*& txtShipperNo;
  QLineEdit*& txtShipperName;
  QPushButton*& cmdShipperNew;
  QPushButton*& cmdShipperLoad;
  QPushButton*& cmdShipperDetails;
  QPushButton*& cmdShipperLoadArt;
  QPushButton*& cmdShipperSaveArt;
  QGroupBox*& fraConsignee;
  QLineEdit*& txtConsigneeNo;
  QLineEdit*& txtConsigneeName;
  QPushButton*& cmdConsigneeNew;
  QPushButton*& cmdConsigneeLoad;
  QPushButton*& cmdConsigneeDetails;
  QPushButton*& cmdConsigneeLoadArt;
  QPushButton*& cmdConsigneeSaveArt;
  QGroupBox*& fraArticles;
  // The array size is part of the reference type, so a window array of another length would not
  // compile. The index is the visible row, not the article line.
  QLineEdit* (&txtNumberPackages)[frmBOL::kRows];
  QLineEdit* (&txtHM)[frmBOL::kRows];
  QLineEdit* (&txtDescription)[frmBOL::kRows];
  QLineEdit* (&txtWeight)[frmBOL::kRows];
  QLineEdit* (&txtClass)[frmBOL::kRows];
  QScrollBar*& VScroll1;
  QRadioButton*& optPrepaid;
  QRadioButton*& optCollect;
  QRadioButton*& optThird;
  // Leaving this box raises a lower declared value: 500 here turns 200 there into 500.
  QLineEdit*& txtAmount;
  QRadioButton*& optCODPrepaid;
  QRadioButton*& optCODCollect;
  QCheckBox*& chkCODCheck;
  QPushButton*& cmdClear;
  QPushButton*& cmdCleanup;
  QPushButton*& cmdExceptions;
  QPushButton*& cmdLabels;
  // Tests enable it by hand before clicking, since a disabled button ignores clicks.
  QPushButton*& cmdPrint;
  QPushButton*& cmdRating;
  QPushButton*& cmdHelp;
  QPushButton*& cmdExit;
};

// The controls of the program's bill of lading window (created on first use).
inline frmBOLTestAccess BolControls() { return frmBOLTestAccess(frmBOL::instance()); }

#pragma once
// What the rest of the rating program asks of the rating window. The window (frmRatingForm) keeps
// its controls to itself and answers through these operations: the rating run, the point checks,
// the profile selection and the dialogs read the shipment as typed and show what they found here.
//
// The result panel shows a RatingDisplay worked out without the window (ratingui/rating_display.h),
// the lane's labels a LaneDisplay (ratingui/lane_display.h) and the discount frame a DiscountDisplay
// (ratingui/discount_display.h); the window draws each as given.
#include "ratingui/lane_display.h"
#include "ratingui/rating_display.h"

#include <QString>
#include <QStringList>

#include <array>

class QFrame;
class QLabel;
class QPixmap;
class QWidget;
struct DiscountDisplay;
struct DiscountLocks;

// The four discount boxes.
enum class DiscountBox { MC, LTL, TL, AMC };
// The charges of the options under the result.
enum class OptionCharge { DeclaredValue, COD, HazMat };

// The shipment as typed on the window, read in one go for a rating: the box texts as they stand.
struct ShipmentAsTyped {
  QString originZip;
  QString destZip;
  std::array<QString, kRatingArticleRows> weights;
  std::array<QString, kRatingArticleRows> classes;
  QString declaredValue;
  QString codAmount;
  bool hazMat = false;
  // The discount boxes in the order of DiscountBox.
  std::array<QString, 4> discounts;
  QString profileName;
};

class RatingWindow {
public:
  // The window as the owner of the dialogs it opens.
  virtual QWidget& dialogOwner() = 0;

  // The shipment as typed, whole; the single boxes below are for the checks that visit them.
  virtual ShipmentAsTyped shipmentAsTyped() const = 0;
  virtual QString pointText(PointEnd end) const = 0;
  virtual void setPointText(PointEnd end, const QString& text) = 0;
  virtual void clearPointText(PointEnd end) = 0;
  // The first length characters of the box selected (a refused code, for typing over).
  virtual void selectPointText(PointEnd end, int length) = 0;
  virtual void focusPoint(PointEnd end) = 0;
  // The origin box selected whole and focused, ready for the next shipment.
  virtual void selectOriginForNextShipment() = 0;
  // The same, left alone when it already is so with the cursor at its end: selecting the same
  // again changes nothing but costs a round of style queries.
  virtual void keepOriginSelectedForNextShipment() = 0;
  virtual QString articleWeightText(int row) const = 0;
  virtual QString articleClassText(int row) const = 0;
  virtual void setArticleClassText(int row, const QString& text) = 0;
  // Both boxes of the row emptied.
  virtual void clearArticleRow(int row) = 0;
  virtual void focusArticleWeight(int row) = 0;
  virtual void focusArticleClass(int row) = 0;
  // The weight check of the row's box on its text already read (see CheckWeightBox).
  virtual bool checkArticleWeight(int row, const QString& text) = 0;
  // The declared value and COD boxes, the declared value first (see CheckAmountBox).
  virtual bool checkAmountBoxes() = 0;
  virtual QString declaredValueText() const = 0;
  virtual void setDeclaredValueText(const QString& text) = 0;
  virtual QString codAmountText() const = 0;
  virtual bool hazMatChecked() const = 0;
  virtual void setDiscountText(DiscountBox box, const QString& text) = 0;
  // The discount boxes usable or locked, as the skip-discounts option leaves them.
  virtual void enableDiscountBoxes(bool enabled) = 0;
  // The discount frame's captions and boxes as the display sets them.
  virtual void showDiscounts(const DiscountDisplay& display) = 0;
  // The discount boxes locked or opened as given.
  virtual void lockDiscounts(const DiscountLocks& locks) = 0;

  // The profile list.
  virtual QString profileName() const = 0;
  virtual void clearProfileLists() = 0;
  virtual void addSortedProfiles(const QStringList& sorted) = 0;
  virtual void addProfile(const QString& name) = 0;
  // The profile list's change signals held back (true) or let through; answers whether they were
  // held back before.
  virtual bool holdProfileListSignals(bool hold) = 0;
  virtual int profileCount() const = 0;
  virtual QString profileAt(int position) const = 0;
  // Selects the entry at position, as a click on it does.
  virtual void selectProfile(int position) = 0;
  // Selects the entry at position without running the list's handler.
  virtual void selectProfileQuietly(int position) = 0;
  // The position of the exact name in the list, -1 when not listed.
  virtual int findProfile(const QString& name) const = 0;

  // The lane and the result.
  // A point's three labels, and the service time with its look, drawn as given (the program keeps
  // the lane they show: ratingui/lane_labels.h).
  virtual void showPointLabels(PointEnd end, const PointLabels& labels) = 0;
  virtual void showServiceTime(const ServiceTimeDisplay& time) = 0;
  // The result panel shows the rating's display as given.
  virtual void showRating(const RatingDisplay& display) = 0;
  // The result panel's figures and lines emptied, its rules, note and save status hidden.
  virtual void clearResult() = 0;
  // The accessorial charges dialog of the shown result closed and forgotten.
  virtual void closeAccessorialCharges() = 0;
  // Whether the panel shows a rating with a charge, from the last display drawn or cleared.
  virtual bool showsRatedCharge() const = 0;
  // The save status under the option charges, shown.
  virtual void showSaveStatus(const QString& text) = 0;
  // The charge of an option beside its caption.
  virtual void showOptionCharge(OptionCharge option, const QString& text) = 0;
  // The logo shows the picture file, or is hidden.
  virtual void showLogo(const QString& pictureFile) = 0;
  virtual void hideLogo() = 0;
  // The next-day picture beside the status line.
  virtual void showNextDayPicture(const QPixmap& picture) = 0;
  virtual void hideNextDayPicture() = 0;
  // The status line under the points: the next-day offer, the currency of the figures, the rate
  // base. setStatusText writes it without showing it.
  virtual void showStatusLine(const QString& text) = 0;
  virtual void setStatusText(const QString& text) = 0;
  virtual void clearStatusLine() = 0;
  virtual void setAccessorialsEnabled(bool enabled) = 0;
  // Save (button and menu), Print and Accessorials off with the grey toolbar pictures: they act on
  // a shown result only.
  virtual void disableResultCommands() = 0;
  // Save shown and Save All Shipments offered, once a file to save in is chosen.
  virtual void offerSaving() = 0;
  virtual bool savingAllShipments() const = 0;
  virtual void setReloadEnabled(bool enabled) = 0;
  virtual void setTitle(const QString& title) = 0;

protected:
  ~RatingWindow() = default;
};

// The program's rating window (created on first use). Only the program's start and the window's
// own files reach it so; everything else is handed the window it serves.
RatingWindow& ratingWindow();

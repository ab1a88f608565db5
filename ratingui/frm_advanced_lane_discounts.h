#pragma once
// The advanced discount window of the lane being edited (EditedLane): the same grid as the
// profile's, in whole percent and whole dollars. OK always stores into the lane; the lane edit
// window then shows the lane's group texts again.
#include "profiles/lane_files.h"
#include "ratingui/advanced_discount_window.h"

#include <optional>

class frmAdvancedLaneDiscounts : public AdvancedDiscountWindow {
  Q_OBJECT
public:
  explicit frmAdvancedLaneDiscounts(QWidget* owner = nullptr);

  // The group texts of the lane after OK stored the grid; nothing after Cancel.
  const std::optional<LaneGroups>& storedGroups() const { return storedGroups_; }

protected:
  void fillBoxes() override;
  void storeBoxes() override;

private:
  std::optional<LaneGroups> storedGroups_;
};

// Loads the window over EditedLane and shows it modally; answers the lane's group texts when OK
// stored the grid.
std::optional<LaneGroups> ShowAdvancedLaneDiscounts(QWidget* owner);

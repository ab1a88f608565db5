#pragma once
// What the update windows need of the rating window, which the rating program links at start-up:
// the window they open over, and the clearing of a shown result that new surcharges or new data
// files made stale. Without a link they open over no window and clear nothing.
#include <functional>

class QWidget;

struct UpdateWindowsLink {
  std::function<QWidget*()> owner;
  std::function<void()> clearResult;
};
void setUpdateWindowsLink(UpdateWindowsLink link);

// The linked owner window, or nullptr.
QWidget* updateWindowsOwner();
// A shown rating result goes: the next Compute rates anew.
void clearStaleRatingResult();

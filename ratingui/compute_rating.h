#pragma once
// Compute on the rating window: the check that the window holds a shipment to rate, and the
// rating run that rates it from the window's boxes and shows the result.
#include <QString>
#include <cstdint>

class RatingWindow;
struct ShipmentAsTyped;

// True when the rating window may be rated: both ZIP boxes hold text and at least one article
// row has a weight above 0. Rows without a weight lose their class. A row with a weight but no
// freight class of the class list is refused ("You must supply the weight and class of each
// article", focus to its class box) unless no row has a class and the whole shipment weighs at
// most 200 lb (the package path). Each refusal shows its message box.
bool ValidateRatingInput(RatingWindow& window);

// Rates the shipment as typed on the rating window and shows the result there.
// specialServicesTotal receives the declared value, COD and hazardous-materials charges (cents).
// False when the articles cannot be rated ("You must supply the weight and class of each
// article"); true otherwise, also when the pair has no rates ("Rates not found for this pair of
// ZIP Codes", nothing rated or written).
bool ComputeRating(RatingWindow& window, const ShipmentAsTyped& shipment, int32_t& specialServicesTotal);

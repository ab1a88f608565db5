#pragma once
// The rating run behind the rating window's Compute: the rates of the ZIP pair, the article rows
// of the window, the customer profile in use, the rate computation, the minimums and surcharges,
// the current shipment record, the automatic save and the display, in one pass.
#include <QString>
#include <cstdint>

// Rates the shipment on the rating window. originZip and destZip are the texts of its ZIP boxes;
// specialServicesTotal receives the declared value, COD and hazardous-materials charges (cents).
// False when the articles cannot be rated ("You must supply the weight and class of each
// article"); true otherwise, also when the pair has no rates ("Rates not found for this pair of
// ZIP Codes", nothing rated or written).
bool ComputeRating(const QString& originZip, const QString& destZip, int32_t& specialServicesTotal);

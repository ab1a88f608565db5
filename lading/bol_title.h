#pragma once
// The title of Ladvex before its window shows, and the caption the bill of lading window gives
// itself when it loads: both from the tariff specification.
#include <QString>

class BolWindow;
struct TariffSpec;

// "Bill of Lading : " and, with [BOL] "Rating Button" exactly "NO" (its default), the company
// name the build gives, otherwise the trimmed tariff name.
QString ComposeBolTitle(const TariffSpec& spec);

// The caption of the bill of lading window: "Bill of Lading : " and the trimmed tariff name,
// whatever [BOL] "Rating Button" holds.
void SetBOLCaption(BolWindow& window);

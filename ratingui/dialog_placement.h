#pragma once
// Where the rating window's dialogs open: at fixed offsets (twips) from the rating window's
// top-left corner, or centred over it.
#include <QWidget>

class RatingWindow;

// Moves the dialog to the rating window's left + leftTwips and top + topTwips.
void PlaceAtRatingFormOffset(RatingWindow& window, QWidget& dialog, int leftTwips, int topTwips);
// Centres the dialog over the rating window (the fraction of a pixel dropped).
void CentreOverRatingForm(RatingWindow& window, QWidget& dialog);

// The About box: + 1185 twips when it has its narrow width (6300 twips), else + 510; top + 1980.
void PlaceAboutBoxForm(RatingWindow& window, QWidget& aboutBox);
// The company About box: left + 2280, top + 1110.
void PlaceAboutCompanyForm(RatingWindow& window, QWidget& aboutCompany);
// The help desk window: left + 990, top + 2040.
void PlaceHelpDeskForm(RatingWindow& window, QWidget& helpDesk);

// The rating window's title: "Shipment Rating : Licensed to " and the owner of OWNER.TXT, or
// "Shipment Rating : " and the tariff name when there is no owner.
void SetRatingFormCaption(RatingWindow& window);
// Makes the rating window's Reload button available (after the advanced discounts changed).
void EnableRatingReloadButton(RatingWindow& window);

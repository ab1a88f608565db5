#pragma once
// The bill of lading being filled in, held between the bill of lading window and its dialogs in a
// few stores driven by request words (compared exactly). Their values live for the whole run and
// start empty.
#include <QString>
#include <cstdint>

// The mode an address dialog is opened in ("SHIPPER", "CONSIGNEE", "THIRD", "SHIPPER_NEW",
// "SHIPPER_DETAILS", "CONSIGNEE_NEW", "CONSIGNEE_DETAILS"). "PUT" stores mode; any other request
// fills mode with the stored one.
void PassFormMode(const QString& request, QString& mode);

// The article lines of the bill of lading, 0 to kArticleLineCount - 1. The window shows five of
// them at a time; printing takes the first ten.
inline constexpr int kArticleLineCount = 21;
// "INIT" empties every text of every line; "PUT" stores the five texts trimmed at line; "GET"
// fills them from line. Any other request, or a line outside the store, does nothing.
void ArticleLineStore(const QString& request, int line, QString& packages, QString& hm, QString& description,
                      QString& weight, QString& freightClass);

// The key (trimmed name and city) of the shipper and of the consignee shown on the bill of lading;
// two empty texts mean none. "PUT" stores both; any other request fills them.
void CurrentShipperKey(const QString& request, QString& name, QString& city);
void CurrentConsigneeKey(const QString& request, QString& name, QString& city);

// The third party billed for the freight: name, address, city-state-ZIP line and phone.
// "INIT" empties them; "SAVE" stores the four texts as given (the freight charges dialog passes
// its boxes untrimmed); "GET" and "LOAD" fill the arguments (the dialog shows what "LOAD" gives).
// Any other request does nothing.
void ThirdPartyState(const QString& request, QString& name, QString& address, QString& cityStateZip,
                     QString& phone);

// The bill's options: "INIT" sets the text empty and both numbers to 2; "GET" fills the three.
void BOLOptions(const QString& request, QString& text, int16_t& first, int16_t& second);

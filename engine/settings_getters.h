#pragma once
// Single settings of KOLT.INI behind one getter each: section, key, default and clean-up. The
// cached getters read the file once per run; changes made while the program runs are not seen.
#include <QString>

// [Main Menu], cached, trimmed.
QString GetAccessorialLabel();    // "Accessorials" when absent, empty or "NONE"
QString GetRulesTariffFile();     // "NONE" when absent or empty
QString GetServiceGuideFile();    // "NONE" when absent or empty
QString GetServiceTimeExeName();  // "NONE" when absent or empty

// [Rating].
QString GetHelpFileName();          // cached, trimmed; "NONE" when absent or empty
QString GetDirectPointsFileName();  // cached, as read; "NONE" when no such file exists
QString GetLastProfileUsed();       // read on every call; "-Default-" when absent
QString GetPictureFileName();       // read on every call; "NONE" when absent
QString GetTariffLabel();           // read on every call; empty when absent

// Read on every call, as written ("NONE" when absent unless said); the callers trim or compare.
QString GetCarrierName();        // [Main Menu] "Carrier Name"
QString GetProductName();        // [Main Menu] "Product Name"
QString GetTariffSpecFile();     // [Rating] "Tariff Spec File"
QString GetLaunchUrl();          // [Rating] "Launch URL"
QString GetHelpDeskCaption();    // [Rating] "Help Desk"
QString GetHelpDeskFile();       // [Rating] "Help Desk File"
QString GetShowDiscounts();      // [Rating] "Show Discounts"; "ALL" when absent
QString GetHjqAltLogo();         // [Rating] "HJQ Alt Logo"
QString GetCanZipTerminalFile();  // [Rating] "CAN ZIP Terminal File"
QString GetDirectPointsFile();    // [Rating] "Direct Points File", whether or not the file exists
QString GetShowDirectPoints();    // [Rating] "Show Direct Points"; "YES" when absent
// [Rating] "Profile Control File". error, when given, receives the reason when the settings file
// is there but cannot be read (the default is answered then too).
QString GetProfileControlFile(QString* error = nullptr);

// [Rating] "Use Varnel AMC Table", read on every call, trimmed: only the exact text "NO" (also
// the default) switches the AMC table off; "no" or any other text leaves it on.
bool GetUseAmcTable();

// [Rating] fuel surcharge percents, by key; the fuel window and the web update write them.
inline constexpr char kLtlFuelSurchargeKey[] = "LTL Fuel Surcharge";
inline constexpr char kTlFuelSurchargeKey[] = "TL Fuel Surcharge";
QString GetFuelSurcharge(const QString& key);  // read on every call, as written; "0" when absent

// [Save Shipments], read on every call, as written.
QString GetSaveShipmentsIn();         // "NONE" when absent
QString GetSaveShipmentsDelimiter();  // a double quote when absent
QString GetSaveShipmentsSeparator();  // "," when absent

// [Main Menu] command lines of the companion programs, read on every call, trimmed; "NONE" when
// absent.
enum class CompanionProgram { SpeedSheet, SpeedSheet1, SpeedSheet2, Rater, BillOfLading, ServiceTime };
QString GetCompanionProgram(CompanionProgram program);

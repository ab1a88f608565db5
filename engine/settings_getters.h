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

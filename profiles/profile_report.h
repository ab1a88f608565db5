#pragma once
// The profile report: the profile in use on one page of fixed-pitch text (Courier New 12), with
// its name and description, the single and joint line discounts of every weight group beside the
// class exception table, how the discounts apply, and the default point and class.
#include <QString>
#include <QStringList>

struct ProfileRecord;

// The lines of the report, laid out in character columns.
QStringList profileReportLines(const ProfileRecord& profile);

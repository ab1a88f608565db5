#pragma once
// The checks a downloaded data file passes before it may replace the installed file of its name:
// each file is read as the programs read a file of that name (its layout told by the name, the
// tariff data files by their prefix, the others by their fixed names and by the names KOLT.INI
// gives them). A file of a known layout must be whole as its reader checks it, by the very same
// function (engine/data_file_checks.h, profiles/damaged_profile_store.h); every file must stay
// within a size a few times the largest of its kind.
#include <QByteArray>
#include <QString>

// The most bytes a download for the installed file of that name may have.
qint64 downloadBound(const QByteArray& name);
// The fewest: a file whose layout is checked may be as short as its layout allows ("MCF.chg" of
// "1500" and a line end); another file must be longer than the start of a web page.
qint64 shortestDownload(const QByteArray& name);

// Why the downloaded file at path cannot be installed under name, worded to follow the name
// ("is not a whole number of 1716-byte records (3431 bytes)"); empty when it can.
QString downloadedFileProblem(const QByteArray& name, const QString& path);

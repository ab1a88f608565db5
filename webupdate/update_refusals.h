#pragma once
// The files no update of the data files ever puts in place, whatever the lists of the server and of
// FILE_VERSIONS.TXT say: the programs of the rater and their libraries, anything that can be run,
// and the installation's own files (the settings, the version list and the update's record).
// A data update carries data; a program arriving through it would run with the user's rights.
#include <QByteArray>
#include <QString>

// Why no update may put a file of that name in place, worded to follow the name ("is one of the
// rater's programs and is never replaced by an update"); empty for every other name. Names
// compare without regard to case.
QString refusedUpdateName(const QByteArray& name);

// Why the installed file at path may not be replaced: it is a program (it begins as an executable
// does, or may be run). Empty when it is not; a file that cannot be read is left to the install.
QString installedProgramProblem(const QString& path);

// Why a download beginning with these bytes may not be installed: it is a program. Empty when it
// is not.
QString downloadedProgramProblem(const QByteArray& head);

// Another copy of the rater installing an update, for the tests that play a running program beside
// it: it starts on the program folder given as both programs start, asks the update server of its
// settings which files are newer, and installs them. Exit status 0 when the update was installed;
// otherwise what stopped it is written to standard error.
#include "engine/main_module.h"
#include "webupdate/rater_update_check.h"
#include "webupdate/rater_update_install.h"
#include "webupdate/web_request.h"
#include "webupdate/web_updates.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: update_installer <program folder>\n", stderr);
    return 2;
  }
  QString error;
  if (!LoadProgramData(QString::fromLocal8Bit(argv[1]), error)) {
    std::fprintf(stderr, "start: %s\n", qPrintable(error));
    return 3;
  }
  setWebRequestsForTests(10000, 10000);
  if (CheckForRaterUpdates() < 1) {
    std::fputs("check: no update offered\n", stderr);
    return 4;
  }
  const InstallResult result = installPendingUpdates({});
  if (result.outcome != InstallOutcome::Installed) {
    std::fprintf(stderr, "install: %s\n", qPrintable(result.problem));
    return 1;
  }
  return 0;
}

// koltbuild: writes the programs' data files from readable descriptions, and dumps them back.
//   koltbuild build <description> --out <folder>
//   koltbuild dump <kind> <file>
//   koltbuild --help
#include "tools/builder/builder.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// The kinds come from builder::kinds(), so a kind added there shows up in this text without a
// change here.
static void printHelp() {
  std::printf("koltbuild build <description> --out <folder>\n"
              "koltbuild dump <kind> <file>\n\n"
              "A description is a text of blocks. A block starts with \"@<kind> <file name>\" and runs to\n"
              "the next \"@\" line; \"#\" starts a comment line. The kinds:\n\n");
  for (const builder::Kind& kind : builder::kinds()) {
    std::printf("@%s\n%s\n\n", kind.name.constData(), kind.help.toLocal8Bit().constData());
  }
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The count is tested before args[3] is read, so "build d.txt --out" without a folder has four
  // arguments and falls through to the help. Arguments after the folder are ignored.
  if (args.size() >= 4 && args[1] == "build" && args.size() >= 5 && args[3] == "--out") {
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "koltbuild: cannot read %s\n", qPrintable(args[2]));
      return 1;
    }
    QString error;
    if (!builder::buildFromDescription(file.readAll(), args[4], error)) {
      std::fprintf(stderr, "koltbuild: %s: %s\n", qPrintable(args[2]), qPrintable(error));
      return 1;
    }
    return 0;
  }
  // The count must match exactly here: one argument too many also ends in the help.
  if (args.size() == 4 && args[1] == "dump") {
    QString out, error;
    if (!builder::dumpFile(args[2].toLatin1(), args[3], out, error)) {
      std::fprintf(stderr, "koltbuild: %s\n", qPrintable(error));
      return 1;
    }
    std::fputs(out.toLocal8Bit().constData(), stdout);
    return 0;
  }
  printHelp();
  // Exit codes: 0 for work done or help asked for, 1 when building or dumping failed, 2 for a
  // command line that was not understood.
  return args.size() >= 2 && (args[1] == "--help" || args[1] == "-h") ? 0 : 2;
}

#pragma once
// The program printer writing PDF, as on a machine with no printer installed, for the life of
// one test; and the poppler tools that read the file back.
#include "platform/gui/printer.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Skips the test when a tool of the Debian package poppler-utils is missing.
#define PDF_TOOL_OR_SKIP(name)                                  \
  if (QStandardPaths::findExecutable(name).isEmpty())           \
    GTEST_SKIP() << name << " is missing: install the Debian package poppler-utils";

inline QString runPdfTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PdfPrinterScope {
public:
  PdfPrinterScope() : savedHome_(qgetenv("HOME")) {
    // A home of the test's own, so that the Save PDF As box opens in a known folder.
    qputenv("HOME", home_.path().toUtf8());
    platform::setPrintersInstalledForTests(false);
  }
  ~PdfPrinterScope() { qputenv("HOME", savedHome_); }
  PdfPrinterScope(const PdfPrinterScope&) = delete;
  PdfPrinterScope& operator=(const PdfPrinterScope&) = delete;

private:
  QTemporaryDir home_;
  QByteArray savedHome_;
};

#pragma once
// The program printer: the printer every print job of the programs draws on, its setup box, and
// the print of a window's image.
//
// With no printer installed the program printer writes PDF: at the start of each document (or
// print run) a "Save PDF As" box asks for the file, proposing "<document name>.pdf" in the folder
// used last in this run, else the Documents folder. Cancel there prints nothing (Cancelled). When
// "Print to File (PDF)" and a file were chosen in the setup box, that file is written without asking.
#include "platform/gui/printer_port.h"

#include <QString>
#include <optional>

class QWidget;

namespace platform {

// The printer print jobs use: the one installed for tests, else the program printer.
PrinterPort& Printer();

// The printer setup box of every Setup button and of File > Print Setup, on the program printer.
// The printer chosen there holds for the rest of the run. True when the user pressed OK.
bool ShowPrinterSetup(QWidget* parent = nullptr);

// Prints the window as it is on the screen at its physical size, at the top-left corner of the
// page, as one document.
PrintStatus printWindowImage(QWidget& window);

// The system font a printer font name stands for: the classic Windows faces are drawn in the
// Liberation faces of the same metrics; other names go to the system as they are.
QString printerFontFamily(const QString& name);

// For tests: the printer Printer() answers (nullptr restores the program printer).
void setPrinterForTests(PrinterPort* printer);
// For tests: whether the program printer counts printers as installed (nullopt asks the system).
void setPrintersInstalledForTests(std::optional<bool> installed);

}  // namespace platform

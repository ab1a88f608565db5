#pragma once
// The profile report on the program printer, from the profile editor.

// Prints the report of the current profile on the program printer ("Profile Report - <name>" is
// the document's name, so a PDF is proposed under it). A failing printer asks Retry or Cancel;
// Cancel drops the document. False when nothing was printed.
bool PrintProfileReport();

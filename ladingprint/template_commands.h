#pragma once
// The bracketed commands of a bill of lading template. A command is the text between "[" and
// "]" as the template holds it: one of 206 keywords, matched in upper case as a whole (no blank
// trimmed), or one of three open forms tried after them, in this order: "FONTNAME=<name>",
// "P=<points>" and a number of inches from the left edge.
#include "ladingprint/bill_of_lading_print_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

class GuardedPrinter;

// What the commands print from: the record (read only) and the PRO-number picture (a null picture
// paints nothing).
struct TemplateSources {
  const BillOfLadingPrintRecord& record;
  const QImage& proNumberPicture;
};

// Carries out one command on the printer. False when the text is no command; nothing has then
// been printed or changed. A keyword whose field is empty still answers true.
bool ExecuteTemplateCommand(QByteArrayView command, const TemplateSources& sources, GuardedPrinter& printer);

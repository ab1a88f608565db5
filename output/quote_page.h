#pragma once
// The quote page of the current shipment: 66-character lines of fixed columns built from the
// shipment record, the carrier name, the tariff specification and the print dialog's choices.
//
// The page is a list of lines so that a value wider than its field (which is never cut, cities
// excepted) makes only its own line longer instead of shifting every later line.
#include <QString>
#include <QStringList>

inline constexpr int kQuoteLineWidth = 66;

// What the print dialog adds to the page.
struct QuoteOptions {
  bool carrier = false;  // carrier name, and the tariff name after it when tariff is set too
  bool tariff = false;   // tariff name and effective date
  bool service = false;  // direct-point, terminal and service-time lines
  QString line1;         // heading texts, centred; blank ones add nothing
  QString line2;
};

// The page from the current shipment record, one entry a line, each at least 66 characters.
QStringList BuildQuotePage(const QuoteOptions& options);

// The text trimmed, every doubled "&&" reduced to one "&" ("A && B" -> "A & B", "&&&" -> "&&").
QString StripAmpersands(const QString& text);

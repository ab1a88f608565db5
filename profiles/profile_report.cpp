/*
 * Lays a profile out as lines of fixed-pitch text. ReportPage collects the page from left to right
 * and top to bottom, so items have to be placed in reading order. Class texts and weight group
 * labels are read from the settings file on each call, then the heading, the wrapped description,
 * the discount table and the defaults are added in turn.
 */
#include "profiles/profile_report.h"

#include "engine/freight_classes.h"
#include "engine/profile_record.h"
#include "platform/dates.h"
#include "platform/settings.h"
#include "platform/text1252.h"

namespace {

constexpr int kDescriptionWidth = 50;

// A page built in character columns: an item at column n starts at position n of the line, or
// of the next line when the line has passed it.
class ReportPage {
public:
  // Columns count from 1. With 8 characters on the line, column 9 follows directly; with 9
  // characters the line is closed and the text starts at column 9 of the next one. Nothing is
  // overwritten or cut.
  ReportPage& at(int column, const QString& text) {
    if (line_.size() > column - 1) newLine();
    line_ = line_.leftJustified(column - 1, QLatin1Char(' '));
    line_ += text;
    return *this;
  }
  ReportPage& then(const QString& text) {
    line_ += text;
    return *this;
  }
  void newLine() {
    lines_.append(line_);
    line_.clear();
  }
  // Holds closed lines only: text placed after the last newLine() is not in it.
  QStringList lines() const { return lines_; }

private:
  QStringList lines_;
  QString line_;
};

// A whole number as the report prints it: a blank in place of the sign of a positive number and
// one blank after it.
QString number(int32_t value) {
  // The stored whole number is printed as it is: a discount of 52.5 percent appears as " 5250 ",
  // an amount of -5 as "-5 ".
  return (value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value)) + QLatin1Char(' ');
}

QString text(const QByteArray& field) { return platform::fromWindows1252(field); }

// The description in lines of at most 50 characters, broken at the last blank within reach; a
// run of more than 50 characters without a blank is cut at 50.
QStringList descriptionLines(const QString& description) {
  const QString d = description.trimmed();
  QStringList lines;
  qsizetype s = 0;  // start of the next line (0-based)
  while (true) {
    qsizetype e = s + kDescriptionWidth;
    // What is left fits on one line. An empty description still gives one empty line, so the
    // caller always closes its "Description:" line.
    if (e >= d.size()) {
      const QString rest = d.mid(s).trimmed();
      if (!rest.isEmpty() || lines.isEmpty()) lines.append(rest);
      return lines;
    }
    while (e > s && d[e] != QLatin1Char(' ')) --e;
    // No blank after s: cutting at full width also keeps the loop moving, since s would otherwise
    // never advance.
    if (e == s) e = s + kDescriptionWidth;
    lines.append(d.mid(s, e - s).trimmed());
    // The blank at the break opens the next piece, where it counts towards the 50 characters
    // before it is trimmed off.
    s = e;
  }
}

}  // namespace

QStringList profileReportLines(const ProfileRecord& profile) {
  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, platform::iniFilePath());
  // Positions count from 1 and the list from 0. Position 0, or one beyond the classes loaded,
  // prints as blank.
  auto classText = [&](int position) {
    return position >= 1 && position <= 18 && position <= classes.size() ? classes[position - 1] : QString();
  };
  QList<WeightBreakLabel> labels;
  int16_t labelCount = 0;
  GetWeightBreakLabels(labels, labelCount, platform::iniFilePath());

  ReportPage page;
  page.at(14, QStringLiteral("Profile Report"));
  page.newLine();
  page.newLine();
  page.at(5, QStringLiteral("Profile:  ")).then(text(profile.Name));
  page.newLine();
  page.at(1, QStringLiteral("Description:  "));
  const QStringList description = descriptionLines(text(profile.Description));
  for (qsizetype k = 0; k < description.size(); ++k) {
    // The heading is 14 characters long, so the first piece stands beside it and the others line
    // up below.
    if (!description[k].isEmpty()) page.at(15, description[k]);
    page.newLine();
  }
  page.newLine();
  page.at(1, QString(50, QLatin1Char('-')));
  page.newLine();
  page.newLine();
  page.at(7, QStringLiteral("Discounts")).at(23, QStringLiteral("|")).at(27, QStringLiteral("Class Exceptions"));
  page.newLine();
  page.at(23, QStringLiteral("|"));
  page.newLine();
  page.at(1, QStringLiteral("Weight")).at(9, QStringLiteral("Single")).at(17, QStringLiteral("Joint"));
  page.at(23, QStringLiteral("|")).at(32, QStringLiteral("Rated")).at(46, QStringLiteral("Rated"));
  page.newLine();
  page.at(1, QStringLiteral("Group")).at(10, QStringLiteral("Line")).at(17, QStringLiteral("Line"));
  page.at(23, QStringLiteral("|")).at(25, QStringLiteral("Class")).at(33, QStringLiteral("As"));
  page.at(39, QStringLiteral("Class")).at(47, QStringLiteral("As"));
  page.newLine();
  page.at(23, QStringLiteral("|"));
  page.newLine();
  // Two tables share these rows. On the left are the minimum charge, nine weight groups and AMC;
  // on the right, rows 1 to 9 show classes 1 to 9 and 10 to 18, so row 1 pairs classes 1 and 10.
  for (int t = 1; t <= 12; ++t) {
    if (t == 1) {
      page.at(3, QStringLiteral("MC")).at(9, number(profile.SingleLine[1])).at(17, number(profile.JointLine[1]));
    } else if (t <= 10) {
      // Slot 2 is the first weight group and takes labels[0]; a group without a label keeps its
      // numbers.
      const QString label = t - 2 < labels.size() ? labels[t - 2].Label.trimmed() : QString();
      page.at(3, label).at(9, number(profile.SingleLine[t])).at(17, number(profile.JointLine[t]));
    } else if (t == 11) {
      page.at(3, QStringLiteral("AMC")).at(9, number(profile.SingleLineAMC)).at(17, number(profile.JointLineAMC));
    }
    page.at(23, QStringLiteral("|"));
    if (t <= 9) {
      page.at(26, classText(t)).at(32, classText(profile.ClassException[t]));
      page.at(39, classText(t + 9)).at(46, classText(profile.ClassException[t + 9]));
    }
    page.newLine();
  }
  page.at(23, QStringLiteral("|"));
  page.newLine();
  // Any value other than "C", a blank included, prints as built into the rates.
  const QStringList applies = profile.DiscountsApply == "C"
                                  ? QStringList{"Discounts are", "subtracted from", "linehaul charges"}
                                  : QStringList{"Discounts are built", "into rates per 100", "weight"};
  for (const QString& line : applies) {
    page.at(1, line).at(23, QStringLiteral("|"));
    page.newLine();
  }
  page.newLine();
  page.at(1, QString(50, QLatin1Char('-')));
  page.newLine();
  page.newLine();
  // Only "D" prints as destination; a blank reads as origin.
  page.at(1, QStringLiteral("Default "))
      .then(profile.DefaultZipEnd == "D" ? QStringLiteral("Destination ") : QStringLiteral("Origin "))
      .then(QStringLiteral("ZIP Code:  "))
      .then(text(profile.DefaultZip));
  page.newLine();
  page.newLine();
  page.at(1, QStringLiteral("Default Class:  ")).then(text(profile.DefaultClass));
  page.newLine();
  page.newLine();
  page.newLine();
  page.at(1, QStringLiteral("Printed ")).then(platform::formatShortDate(platform::now().date()));
  // Closes the date line, which lines() would otherwise leave out.
  page.newLine();
  return page.lines();
}

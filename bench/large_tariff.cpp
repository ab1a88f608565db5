/*
 * Builds the text description of a made-up tariff in one byte string, section by section, each
 * opened by an "@" line with a kind and a file name. Loops generate the bulk from fixed
 * arithmetic, so every call returns the same bytes. Sections refer to each other by number, so
 * their ranges must change together.
 */
#include "bench/large_tariff.h"

#include <QString>
#include <algorithm>

QByteArray largeTariff() {
  QByteArray d =
      "@tariffspec BEN001.SPC\nTariffName = BENCH LTL\nEffectiveDate = 20260105\nTariffId = BEN001\n"
      "DeficitRateBasis = L\nAbsoluteMinimumCharge = 6000\nWeightMinimumFlag = N\nLtlWeightGroupCount = 6\n";
  d += "@zippoints BEN001ZB.261\nrecords = 99999\n";
  for (int point = 1; point <= 1000; ++point) {
    const int first = (point - 1) * 100 + 1, last = std::min(point * 100, 99999);
    // Each point covers 100 numbers; the cap leaves point 1000 with 99901-99999, matching the
    // record count above. The one argument for %3 fills all four places.
    d += QStringLiteral("%1-%2 %3 %3 %3 %3 0 0 %4\n").arg(first).arg(last).arg(point).arg(point % 7 == 0 ? 1 : 0).toLatin1();
  }
  // Every pair a base-rate lane 1893 with MC column 3, one pair an exception lane.
  d += "@pointmatrix BEN001MX.261\npoints = 1000 1000 1000 1000\nfill A = 8\nfill B = 100\nfill C = 0\nfill D = 3\n"
       "lane 500 900 = exception 7 mincol 0\n";
  d += "@baserates BEN001BR.261\n";
  for (int i = 1; i <= 2000; ++i) {
    // The remainder keeps table numbers within the 50 written below: record 1050 gets table 1,
    // record 1893 table 44.
    d += QStringLiteral("record %1 table %2 min 9000 9500 10000 10500 groups 6100 5500 4800 4100 3400 2800 2500 2200 2000\n")
             .arg(1000 + i).arg(i % 50 + 1).toLatin1();
  }
  for (int t = 1; t <= 50; ++t) {
    d += QStringLiteral("table %1\n").arg(t).toLatin1();
    for (int k = 1; k <= 18; ++k) {
      // Nine equal rates, one per group above; table 1, class 1 repeats 6001.
      d += QStringLiteral("class %1%2\n").arg(k).arg(QStringLiteral(" %1").arg(5000 + 1000 * k + t).repeated(9)).toLatin1();
    }
  }
  d += "@exceptionrates BEN001ER.261\n";
  for (int r = 1; r <= 10; ++r) {
    d += QStringLiteral("record %1\nratebase %2\nmin 12000\ngroups 1-9").arg(r).arg(9100 + r).toLatin1();
    for (int c = 1; c <= 18; ++c) d += " " + QByteArray::number(20000 - 500 * c);
    d += "\n";
  }
  d += "@laneadjust BEN001AE.261\n";
  for (int r = 1; r <= 5; ++r) d += QStringLiteral("record %1\nmin add %2\nrates raise 250\n").arg(r).arg(100 * r).toLatin1();
  d += "@laneadjustmap BEN001LA.261\n100-199 500-599 = 2\n499 899 = 3\n";
  d += "@mintable BEN001MC.261\n";
  for (int t = 0; t < 400; ++t) {
    for (int line = 0; line < 3; ++line) {
      d += QByteArray::number(1000 + 10 * t);
      for (int column = 1; column <= 10; ++column) d += " " + QByteArray::number(7000 + 100 * column + 300 * line);
      d += "\n";
    }
  }
  d += "@rbmintable BEN001CM.261\n";
  // Integer division gives eight lines per key, 8100 to 8300, while amounts climb throughout to
  // 21500.
  for (int line = 0; line < 24; ++line) d += QStringLiteral("%1 %2\n").arg(8100 + 100 * (line / 8)).arg(10000 + 500 * line).toLatin1();
  d += "@afsfactor AFSFILE.DAT\nfactor = 10250\n";
  return d;
}

#pragma once
// The builder description of a tariff of realistic size, shared by the benchmarks: the tariff
// specification BEN001.SPC, the full ZIP point file with 1000 points in each matrix section (every
// seventh point with a lane adjustment record), every pair a base-rate lane with MC column 3 and
// the pair of points 500 and 900 an exception lane, 2000 rate bases over 50 class factor tables,
// an MC table of 1200 lines with ten columns, a full CM table, lane adjustments with their map and
// AFSFILE.DAT.
#include <QByteArray>

QByteArray largeTariff();

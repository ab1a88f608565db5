#pragma once
// The point-pair matrix file (prefix "MX."): a 300-byte header and four sections A to D, each
// an upper-triangular matrix of one-byte values over the section's points, stored row by row.
// Sections A and B give the lane number and type, C and D two values for the base-rate reader.
#include "engine/zip_point_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

struct PointMatrixHeader {
  int32_t StartA = 0;  // section A's values lie at 1-based positions StartA + k
  int32_t PointsA = 0;
  int32_t StartB = 0;  // also the last position section A may use
  int32_t PointsB = 0;
  int32_t StartC = 0;  // also the last position section B may use
  int32_t PointsC = 0;
  int32_t StartD = 0;
  int32_t PointsD = 0;
  // 268 bytes of text follow, not used: only the header's whole length is checked.

  static constexpr int kLength = 300;
};

bool decodePointMatrixHeader(QByteArrayView data, PointMatrixHeader& out);

// The 1-based index k of the unordered pair of points p and q in a section of n points:
// (a^2 + a)/2 + (n - a)(a - 1) + (b - a) with a the smaller and b the larger point.
int64_t pointPairIndex(int64_t p, int64_t q, int64_t n);

// The lane of a point pair.
struct PointPairLane {
  int32_t LaneNumber = 0;
  int16_t PairRateBaseOffset = 0;   // section C
  int16_t PairMinChargeColumn = 0;  // section D; 0 when either point has no section-D point
  char LaneType = 0;                // 'B' base-rate lane, 'E' exception lane
};

// Which section bytes a lookup reads. An exception lane uses only its lane (sections A and B); with
// LaneOfExceptionLanes the bytes of C and D are then not read, their positions are checked as a
// read would check them (the same answers), and PairRateBaseOffset and PairMinChargeColumn are 0.
enum class PointMatrixRead { AllSections, LaneOfExceptionLanes };

// Reads the lane of the pair of ZIP point records. "0"; "05" when section A says the pair has no
// rate or a position lies outside its section or the file (the lane is then not written); "06"
// when the file is missing.
QByteArray LookupPointMatrix(const QByteArray& mxFileName, const ZipPointRecord& originRecord,
                             const ZipPointRecord& destRecord, PointPairLane& lane,
                             PointMatrixRead read = PointMatrixRead::AllSections);

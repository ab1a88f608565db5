#pragma once
// What the service guide and the service options dialog use of the direct-point module: the
// codes of a point and the display switch. The rating program links the module in at start-up
// with setDirectPointLink; until then every point has code 0 and the switch is read and written
// in the settings directly.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

struct DirectPointLink {
  std::function<int16_t(const QByteArray& code)> originCode;  // GetOriginDirectCode
  std::function<int16_t(const QByteArray& code)> destCode;    // GetDestDirectCode
  std::function<bool()> enabled;                              // DirectPointsEnabled
  std::function<QString()> fileName;                          // GetDirectPointsFileName
  std::function<bool(int checkValue)> saveShow;               // SaveShowDirectPoints
};

// Members left empty keep their defaults.
void setDirectPointLink(DirectPointLink link);

int16_t linkedOriginDirectCode(const QByteArray& code);
int16_t linkedDestDirectCode(const QByteArray& code);
bool linkedDirectPointsEnabled();
QString linkedDirectPointsFileName();
bool linkedSaveShowDirectPoints(int checkValue);

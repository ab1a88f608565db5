#pragma once
// The tariff query: the entry to the data files of the class-rate tariff. It finds the two
// points of a ZIP pair and the lane between them and fills the caller's rate table with the
// lane's minimum charges and class rates.
#include "engine/tariff_files.h"

#include <QByteArray>
#include <cstdint>

// mode (compared exactly): "I" and "C" do nothing and answer "0" (program start and end); "E"
// only checks that both ZIPs are in the tariff, leaving rateBase and the table alone on success;
// any other text rates the lane. tariffId and dateCode name the data files (TariffFileName).
// Answers a TariffResultCode; on any failure rateBase, cell (2, 1) and cell (1, 22) are zeroed
// and the other cells keep what the readers had written. A successful rating is scaled by the
// first line of AFSFILE.DAT when that file is there; a file whose line has no line end, or an
// empty one, was cut short and gives "05" with AFSFILE.DAT named as damaged.
QByteArray QueryTariff(const QByteArray& mode, const QByteArray& tariffId, const QByteArray& dateCode,
                       const QByteArray& originZip, const QByteArray& destZip, int32_t& rateBase,
                       RateTable& rateTable);

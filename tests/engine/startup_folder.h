#pragma once
// The small program folder of the start-up tests: settings, owner, start-up tables and tariff
// specification.
#include "tests/support/program_folder.h"

#include <QByteArray>

inline const QByteArray kStartupIni = "[Rating]\r\nTariff Spec File=KST001.SPC\r\nUse Varnel AMC Table=YES\r\n";
inline const QByteArray kStartupSpec = "@tariffspec KST001.SPC\nTariffName = KESTREL LTL 500\nEffectiveDate = 20260105\nDeficitRateBasis = N\nTariffId = KST001\n";

// A program folder with everything start-up needs.
inline void writeStartupFolder(const ProgramFolder& folder) {
  folder.writeIni(kStartupIni);
  folder.write("OWNER.TXT", "Kestrel Freight Lines demo\r\n");
  folder.write("AMC.TXT", "AMC\r\n6500\r\n\r\n\r\n8500\r\n\r\n\r\n10010930030907500\r\n");
  folder.write("PACKAGEMC.DAT", "PMC002500\r\nZIPS\r\n10001\r\n");
  folder.write("DREKSAMC.DAT", "1000010099600006009909500\r\n");
  folder.write("PELLWOCHG.DAT", "75204 20.00\r\n");
  folder.build(kStartupSpec);
}

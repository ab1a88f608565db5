#pragma once
// The accessorial (special service) file and the charge methods that price its services. Each
// 389-byte record names a service, its method (1 to 18) and up to three amounts; a method turns
// the record and the shipment's figures into a charge in cents.
#include <QByteArray>
#include <QString>
#include <cstdint>

struct AccessorialRecord {
  QByteArray ChargeName;   // 30 characters
  QByteArray MethodCode;   // 2 characters, the method number as text
  QByteArray Unused33;     // 4 characters
  QByteArray Prompt;       // 30 characters; empty = no quantity asked
  QByteArray Amount1;      // 22 characters each, numbers as text
  QByteArray Amount2;
  QByteArray Amount3;
  QByteArray Description;  // 257 characters; ";" starts a new line

  static constexpr int kRecordLength = 389;
};

// Missing bytes read as blanks.
AccessorialRecord decodeAccessorialRecord(const QByteArray& bytes);

// [Rating] "Accessorial File" (default "NONE").
QString GetAccessorialFileName();
// The number of records: the file length / 389 rounded to the nearest whole number; 0 when the
// file is missing.
int32_t AccessorialRecordCount(const QString& file);
// The accessorial file when it is configured, there and not whole (not a whole number of records,
// a method or an amount that is not a number): a service would be priced from what is left; or
// "MCF.chg" when it is there and its first line is no charge in cents. Empty otherwise.
QString damagedAccessorialFile();
// Record n (1-based); a last record cut short reads its missing bytes as blanks. False when the
// file is missing or n lies beyond it.
bool ReadAccessorialRecord(const QString& file, int32_t n, AccessorialRecord& out);

// [Rating] "Use Accessorials" (default "YES") is "YES" in any case; read on every call.
bool UseAccessorialsEnabled();

// The method number of a record (the number value of MethodCode).
int accessorialMethodCode(const AccessorialRecord& record);

// The figures a method may use, as texts read by their numeric part.
struct AccessorialInputs {
  QString totalWeight;        // W, slot 51 (pounds)
  QString billedWeight;       // BW, slot 58 (pounds)
  QString chargeAfterDiscount;  // CH, slot 63 (dollars)
  QString chargeBefore;       // C0, slot 0 (dollars)
  QString quantity;           // Q, the service's quantity box
};
// The charge of a record by its method; 0 for a method outside 1 to 18.
int32_t AccessorialCharge(const AccessorialRecord& record, const AccessorialInputs& inputs);

// The percentage fee of an amount in dollars: 3 % with at least 3500 cents, or, for the type
// letter "P" (a package shipment), 1 % with at least 1650 cents. The record is not consulted.
int32_t AccessorialMethod4And9(const AccessorialRecord& record, const QString& amount, const QString& typeLetter);

// The methods; W, BW, CH, C0 and Q as in AccessorialInputs. Amounts of the record are cents unless
// the method says a percent or a rate per weight unit.
int32_t AccessorialMethod1(const AccessorialRecord& r);
int32_t AccessorialMethod2(const AccessorialRecord& r, const QString& w);
int32_t AccessorialMethod3(const AccessorialRecord& r, const QString& ch);
int32_t AccessorialMethod5(const AccessorialRecord& r, const QString& q);
int32_t AccessorialMethod6(const AccessorialRecord& r, const QString& bw);
int32_t AccessorialMethod7(const AccessorialRecord& r, const QString& w, const QString& q);
int32_t AccessorialMethod8(const AccessorialRecord& r, const QString& q, const QString& w);
int32_t AccessorialMethod10(const AccessorialRecord& r, const QString& q);
int32_t AccessorialMethod11(const AccessorialRecord& r, const QString& w, const QString& q);
int32_t AccessorialMethod12(const AccessorialRecord& r, const QString& w, const QString& q);
int32_t AccessorialMethod13(const AccessorialRecord& r, const QString& q);
int32_t AccessorialMethod14(const AccessorialRecord& r, const QString& q);
int32_t AccessorialMethod15(const AccessorialRecord& r, const QString& q);
int32_t AccessorialMethod16(const AccessorialRecord& r, const QString& w);
int32_t AccessorialMethod17(const AccessorialRecord& r, const QString& w, const QString& q);
int32_t AccessorialMethod18(const AccessorialRecord& r, const QString& q);

// Half up on the first decimal of an amount of cents: the decimals beyond the first dropped, then
// up when that one is 5 or more (12.49 -> 12, 12.5 -> 13, 12.45 -> 12).
int64_t accessorialHalfUp(double cents);

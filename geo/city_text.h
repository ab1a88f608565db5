#pragma once
// The fixed texts of the city lookups, shared by the US and Canadian readers.
#include <QByteArray>

// City texts handed to the rating window are exactly this wide.
constexpr int kCityTextWidth = 30;

inline const QByteArray kNoAssociatedCity = "* No Associated City *";
inline const QByteArray kNoAssociatedCityState = "No Associated City-State";
inline const QByteArray kCityFileNotOpened = "-1 City-State File Not Opened";
inline const QByteArray kCityAccessFailed = "-1 City-State Access Failed";

// The text cut or padded with blanks to the city width.
QByteArray cityWidth(const QByteArray& text);
// Blanks added up to the city width; a text that is then all blanks becomes the padded
// "* No Associated City *". The argument is changed in place as well.
QByteArray padCityName(QByteArray& text);
// Upper case of Windows-1252 text, byte for byte: the ASCII letters, the accented small letters
// (à to þ, except the division sign), š, œ, ž and ÿ. ß and µ have no capital of one byte and stay.
QByteArray upperCase1252(QByteArray text);
// The character lies from "A" to "Z" (upper case only).
inline bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

#include "platform/text1252.h"

#include <array>

namespace platform {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes the code page leaves
// undefined map to the C1 control of the same value, as Windows itself converts them.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

int byteOf(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return int(code);
  for (int i = 0; i < int(kHighTable.size()); ++i) {
    if (kHighTable[i] == code) return 0x80 + i;
  }
  return -1;
}

}  // namespace

// Both conversions write into storage of the full length made once: a rating converts its ZIP
// Codes and many record texts.
QString fromWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = b >= 0x80 && b <= 0x9F ? kHighTable[b - 0x80] : char16_t(b);
  }
  return text;
}

QByteArray toWindows1252(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    // A surrogate pair is one character, so it becomes one "?".
    if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    const int b = byteOf(code);
    *out++ = b < 0 ? '?' : static_cast<char>(b);
  }
  bytes.truncate(out - bytes.data());
  return bytes;
}

QByteArray padText(QByteArrayView text, int width, char pad) {
  if (width <= 0) return {};
  QByteArray out(text.first(qMin<qsizetype>(width, text.size())).toByteArray());
  if (out.size() < width) out.append(QByteArray(width - out.size(), pad));
  return out;
}

QByteArray trimText(QByteArrayView text) {
  auto blank = [](char c) { return c == ' ' || c == '\0'; };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.sliced(begin, end - begin).toByteArray();
}

}  // namespace platform

// koltpictures <folder>: draws the bitmaps of the rating window into a program folder: the picture
// toolbar's buttons (released "Up", pressed "Dn" and, for Save and Print, unavailable "Gy"), the
// Kestrel Freight Lines logo, the next-day lane mark, the splash picture, the pictures of the
// label stock dialog and the PRO-number label of the bills of lading. Everything is drawn from
// simple shapes, so the same pictures come out of every build.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kButton = 20;
const QColor kFace(0xe4, 0xe8, 0xee);
const QColor kLight(0xff, 0xff, 0xff);
const QColor kShadow(0x8a, 0x94, 0xa3);
const QColor kDark(0x4a, 0x52, 0x5e);
const QColor kNavy(0x1f, 0x3f, 0x7a);
const QColor kTeal(0x17, 0x7e, 0x89);

enum class Look { Up, Down, Grey };

using Pictogram = std::function<void(QPainter&)>;

// A toolbar button: a bevelled face with the pictogram on it; pressed buttons are sunken and
// their pictogram moves one pixel down and right; unavailable ones are drawn in greys.
QImage button(const Pictogram& draw, Look look) {
  QImage image(kButton, kButton, QImage::Format_RGB32);
  image.fill(kFace);
  QPainter p(&image);
  const QColor topLeft = look == Look::Down ? kShadow : kLight;
  const QColor bottomRight = look == Look::Down ? kLight : kShadow;
  p.setPen(topLeft);
  p.drawLine(0, 0, kButton - 1, 0);
  p.drawLine(0, 0, 0, kButton - 1);
  p.setPen(bottomRight);
  p.drawLine(0, kButton - 1, kButton - 1, kButton - 1);
  p.drawLine(kButton - 1, 0, kButton - 1, kButton - 1);
  p.setRenderHint(QPainter::Antialiasing);
  if (look == Look::Down) p.translate(1, 1);
  draw(p);
  p.end();
  if (look == Look::Grey) {
    // Keep the bevel, wash the pictogram out to a light grey.
    for (int y = 1; y < kButton - 1; ++y) {
      for (int x = 1; x < kButton - 1; ++x) {
        const QColor c = image.pixelColor(x, y);
        const int grey = 150 + qGray(c.rgb()) * 90 / 255;
        image.setPixelColor(x, y, QColor(grey, grey, grey));
      }
    }
  }
  return image;
}

void fillRect(QPainter& p, const QRectF& r, const QColor& fill, const QColor& line = kDark) {
  p.setPen(QPen(line, 1));
  p.setBrush(fill);
  p.drawRect(r);
}

void text(QPainter& p, const QRectF& r, const QString& s, const QColor& color, int pixelSize, bool bold = true) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(color);
  p.drawText(r, Qt::AlignCenter, s);
}

// The pictograms, drawn in a 20 x 20 box.
void saveDisk(QPainter& p) {
  fillRect(p, QRectF(3.5, 3.5, 13, 13), kNavy);
  fillRect(p, QRectF(6.5, 3.5, 7, 4), QColor(0xc8, 0xd0, 0xdc));
  fillRect(p, QRectF(5.5, 10.5, 9, 6), Qt::white);
}
void printer(QPainter& p) {
  fillRect(p, QRectF(6.5, 2.5, 7, 6), Qt::white);
  fillRect(p, QRectF(2.5, 7.5, 15, 7), QColor(0x9a, 0xa3, 0xb0));
  fillRect(p, QRectF(6.5, 12.5, 7, 5), Qt::white);
  p.setPen(QColor(0x2e, 0x9e, 0x44));
  p.drawPoint(QPointF(15, 9.5));
}
void magnifier(QPainter& p) {
  p.setPen(QPen(kNavy, 2));
  p.setBrush(QColor(0xd6, 0xec, 0xff));
  p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
  p.setPen(QPen(kDark, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11.5, 11.5), QPointF(16, 16));
}
void clockFace(QPainter& p) {
  p.setPen(QPen(kTeal, 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(10, 10), 7, 7);
  p.setPen(QPen(kDark, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 10), QPointF(10, 5.5));
  p.drawLine(QPointF(10, 10), QPointF(13.5, 11.5));
}
void rulesBook(QPainter& p) {
  fillRect(p, QRectF(4.5, 2.5, 11, 15), QColor(0xb0, 0x2a, 0x2a));
  fillRect(p, QRectF(6.5, 4.5, 7, 3), QColor(0xf2, 0xe6, 0xc8), QColor(0xf2, 0xe6, 0xc8));
  p.setPen(QColor(0x70, 0x18, 0x18));
  p.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 17.5));
}
void helpMark(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1d, 0x6f, 0xd1));
  p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
  text(p, QRectF(2, 2, 16, 16), "?", Qt::white, 13);
}
void person(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kTeal);
  p.drawEllipse(QPointF(10, 6.5), 3.5, 3.5);
  QPainterPath body;
  body.moveTo(3.5, 17.5);
  body.cubicTo(3.5, 10.5, 16.5, 10.5, 16.5, 17.5);
  body.closeSubpath();
  p.drawPath(body);
}
void fuelPump(QPainter& p) {
  fillRect(p, QRectF(4.5, 3.5, 8, 14), QColor(0xd9, 0x7a, 0x1c));
  fillRect(p, QRectF(6.5, 5.5, 4, 3), Qt::white);
  p.setPen(QPen(kDark, 1.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath hose;
  hose.moveTo(12.5, 6);
  hose.lineTo(15.5, 8);
  hose.lineTo(15.5, 14);
  p.drawPath(hose);
}
void speedSheet(QPainter& p) {
  fillRect(p, QRectF(3.5, 2.5, 13, 15), Qt::white);
  p.setPen(QColor(0x7a, 0x8a, 0x99));
  for (int y = 6; y <= 15; y += 3) p.drawLine(QPointF(5, y + 0.5), QPointF(15, y + 0.5));
  p.drawLine(QPointF(9.5, 4), QPointF(9.5, 16));
  p.setPen(QPen(QColor(0x2e, 0x9e, 0x44), 1.5));
  p.drawLine(QPointF(5, 4.5), QPointF(15, 4.5));
}
void billOfLading(QPainter& p) {
  fillRect(p, QRectF(4.5, 2.5, 11, 15), Qt::white);
  p.setPen(QColor(0x7a, 0x8a, 0x99));
  for (int y = 7; y <= 13; y += 3) p.drawLine(QPointF(6.5, y + 0.5), QPointF(13.5, y + 0.5));
  text(p, QRectF(4, 2, 11, 6), "B", kNavy, 6);
  p.setPen(QPen(QColor(0x2e, 0x9e, 0x44), 1.5));
  p.drawLine(QPointF(9, 15.5), QPointF(10.5, 17));
  p.drawLine(QPointF(10.5, 17), QPointF(16.5, 11));
}
void dollar(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0x8b, 0x3e));
  p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
  text(p, QRectF(2, 2, 16, 16), "$", Qt::white, 12);
}
void densityBox(QPainter& p) {
  const QColor front(0xc9, 0x9a, 0x5b), top(0xe0, 0xbd, 0x86), side(0xa6, 0x7a, 0x40);
  p.setPen(QPen(kDark, 1));
  p.setBrush(front);
  p.drawRect(QRectF(3.5, 7.5, 9, 9));
  QPolygonF lid{{3.5, 7.5}, {7.5, 3.5}, {16.5, 3.5}, {12.5, 7.5}};
  p.setBrush(top);
  p.drawPolygon(lid);
  QPolygonF right{{12.5, 7.5}, {16.5, 3.5}, {16.5, 12.5}, {12.5, 16.5}};
  p.setBrush(side);
  p.drawPolygon(right);
}
void globe(QPainter& p) {
  p.setPen(QPen(kNavy, 1.2));
  p.setBrush(QColor(0xbf, 0xe0, 0xf7));
  p.drawEllipse(QPointF(10, 10), 7, 7);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(10, 10), 3, 7);
  p.drawLine(QPointF(3, 10), QPointF(17, 10));
  p.drawLine(QPointF(10, 3), QPointF(10, 17));
}

// The carrier's logo: a stylised kestrel wing over the name.
QImage logo(const char* line2 = "FREIGHT LINES", QColor accent = QColor(0xb5, 0x5a, 0x1e)) {
  QImage image(130, 42, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath wing;
  wing.moveTo(4, 30);
  wing.cubicTo(14, 8, 26, 4, 38, 6);
  wing.cubicTo(28, 12, 22, 20, 20, 30);
  wing.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawPath(wing);
  p.setBrush(kNavy);
  p.drawRect(QRectF(4, 32, 34, 3));
  text(p, QRectF(42, 4, 86, 20), "KESTREL", kNavy, 17);
  text(p, QRectF(42, 24, 86, 14), line2, accent, 9);
  return image;
}

// The next-day lane mark: a small green badge with "1 DAY".
QImage nextDayMark() {
  QImage image(32, 24, QImage::Format_RGB32);
  image.fill(kFace);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0x8b, 0x3e));
  p.drawRoundedRect(QRectF(1, 2, 30, 20), 5, 5);
  text(p, QRectF(1, 2, 30, 11), "1", Qt::white, 10);
  text(p, QRectF(1, 11, 30, 10), "DAY", Qt::white, 8);
  return image;
}

// The splash picture: the logo large, the program's name and a road of freight.
QImage splash() {
  QImage image(420, 270, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 270);
  sky.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
  sky.setColorAt(1, QColor(0xd9, 0xe3, 0xef));
  p.fillRect(image.rect(), sky);
  p.drawImage(QRectF(20, 20, 260, 84), logo());
  text(p, QRectF(20, 120, 380, 40), "Shipment Rating", kNavy, 30);
  text(p, QRectF(20, 160, 380, 24), "LTL freight rates of Kestrel Freight Lines", kDark, 14, false);
  // A trailer on the road.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x7a, 0x86, 0x94));
  p.drawRect(QRectF(0, 238, 420, 6));
  p.setBrush(Qt::white);
  p.setPen(QPen(kNavy, 2));
  p.drawRect(QRectF(250, 196, 120, 38));
  p.setBrush(QColor(0xb5, 0x5a, 0x1e));
  p.drawRect(QRectF(372, 208, 26, 26));
  p.setBrush(kDark);
  p.setPen(Qt::NoPen);
  for (double x : {270.0, 300.0, 385.0}) p.drawEllipse(QPointF(x, 236), 6, 6);
  text(p, QRectF(250, 196, 120, 38), "KESTREL", kNavy, 14);
  return image;
}

// The pictures of the label stock dialog, 200 x 150: a strip of two labels on their backing, with
// the dimension that one box of the dialog sets marked in orange.
enum class StockMark { Width, Height, Margin, General, Row, Column };

void arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  for (const QPointF& tip : {from, to}) {
    const QPointF back = tip == from ? d : -d;
    p.drawPolygon(QPolygonF({tip, tip + back * 6 + n * 3, tip + back * 6 - n * 3}));
  }
}

QImage labelStockPicture(StockMark mark) {
  const QColor kOrange(0xd9, 0x6a, 0x1a);
  QImage image(200, 150, QImage::Format_RGB32);
  image.fill(kLight);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The backing strip and two labels with a gap between them.
  fillRect(p, QRectF(24.5, 4.5, 132, 118), QColor(0xf1, 0xe6, 0xc8), kShadow);
  const QRectF first(30.5, 18.5, 120, 44);
  const QRectF second(30.5, 76.5, 120, 44);
  for (const QRectF& r : {first, second}) {
    p.setPen(QPen(kDark, 1));
    p.setBrush(kLight);
    p.drawRoundedRect(r, 4, 4);
  }
  // The address of each label: two empty rows, then three lines after an indent.
  const double indent = 14;
  const double rowHeight = 7;
  for (const QRectF& r : {first, second}) {
    for (int line = 0; line < 3; ++line) {
      const double width = line == 0 ? 60 : (line == 1 ? 72 : 52);
      fillRect(p, QRectF(r.left() + indent, r.top() + 2 * rowHeight + 4 + line * rowHeight, width, 4), kNavy, kNavy);
    }
  }
  p.setPen(QPen(kOrange, 2));
  p.setBrush(kOrange);
  QString caption;
  switch (mark) {
    case StockMark::Width:
      arrow(p, {first.left(), 11}, {first.right(), 11});
      caption = "Width";
      break;
    case StockMark::Height:
      arrow(p, {first.right() + 14, first.top()}, {first.right() + 14, first.bottom()});
      caption = "Height";
      break;
    case StockMark::Margin:
      arrow(p, {first.right() + 14, first.bottom()}, {first.right() + 14, second.top()});
      caption = "Margin";
      break;
    case StockMark::General:
      caption = "Label stock";
      break;
    case StockMark::Row:
      for (int row = 0; row < 2; ++row) {
        p.drawLine(QPointF(first.left() + 4, first.top() + 4 + row * rowHeight + 3),
                   QPointF(first.right() - 4, first.top() + 4 + row * rowHeight + 3));
      }
      caption = "Start row";
      break;
    case StockMark::Column:
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(first.left() + 2, first.top() + 2 * rowHeight + 2, indent - 3, 3 * rowHeight));
      caption = "Start column";
      break;
  }
  text(p, QRectF(0, 124, 200, 24), caption, mark == StockMark::General ? kNavy : kOrange, 13);
  return image;
}

// The PRO-number label the bill of lading templates paint in their corner: the carrier's
// pre-numbered label, a bar code over the number. The bars are drawn from the number's digits in
// a fixed two-of-five pattern, so the picture is the same on every build.
QImage proNumberLabel() {
  const char* number = "4821173056";
  QImage image(190, 54, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, 189, 53);
  static const char* const kDigitBars[10] = {"00110", "10001", "01001", "11000", "00101",
                                              "10100", "01100", "00011", "10010", "01010"};
  double x = 14;
  p.fillRect(QRectF(x, 5, 2, 28), Qt::black);  // start bars
  p.fillRect(QRectF(x + 3, 5, 1, 28), Qt::black);
  x += 6;
  for (const char* d = number; *d; ++d) {
    for (const char* bar = kDigitBars[*d - '0']; *bar; ++bar) {
      const double width = *bar == '1' ? 2.5 : 1;
      p.fillRect(QRectF(x, 5, width, 28), Qt::black);
      x += width + 1.5;
    }
  }
  p.fillRect(QRectF(x, 5, 2, 28), Qt::black);  // stop bars
  p.fillRect(QRectF(x + 3, 5, 1, 28), Qt::black);
  p.setRenderHint(QPainter::TextAntialiasing);
  text(p, QRectF(4, 34, 182, 18), "PRO  482 117 3056", Qt::black, 12);
  return image;
}

bool save(const QDir& folder, const QString& name, const QImage& image) {
  if (image.save(folder.filePath(name), "BMP")) return true;
  std::fprintf(stderr, "koltpictures: cannot write %s\n", qPrintable(folder.filePath(name)));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: koltpictures <program folder>\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;

  struct Button {
    const char* downName;
    const char* upName;
    const char* greyName;  // nullptr: always available
    Pictogram draw;
  };
  const Button buttons[] = {
      {"SaveSSDn.bmp", "SaveSSUp.bmp", "SaveSSGy.bmp", saveDisk},
      {"PrntSSDn.bmp", "PrntSSUp.bmp", "PrntSSGy.bmp", printer},
      {"ZipDn.bmp", "ZipUp.bmp", nullptr, magnifier},
      {"USASSDn.bmp", "USASSUp.bmp", nullptr, clockFace},
      {"BookSSDn.bmp", "BookSSUp.bmp", nullptr, rulesBook},
      {"HelpSSDn.bmp", "HelpSSUp.bmp", nullptr, helpMark},
      {"ProfDn.bmp", "ProfUp.bmp", nullptr, person},
      {"FuelSSDn.bmp", "FuelSSUp.bmp", nullptr, fuelPump},
      {"SpShDn.bmp", "SpShUp.bmp", nullptr, speedSheet},
      {"BOLDn.bmp", "BOLUp.bmp", nullptr, billOfLading},
      {"dollarDn.bmp", "DollarUp.bmp", nullptr, dollar},
      {"DenstyDn.bmp", "DenstyUp.bmp", nullptr, densityBox},
      {"WebDn.bmp", "WebUp.bmp", nullptr, globe},
  };
  bool ok = true;
  for (const Button& b : buttons) {
    ok &= save(folder, b.upName, button(b.draw, Look::Up));
    ok &= save(folder, b.downName, button(b.draw, Look::Down));
    if (b.greyName) ok &= save(folder, b.greyName, button(b.draw, Look::Grey));
  }
  ok &= save(folder, "kestrel.bmp", logo());
  // The logo of the express network, shown for its lanes in place of the tariff's own.
  ok &= save(folder, "kestrelx.bmp", logo("EXPRESS", QColor(0x2e, 0x8b, 0x3e)));
  ok &= save(folder, "zep.bmp", nextDayMark());
  ok &= save(folder, "splash.bmp", splash());
  // The label stock dialog's pictures, by the box that shows each.
  const std::pair<const char*, StockMark> stockPictures[] = {
      {"LblWidth.bmp", StockMark::Width}, {"LblHeight.bmp", StockMark::Height}, {"LblMargin.bmp", StockMark::Margin},
      {"LblStock.bmp", StockMark::General}, {"LblRow.bmp", StockMark::Row}, {"LblColumn.bmp", StockMark::Column}};
  for (const auto& [name, mark] : stockPictures) ok &= save(folder, name, labelStockPicture(mark));
  ok &= save(folder, "pronum.bmp", proNumberLabel());
  return ok ? 0 : 1;
}

/*
 * Builds and fills a single window that shows a grid of rates with the minimum charges below it.
 * Callers reach it through instance(), which makes the window when there is none, or through
 * loaded(), which does not. The constructor lays out blank cells, Form_Load writes the headings
 * and sets size and place, and showRates writes the body from a finished display, so no rate is
 * worked out here. The constructor has to come first, because the other two write into the cells
 * it made.
 */
#include "output/frm_rate_view.h"

#include "engine/freight_classes.h"
#include "output/view_window.h"
#include "platform/gui/twips.h"
#include "platform/program_state.h"
#include "platform/settings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The holder is a local static, made at the first call and shared by instance(), loaded() and
// unload().
ViewWindow<frmRateView>& theView() {
  static platform::ProgramState<ViewWindow<frmRateView>> view(&frmRateView::unload);
  return view.value();
}

constexpr int kColumnWidthTwips = 751;

}  // namespace

frmRateView& frmRateView::instance() {
  return theView().instance([] { return new frmRateView(rateViewOwner()); });
}

frmRateView* frmRateView::loaded() { return theView().loaded(); }

void frmRateView::unload() { theView().unload(); }

frmRateView::frmRateView(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmRateView");
  grdRateViewGrid = new QTableWidget(kClassRows + 1, kWeightColumns + 1, this);
  grdRateViewGrid->setAccessibleName(QStringLiteral("Rates by class and weight"));  // no label stands beside it
  grdRateViewGrid->setObjectName("grdRateViewGrid");
  grdRateViewGrid->horizontalHeader()->hide();
  grdRateViewGrid->verticalHeader()->hide();
  grdRateViewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdRateViewGrid->setSelectionMode(QAbstractItemView::NoSelection);
  // Reached by Tab and read cell by cell with the arrows; Tab leaves it.
  grdRateViewGrid->setFocusPolicy(Qt::StrongFocus);
  grdRateViewGrid->setTabKeyNavigation(false);
  const QColor headingBack = palette().color(QPalette::Button);
  // Every cell gets its item here, because item() returns null for a cell without one and
  // Form_Load and showRates write through it unchecked. The corner cell 0,0 is never given a text.
  for (int r = 0; r <= kClassRows; ++r) {
    for (int c = 0; c <= kWeightColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled);
      const bool heading = r == 0 || c == 0;
      item->setTextAlignment(heading ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignRight | Qt::AlignVCenter));
      if (heading) item->setBackground(headingBack);
      grdRateViewGrid->setItem(r, c, item);
    }
  }
  lblRateViewMC1 = new QLabel(this);
  lblRateViewMC2 = new QLabel(this);
  lblRateViewMC3 = new QLabel(this);
  lblRatesAreDiscounted = new QLabel("Rates per CWT are discounted", this);
  cmdPackage = new QPushButton("&Package...", this);
  cmdRateViewClose = new QPushButton("&Close", this);

  auto* minimums = new QVBoxLayout;
  minimums->addWidget(new QLabel("Minimum charges:", this));
  minimums->addWidget(lblRateViewMC1);
  minimums->addWidget(lblRateViewMC2);
  minimums->addWidget(lblRateViewMC3);
  minimums->addWidget(lblRatesAreDiscounted);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdPackage);
  buttons->addWidget(cmdRateViewClose);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(minimums, 1);
  bottom->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grdRateViewGrid);
  layout->addLayout(bottom);

  connect(cmdPackage, &QPushButton::clicked, this, &frmRateView::cmdPackage_Click);
  // Escape closes the view as its Close button does.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdRateViewClose, &QPushButton::click);
  connect(cmdRateViewClose, &QPushButton::clicked, this, &frmRateView::cmdRateViewClose_Click);
}

// Headings start at index 1 while the lists start at 0. With 18 class rows, row 1 takes list entry
// 17 and row 18 takes entry 0; value() gives an empty text where the list is too short.
void frmRateView::Form_Load() {
  const int columnWidth = platform::twipsToPixels(kColumnWidthTwips);
  for (int c = 0; c <= kWeightColumns; ++c) grdRateViewGrid->setColumnWidth(c, columnWidth);
  const int frame = 2 * grdRateViewGrid->frameWidth();
  // The fixed size fits all cells plus the frame on both sides: ten columns of 50 pixels and a
  // frame of 1 make 502. Row 0 stands for every row, as no row is resized.
  grdRateViewGrid->setFixedSize(columnWidth * (kWeightColumns + 1) + frame,
                                grdRateViewGrid->rowHeight(0) * (kClassRows + 1) + frame);

  QStringList classes;
  int16_t classCount = 0;
  LoadFreightClasses(classes, classCount, platform::iniFilePath());
  QList<WeightBreakLabel> labels;
  int16_t labelCount = 0;
  GetWeightBreakLabels(labels, labelCount, platform::iniFilePath());

  grdRateViewGrid->setVisible(false);
  // Only nine weight groups have a column.
  for (int c = 1; c <= qMin<int>(labelCount, kWeightColumns); ++c) {
    grdRateViewGrid->item(0, c)->setText(labels.value(c - 1).Label.trimmed());
  }
  // Row r shows rate column 19 - r: the classes from the last of the list up to the first.
  for (int r = 1; r <= kClassRows; ++r) grdRateViewGrid->item(r, 0)->setText(classes.value(kClassRows - r).trimmed());
  // Shown again before adjustSize, since a layout leaves hidden widgets out of its size.
  grdRateViewGrid->setVisible(true);

  // The height must be final before the window is centred on its owner: 400 pixels over a form of
  // 600 start 100 below its top.
  adjustSize();
  if (const QWidget* form = rateViewOwner()) {
    move(form->x() + platform::twipsToPixels(2300), form->y() + (form->height() - height()) / 2);
  }
}

// The display counts from 0 and the grid body from 1, so cells[0][0] lands in row 1, column 1. The
// window is brought up last, with its texts already in place.
void frmRateView::showRates(const RateViewDisplay& display) {
  cmdPackage->setEnabled(display.packageEnabled);
  setWindowTitle(display.title);
  lblRatesAreDiscounted->setVisible(display.discountedShown);
  for (int r = 1; r <= kClassRows; ++r) {
    for (int c = 1; c <= kWeightColumns; ++c) grdRateViewGrid->item(r, c)->setText(display.cells[r - 1][c - 1]);
  }
  lblRateViewMC1->setText(display.minimums.mc1);
  lblRateViewMC2->setText(display.minimums.mc2);
  lblRateViewMC3->setText(display.minimums.mc3);
  bringUpViewWindow(*this);
}

void frmRateView::enablePackage(bool enabled) { cmdPackage->setEnabled(enabled); }

// No lane is passed on: the lane is looked up again from the rating window as it stands at the
// click.
void frmRateView::cmdPackage_Click() { FillPackageRateView(); }

void frmRateView::cmdRateViewClose_Click() { unload(); }

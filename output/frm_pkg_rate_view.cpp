/*
 * Keeps one package rate window and redraws it for each lane. The static functions all go through
 * a single ViewWindow held in program state: instance() passes it the code that creates the
 * window, and loaded() and unload() ask it for the window or to drop it. The constructor builds
 * the rows of labels once, and showRates() only changes their texts. The Close button and Escape
 * both end in unload().
 */
#include "output/frm_pkg_rate_view.h"

#include "output/view_window.h"
#include "platform/program_state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

ViewWindow<frmPkgRateView>& theView() {
  static platform::ProgramState<ViewWindow<frmPkgRateView>> view(&frmPkgRateView::unload);
  return view.value();
}

}  // namespace

frmPkgRateView& frmPkgRateView::instance(QWidget* over) {
  return theView().instance([over] { return new frmPkgRateView(over); });
}

void frmPkgRateView::open(QWidget* over, const PackageRateViewDisplay& display) { instance(over).showRates(display); }

frmPkgRateView* frmPkgRateView::loaded() { return theView().loaded(); }

void frmPkgRateView::unload() { theView().unload(); }

frmPkgRateView::frmPkgRateView(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmPkgRateView");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("<b>Weight</b>", this), 0, 0, Qt::AlignRight);
  grid->addWidget(new QLabel("<b>Rate</b>", this), 0, 1, Qt::AlignRight);
  // Row 0 holds the headings, so bracket i stands in row i + 1.
  for (int i = 0; i < kBrackets; ++i) {
    lblWeight[i] = new QLabel(this);
    lblRate[i] = new QLabel(this);
    grid->addWidget(lblWeight[i], i + 1, 0, Qt::AlignRight);
    grid->addWidget(lblRate[i], i + 1, 1, Qt::AlignRight);
  }
  grid->setHorizontalSpacing(40);
  cmdClose = new QPushButton("&Close", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Escape closes the view as its Close button does.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdClose, &QPushButton::click);
  connect(cmdClose, &QPushButton::clicked, this, &frmPkgRateView::cmdClose_Click);
}

void frmPkgRateView::Form_Load() {
  // The size must be settled first, because the centring below uses the window's own width and
  // height.
  adjustSize();
  if (const QWidget* over = parentWidget()) {
    // Half the difference in size is added to the owner's corner: over an owner at x = 100 and 800
    // wide, a window 300 wide goes to 100 + 250 = 350.
    move(over->x() + (over->width() - width()) / 2, over->y() + (over->height() - height()) / 2);
  }
}

void frmPkgRateView::showRates(const PackageRateViewDisplay& display) {
  if (display.hasZone) {
    setWindowTitle(display.title);
    for (int i = 0; i < kBrackets; ++i) {
      lblWeight[i]->setText(display.weights[i]);
      lblRate[i]->setText(display.rates[i]);
    }
  }
  bringUpViewWindow(*this);
}

void frmPkgRateView::cmdClose_Click() { unload(); }

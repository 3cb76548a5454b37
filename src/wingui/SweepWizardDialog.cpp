// The sweep angle wizard window (see SweepWizardDialog.h): rows, buttons and the refresh after
// each change; the decisions are LogicaSweep's.
#include "wingui/SweepWizardDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/EditControls.h"

namespace wingui {

namespace {
// Shows one angle per row, hands a row's value to the sweep logic on Apply and then reads all the
// values back, so the edits show what the panel has rather than what was typed. Undo and redo take
// the same way through MostraValori, which also emits PannelliCambiati. The row number ties label,
// edit, button and LineaSweep value together, so these labels must stay in that enum's order.
const std::array<const char*, kNumLineeSweep> kEtichette = {
    "LE sweep angle:", "25% of the chord sweep angle:", "50% of the chord sweep angle:", "TE sweep angle:"};
}  // namespace

CDialSweepWizard::CDialSweepWizard(CProgetto& project, LogicaPianta& page, int index, QPoint position,
                                   QWidget* parent)
    : QDialog(parent), logic_(project, page, index) {
  setWindowTitle(tr("Sweep angle Wizard"));
  auto* rows = new QGridLayout;
  for (int i = 0; i < kNumLineeSweep; ++i) {
    edits_[i] = new CEditNumber(this);
    applies_[i] = new QPushButton(tr("<- Apply"), this);
    rows->addWidget(new QLabel(tr(kEtichette[i]), this), i, 0);
    rows->addWidget(edits_[i], i, 1);
    rows->addWidget(new QLabel(QStringLiteral("\u00b0"), this), i, 2);
    rows->addWidget(applies_[i], i, 3);
    // i is captured by value because the click comes long after the loop has ended.
    connect(applies_[i], &QPushButton::clicked, this, [this, i] { Applica(i); });
  }
  undo_ = new QPushButton(tr("&Undo"), this);
  redo_ = new QPushButton(tr("&Redo"), this);
  auto* exit = new QPushButton(tr("Exit"), this);
  connect(undo_, &QPushButton::clicked, this, [this] {
    logic_.Annulla();
    MostraValori();
  });
  connect(redo_, &QPushButton::clicked, this, [this] {
    logic_.Ripeti();
    MostraValori();
  });
  // Leaving through reject takes nothing back: applied angles are already in the project.
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(undo_);
  buttons->addWidget(redo_);
  buttons->addStretch();
  buttons->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addLayout(buttons);
  move(position);
  // This first fill also emits PannelliCambiati, but a caller can connect only after the
  // constructor returns, so it does not receive that one.
  MostraValori();
}

void CDialSweepWizard::Applica(int line) {
  // Only this row's number is passed on; values typed in the other rows without their own Apply
  // are overwritten by the refresh.
  logic_.Applica(static_cast<LineaSweep>(line), edits_[line]->GetValue());
  MostraValori();
}

void CDialSweepWizard::MostraValori() {
  const std::array<double, kNumLineeSweep> values = logic_.Valori();
  for (int i = 0; i < kNumLineeSweep; ++i) edits_[i]->SetValue(values[i], kDecimaliSweep);
  undo_->setEnabled(logic_.PuoAnnullare());
  redo_->setEnabled(logic_.PuoRipristinare());
  emit PannelliCambiati();
}

}  // namespace wingui

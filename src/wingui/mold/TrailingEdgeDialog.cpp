// The trailing-edge options of the mold-shape page: the checks and combos read into the page's
// settings at every run of the enabling rule and on OK, the inside offset only on OK.
#include "wingui/mold/TrailingEdgeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/mold/StlPageBase.h"

namespace wingui {

namespace {

// Items of the chamfering combos, trailing blanks included.
constexpr const char* kSmussi[] = {"45\u00b0 to X axe", "Parallel to X axe", "Perpendicular to X axe",
                                   "Tangent to local Trailing edge ", "Perpendicular to local Trailing edge "};
constexpr int kIdOk = 1, kIdAnnulla = 2, kIdAiuto = 9;

}  // namespace

CDialTrailingEdge::CDialTrailingEdge(CWizardMoldSheet* sheet, QWidget* parent)
    : CContextDialog(kIdDialogoBordoUscita, parent), sheet_(sheet) {
  setWindowTitle(QStringLiteral("Advanced Trailing Edge options"));
  CostruisciControlli();
  const ImpostazioniPagina2& p = sheet_->Stato().p2;
  bordoZero_->setChecked(p.keepTrailingEdgeZero != 0);
  applicaTip_->setChecked(p.applyToTipPanel != 0);
  smussoRoot_->setCurrentIndex(p.rootChamfer);
  smussoTip_->setCurrentIndex(p.tipChamfer);
  offsetInterno_->SetValue(p.insideOffset);
  UpdateControls();
}

void CDialTrailingEdge::CostruisciControlli() {
  auto* grid = new QGridLayout;
  bordoZero_ = ConId(new QCheckBox(QStringLiteral("Keep the Mold Trailing edge border size = 0 (see Help)"), this),
                     kIdBordoZero);
  applicaTip_ = ConId(new QCheckBox(QStringLiteral("Apply to the Tip panel Trailing edge as well"), this), kIdApplicaTip);
  grid->addWidget(bordoZero_, 0, 0, 1, 3);
  grid->addWidget(applicaTip_, 1, 0, 1, 3);
  smussoRoot_ = ComboConVoci(this, kIdSmussoRoot, kSmussi);
  smussoTip_ = ComboConVoci(this, kIdSmussoTip, kSmussi);
  grid->addWidget(new QLabel(QStringLiteral("Root side chamfering angle: "), this), 2, 0);
  grid->addWidget(smussoRoot_, 2, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Tip side chamfering angle: "), this), 3, 0);
  grid->addWidget(smussoTip_, 3, 1, 1, 2);
  offsetInterno_ = ConId(new CEditLengthPos(this), kIdOffsetInterno);
  grid->addWidget(new QLabel(QStringLiteral("Optional inside Offset: "), this), 4, 0);
  grid->addWidget(offsetInterno_, 4, 1);
  grid->addWidget(ConId(new QLabel(TestoUnita(), this), kIdUnitaOffsetInterno), 4, 2);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  SetControlId(*ok, kIdOk);
  SetControlId(*cancel, kIdAnnulla);
  SetControlId(*help, kIdAiuto);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialTrailingEdge::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialTrailingEdge::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  connect(bordoZero_, &QCheckBox::clicked, this, [this] { UpdateControls(); });
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addWidget(buttons);
}

void CDialTrailingEdge::LeggiControlli() {
  ImpostazioniPagina2& p = sheet_->Stato().p2;
  p.keepTrailingEdgeZero = bordoZero_->isChecked() ? 1 : 0;
  p.applyToTipPanel = applicaTip_->isChecked() ? 1 : 0;
  p.rootChamfer = smussoRoot_->currentIndex();
  p.tipChamfer = smussoTip_->currentIndex();
}

void CDialTrailingEdge::UpdateControls() {
  LeggiControlli();
  const StatoWizardStampi& s = sheet_->Stato();
  if (s.project == nullptr) return;
  const StatoControlliBordoUscita c = RegolaBordoUscita(*s.project, s.p2.keepTrailingEdgeZero != 0, s.FullWing());
  if (!c.applies) return;
  smussoTip_->setEnabled(c.tipChamfer);
  smussoRoot_->setEnabled(c.rootChamfer);
  applicaTip_->setEnabled(c.applyToTip);
  offsetInterno_->setEnabled(c.insideOffset);
}

void CDialTrailingEdge::accept() {
  LeggiControlli();
  sheet_->Stato().p2.insideOffset = offsetInterno_->GetValue();
  CContextDialog::accept();
}

}  // namespace wingui

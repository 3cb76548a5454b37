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
constexpr const char* kChamfers[] = {"45\u00b0 to X axe", "Parallel to X axe", "Perpendicular to X axe",
                                     "Tangent to local Trailing edge ", "Perpendicular to local Trailing edge "};
constexpr int kIdOk = 1, kIdCancel = 2, kIdHelp = 9;

}  // namespace

// Fills the controls from the sheet's settings and then runs the enabling rule. The order matters:
// UpdateControls begins by copying the controls back into the same settings, so running it before
// the controls are loaded would replace the stored choices with the defaults of newly made
// widgets.
CDialTrailingEdge::CDialTrailingEdge(CWizardMoldSheet* sheet, QWidget* parent)
    : CContextDialog(kIdTrailingEdgeDialog, parent), sheet_(sheet) {
  setWindowTitle(QStringLiteral("Advanced Trailing Edge options"));
  BuildControls();
  const Page2Settings& p = sheet_->Status().p2;
  zeroEdge_->setChecked(p.keepTrailingEdgeZero != 0);
  applyTip_->setChecked(p.applyToTipPanel != 0);
  // The settings hold a chamfer as its position in kChamfers, 0 to 4, so reordering that list
  // would change the meaning of values already stored.
  chamferRoot_->setCurrentIndex(p.rootChamfer);
  chamferTip_->setCurrentIndex(p.tipChamfer);
  // ReadControls leaves the offset out, so after this load the setting keeps its value until
  // accept writes it.
  innerOffset_->SetValue(p.insideOffset);
  UpdateControls();
}

void CDialTrailingEdge::BuildControls() {
  auto* grid = new QGridLayout;
  zeroEdge_ =
      ConId(new QCheckBox(QStringLiteral("Keep the Mold Trailing edge border size = 0 (see Help)"), this), kIdZeroEdge);
  applyTip_ = ConId(new QCheckBox(QStringLiteral("Apply to the Tip panel Trailing edge as well"), this), kIdApplyTip);
  grid->addWidget(zeroEdge_, 0, 0, 1, 3);
  grid->addWidget(applyTip_, 1, 0, 1, 3);
  chamferRoot_ = ComboWithItems(this, kIdRootChamfer, kChamfers);
  chamferTip_ = ComboWithItems(this, kIdTipChamfer, kChamfers);
  grid->addWidget(new QLabel(QStringLiteral("Root side chamfering angle: "), this), 2, 0);
  grid->addWidget(chamferRoot_, 2, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Tip side chamfering angle: "), this), 3, 0);
  grid->addWidget(chamferTip_, 3, 1, 1, 2);
  innerOffset_ = ConId(new CEditLengthPos(this), kIdInnerOffset);
  grid->addWidget(new QLabel(QStringLiteral("Optional inside Offset: "), this), 4, 0);
  grid->addWidget(innerOffset_, 4, 1);
  grid->addWidget(ConId(new QLabel(UnitText(), this), kIdInnerOffsetUnit), 4, 2);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  app::SetControlId(*ok, kIdOk);
  app::SetControlId(*cancel, kIdCancel);
  app::SetControlId(*help, kIdHelp);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialTrailingEdge::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialTrailingEdge::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  // The clicked signal comes from the user's action and not from setChecked, so loading the box in
  // the constructor does not run the rule while the other controls are still unfilled.
  connect(zeroEdge_, &QCheckBox::clicked, this, [this] { UpdateControls(); });
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addWidget(buttons);
}

// Writes into the sheet's own status, not a copy, so code that holds a reference to that status
// sees the new values at once.
void CDialTrailingEdge::ReadControls() {
  Page2Settings& p = sheet_->Status().p2;
  p.keepTrailingEdgeZero = zeroEdge_->isChecked() ? 1 : 0;
  p.applyToTipPanel = applyTip_->isChecked() ? 1 : 0;
  p.rootChamfer = chamferRoot_->currentIndex();
  p.tipChamfer = chamferTip_->currentIndex();
}

// Reads the controls first because TrailingEdgeRule decides on the stored flag, which must match
// the box just clicked.
void CDialTrailingEdge::UpdateControls() {
  ReadControls();
  const MoldWizardStatus& s = sheet_->Status();
  // Both early returns leave the enabled states as they were, but the settings have already been
  // read by then.
  if (s.project == nullptr) return;
  const TrailingEdgeControlStatus c = TrailingEdgeRule(*s.project, s.p2.keepTrailingEdgeZero != 0, s.FullWing());
  if (!c.applies) return;
  chamferTip_->setEnabled(c.tipChamfer);
  chamferRoot_->setEnabled(c.rootChamfer);
  applyTip_->setEnabled(c.applyToTip);
  innerOffset_->setEnabled(c.insideOffset);
}

void CDialTrailingEdge::accept() {
  // Only the zero-border box has a handler, so changes made since then to the tip box and the two
  // combos reach the settings through this second read.
  ReadControls();
  sheet_->Status().p2.insideOffset = innerOffset_->GetValue();
  CContextDialog::accept();
}

}  // namespace wingui

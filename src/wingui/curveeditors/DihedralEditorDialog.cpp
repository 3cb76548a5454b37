// The dihedral editor dialog (see DihedralEditorDialog.h): the dihedral curve's controls, straight
// runs and the elliptic dihedral wizard over the shared editor frame, on its own front view.
#include "wingui/curveeditors/DihedralEditorDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "drawing/document/Disegno.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wing/project/Progetto.h"
#include "wingui/curveeditors/DihedralEditorWnd.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"
#include "wingui/elliptic/EllipticDihedralDialog.h"

namespace wingui {

namespace {
constexpr int kDihedralTemplate = 566;
// The elliptic wizard opens this far left of and above its button.
constexpr QPoint kProcedureOffset{20, 10};
}  // namespace

CDialDihedral::CDialDihedral(CProgetto& project, QWidget* parent)
    : CDialCurveEditorBase(kDihedralTemplate, project, false, parent),
      frontView_(std::make_unique<CDisegno>()),
      logic_(project.Pannelli) {
  setWindowTitle(tr("Advanced editing of Wing dihedral"));
  PreparaDisegnoPianta(*frontView_);
  dihedral_ = new CChildViewWingplanDihedral(this);
  dihedral_->SetBackground(frontView_.get());
  Complete(dihedral_, logic_.Session(), CreateControls(), tr("Add a control point"));
}

CDialDihedral::~CDialDihedral() = default;

QWidget* CDialDihedral::CreateControls() {
  auto* host = new QWidget(this);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(tr(" Selected panel settings: "), host);
  auto* grid = new QGridLayout(group);
  kind_ = new QComboBox(group);
  kind_->addItems({tr("straight line(s)"), tr("spline"), tr("spline with tangent control")});
  count_ = new CEditIntegerPos(group);
  apply_ = new QPushButton(tr("<- Apply"), group);
  app::SetControlId(*kind_, kIdDihedralType);
  app::SetControlId(*count_, kIdDihedralPoints);
  app::SetControlId(*apply_, kIdApplyDihedral);
  // The points and Apply go under the curve's kind: on one row the column left the window wider
  // than a small screen.
  grid->addWidget(new QLabel(tr("Dihedral curve properties:"), group), 0, 0);
  grid->addWidget(kind_, 0, 1, 1, 2);
  grid->addWidget(count_, 1, 1);
  grid->addWidget(apply_, 1, 2);
  column->addWidget(group);
  connect(apply_, &QPushButton::clicked, this, [this] { OnApply(); });
  elliptic_ = new QPushButton(tr("Apply an Elliptical dihedral to the selected Panel and the next ones"), host);
  app::SetControlId(*elliptic_, kIdEllipticDihedral);
  column->addWidget(elliptic_);
  connect(elliptic_, &QPushButton::clicked, this, [this] { OnEllipticDihedral(); });
  straight_ = new QPushButton(tr("Make the Dihedral curves of the contiguous selected panels Straight "), host);
  app::SetControlId(*straight_, kIdStraightenDihedral);
  column->addWidget(straight_);
  connect(straight_, &QPushButton::clicked, this, [this] {
    if (logic_.MakeDihedralStraight(Selection())) AfterEdit();
  });
  return host;
}

void CDialDihedral::ShowPanel(int single) {
  CPannello* p = Progetto().Pannelli.GetAt(single);
  if (!p) return;
  kind_->setCurrentIndex(GetCurveKind(p->CurvaDiedro));
  count_->SetValue(GetInternalPointCount(p->CurvaDiedro));
}

void CDialDihedral::RedrawBackground(const std::vector<int>& selected) {
  Progetto().DisegnaDiedro(frontView_->GetContainer(), -1, &selected);
}

std::string CDialDihedral::InfoText(const std::vector<int>& selected) const {
  return DihedralInfo(Progetto(), selected, Unit());
}

void CDialDihedral::EnablePanelControls(bool single) {
  for (QWidget* w : std::initializer_list<QWidget*>{kind_, count_, apply_, elliptic_}) w->setEnabled(single);
}

void CDialDihedral::OnApply() {
  const int single = SelectedPanel();
  if (single < 0 || kind_->currentIndex() < 0) return;
  if (logic_.ApplyCurve(single, kind_->currentIndex(), count_->GetValue())) AfterEdit();
}

void CDialDihedral::OnEllipticDihedral() {
  const int single = SelectedPanel();
  if (single < 0) return;
  CDialEllipticWizardDihedral wizard(Progetto(), single, InitialEllipticDihedralHeight(Progetto().Pannelli), this);
  wizard.move(elliptic_->mapToGlobal(QPoint(0, 0)) - kProcedureOffset);
  connect(&wizard, &CDialEllipticWizardDihedral::ShowPreview, this, [this](const CCadElement& curve) {
    dihedral_->ShowPreviewCurve(curve);
    dihedral_->ZoomFit();
  });
  // The tip height's reference line goes on the front view this window shows.
  wizard.SetFrontView(frontView_.get());
  connect(&wizard, &CDialEllipticWizardDihedral::ChangedReferences, this, [this] { dihedral_->Redraw(); });
  // The wizard computed its first preview while it was being made.
  dihedral_->ShowPreviewCurve(wizard.Result());
  if (wizard.exec() == QDialog::Accepted)
    OnPanelsChanged();
  else
    ShowSelectedPanel();
}

}  // namespace wingui

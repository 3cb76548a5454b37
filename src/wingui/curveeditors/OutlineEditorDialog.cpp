// The outline editor dialog (see OutlineEditorDialog.h): the edges' curve controls, straight
// edges and the elliptic planform wizard over the shared editor frame.
#include "wingui/curveeditors/OutlineEditorDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "wing/project/Progetto.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"
#include "wingui/curveeditors/OutlineEditorWnd.h"
#include "wingui/elliptic/EllipticPlanformDialog.h"

namespace wingui {

namespace {
constexpr int kOutlineTemplate = 551;
// The elliptic wizard opens this far left of and above its button.
constexpr QPoint kProcedureOffset{20, 10};

// What differs between the two edges' controls: the texts and the control ids. The texts are kept
// untranslated and go through tr() when the widgets are made.
struct EdgeControls {
  const char* label;
  int kind, count, apply, straight;
  const char* straightText;
};
// Indexed by kLeadingEdgeIndex and kTrailingEdgeIndex, so the order of the rows must agree with
// those two constants.
const EdgeControls kEdges[] = {
    {"Leading Edge:", kIdLeadingEdgeType, kIdLeadingEdgePoints, kIdApplyLeadingEdge, kIdStraightenLeadingEdge,
     "Make the Leading Edges of the contiguous selected panels Straight "},
    {"Trailing Edge:", kIdTrailingEdgeType, kIdTrailingEdgePoints, kIdApplyTrailingEdge, kIdStraightenTrailingEdge,
     "Make the Trailing Edges of the contiguous selected panels Straight "},
};
}  // namespace

CDialWingplanOutlines::CDialWingplanOutlines(CProgetto& project, QWidget* parent)
    : CDialCurveEditorBase(kOutlineTemplate, project, true, parent), logic_(project.Pannelli) {
  setWindowTitle(tr("Editing of Wingplan outlines"));
  outlines_ = new CChildViewWingplanOutlines(this);
  // The window gets a plain pointer to the project's own drawing, the one RedrawBackground has the
  // project redraw, so that drawing must stay alive while the window shows it.
  outlines_->SetBackground(project.Disegno.get());
  // Comes last because it hands over the finished editor window and the control column that
  // CreateControls builds on the spot.
  Complete(outlines_, logic_, CreateControls(), tr("Add a control point on LE or TE"));
}

CDialWingplanOutlines::~CDialWingplanOutlines() = default;

QWidget* CDialWingplanOutlines::CreateControls() {
  auto* host = new QWidget(this);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(tr(" Selected panel settings: "), host);
  auto* grid = new QGridLayout(group);
  // The edge index picks the table row and the widget slots and is also the grid row, so each edge
  // gets one line of controls.
  for (int edge : {kLeadingEdgeIndex, kTrailingEdgeIndex}) {
    const EdgeControls& d = kEdges[edge];
    kinds_[edge] = new QComboBox(group);
    // The order of the items is the numbering of the curve kinds: 0 polyline, 1 spline, 2 spline
    // with tangents. The combo's index is passed on as the kind without conversion, so a reordered
    // list would apply the wrong curve.
    kinds_[edge]->addItems({tr("straight line(s)"), tr("spline"), tr("spline with tangent control")});
    counts_[edge] = new CEditIntegerPos(group);
    applies_[edge] = new QPushButton(tr("<- Apply"), group);
    app::SetControlId(*kinds_[edge], d.kind);
    app::SetControlId(*counts_[edge], d.count);
    app::SetControlId(*applies_[edge], d.apply);
    grid->addWidget(new QLabel(tr(d.label), group), edge, 0);
    grid->addWidget(kinds_[edge], edge, 1);
    grid->addWidget(counts_[edge], edge, 2);
    grid->addWidget(applies_[edge], edge, 3);
    // The edge is captured by value, since the loop variable no longer exists when the button is
    // clicked.
    connect(applies_[edge], &QPushButton::clicked, this, [this, edge] { OnApply(edge); });
  }
  column->addWidget(group);
  elliptic_ = new QPushButton(tr("Apply an Elliptical planform to the selected Panel and the next ones"), host);
  app::SetControlId(*elliptic_, kIdEllipticPlanform);
  column->addWidget(elliptic_);
  connect(elliptic_, &QPushButton::clicked, this, [this] { OnEllipticPlanform(); });
  for (int edge : {kLeadingEdgeIndex, kTrailingEdgeIndex}) {
    straights_[edge] = new QPushButton(tr(kEdges[edge].straightText), host);
    app::SetControlId(*straights_[edge], kEdges[edge].straight);
    column->addWidget(straights_[edge]);
    // Works on the whole selection, unlike Apply, and refreshes the dialog only when the logic
    // reports a change.
    connect(straights_[edge], &QPushButton::clicked, this, [this, edge] {
      if (logic_.MakeEdgesStraight(Selection(), edge)) AfterEdit();
    });
  }
  return host;
}

// Without such a panel the controls keep their last values. The counts leave out the two ends, so
// an edge polyline of five vertices shows 3 and a plain straight edge shows 0.
void CDialWingplanOutlines::ShowPanel(int single) {
  CPannello* p = Progetto().Pannelli.GetAt(single);
  if (!p) return;
  for (int edge : {kLeadingEdgeIndex, kTrailingEdgeIndex}) {
    CCadElement& curve = edge == kLeadingEdgeIndex ? p->CurvaLE : p->CurvaTE;
    kinds_[edge]->setCurrentIndex(GetCurveKind(curve));
    counts_[edge]->SetValue(GetInternalPointCount(curve));
  }
}

void CDialWingplanOutlines::RedrawBackground(const std::vector<int>& selected) {
  Progetto().DisegnaPianta(-1, &selected);
}

std::string CDialWingplanOutlines::InfoText(const std::vector<int>& selected) const {
  return OutlineInfo(Progetto(), selected, Unit());
}

// The buttons that straighten edges are left out on purpose of this switch: they act on runs of
// several panels, while these controls need exactly one.
void CDialWingplanOutlines::EnablePanelControls(bool single) {
  for (int edge : {kLeadingEdgeIndex, kTrailingEdgeIndex}) {
    kinds_[edge]->setEnabled(single);
    counts_[edge]->setEnabled(single);
    applies_[edge]->setEnabled(single);
  }
  elliptic_->setEnabled(single);
}

// An index of -1 means the combo has no current item, so there is no kind to apply. AfterEdit is
// skipped when the logic changed nothing.
void CDialWingplanOutlines::OnApply(int edge) {
  const int single = SelectedPanel();
  const int kind = kinds_[edge]->currentIndex();
  if (single < 0 || kind < 0) return;
  if (logic_.ApplyCurve(single, edge, kind, counts_[edge]->GetValue())) AfterEdit();
}

void CDialWingplanOutlines::OnEllipticPlanform() {
  const int single = SelectedPanel();
  if (single < 0) return;
  CDialEllipticWizard wizard(Progetto(), single, InitialEllipticSweep(Progetto().Pannelli, single), this);
  // A dialog is placed in screen coordinates, hence mapToGlobal. A button whose corner is at (500,
  // 400) puts the wizard at (480, 390).
  wizard.move(elliptic_->mapToGlobal(QPoint(0, 0)) - kProcedureOffset);
  connect(&wizard, &CDialEllipticWizard::ShowPreview, this, [this](const CCadElement& le, const CCadElement& te) {
    outlines_->ShowPreviewCurves(le, te);
    outlines_->ZoomFit();
  });
  // The wizard's reference lines are drawn on the wing-plan drawing under the curves.
  connect(&wizard, &CDialEllipticWizard::ChangedReferences, this, [this] { outlines_->Redraw(); });
  // The wizard computed its first preview while it was being made.
  outlines_->ShowPreviewCurves(wizard.Result().le, wizard.Result().te);
  // exec() blocks until the wizard closes, so the local wizard outlives all its signals. On any
  // result but Accepted the selected panel is shown again, because the window still holds the
  // wizard's preview curves.
  if (wizard.exec() == QDialog::Accepted)
    OnPanelsChanged();
  else
    ShowSelectedPanel();
}

}  // namespace wingui

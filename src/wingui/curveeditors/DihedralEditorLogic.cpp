// The dihedral editor dialog's decisions over the panel chain (see DihedralEditorLogic.h).
#include "wingui/curveeditors/DihedralEditorLogic.h"

#include <cmath>

#include "wing/panels/WingPanel.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"

namespace wingui {

DihedralEditorLogic::DihedralEditorLogic(CArrayPannelli& panels) : panels_(panels), session_(panels) {}

// Compares with the curve first because ChangeCurveKind also returns true when kind and count
// already match; without this test an Apply that alters nothing would still be reported to the
// session as an edit.
bool DihedralEditorLogic::ApplyCurve(int panel, int kind, int count) {
  CPannello* p = panels_.GetAt(panel);
  if (!p) return false;
  if (kind == GetCurveKind(p->CurvaDiedro) && count == GetInternalPointCount(p->CurvaDiedro)) return false;
  if (!ChangeCurveKind(p->CurvaDiedro, kind, count)) return false;
  session_.PanelsChanged();
  return true;
}

void DihedralEditorLogic::Straighten(int first, int last) {
  const CPannello& a = *panels_.GetAt(first);
  const CPannello& b = *panels_.GetAt(last);
  // Taken before the loop, which recalculates the heights it is read from. A rise of 100 over a
  // span of 1000 gives atan2(100, 1000), about 0.0997 radians.
  const double angle = std::atan2(b.elevationEndMM - a.elevationStartMM, b.xEndMM - a.xStartMM);
  // In chain order: each panel's root height is the tip height its predecessor just got.
  for (int i = first; i <= last; ++i) {
    CPannello& p = *panels_.GetAt(i);
    p.DiedroAngolo = angle;
    p.DiedroTipo = wing::kDihedralFromAngle;
    p.CalcolaDiedro(i);
    ChangeCurveKind(p.CurvaDiedro, kPolylineCurve, 0);
  }
}

bool DihedralEditorLogic::MakeDihedralStraight(std::vector<int> selected) {
  // Straighten dereferences its panels unchecked and the run search compares neighbours, so the
  // indices must exist, ascend and be unique.
  selected = PanelSelection(std::move(selected), panels_);
  if (selected.empty()) return false;
  size_t start = 0;
  // Goes one step past the end to close the last run: {1, 2, 5} straightens 1 to 2 at i = 2 and 5
  // to 5 at i = 3.
  for (size_t i = 1; i <= selected.size(); ++i) {
    if (i < selected.size() && selected[i] == selected[i - 1] + 1) continue;
    Straighten(selected[start], selected[i - 1]);
    start = i;
  }
  session_.PanelsChanged();
  return true;
}

}  // namespace wingui

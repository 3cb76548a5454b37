// Cutting the elliptic wizards' splines into the panels: each panel gets the piece between its
// start and end positions, on a deep copy of the chain that replaces the project's panels only
// when the whole wing still has valid outlines.
#include "wingui/elliptic/EllipticApply.h"

#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"

namespace wingui {

namespace {

// Chaining as every planform edit does: the project's span follows the panels (the wizards change
// edges and dihedral only, so it stays what it was).
constexpr int kSpanFromPanels = 0;

// One edge of every panel from `selected` on: the end position read from the result and the
// edge curve cut from it.
bool CutEdge(CArrayPannelli& panels, int selected, CCadElement& result, bool leading) {
  if (result.GetType() != kTypeSpline) return false;
  for (int i = selected; i < panels.GetSize(); ++i) {
    CPannello& p = *panels.GetAt(i);
    CPunto2D end;
    if (!ValoreCurvaInX(p.xEndMM, result, end)) return false;
    (leading ? p.yLEFineMM : p.yTEFineMM) = end.y;
    if (!AdattaCurvaAEstremi(result, leading ? p.CurvaLE : p.CurvaTE, p.xStartMM, p.xEndMM)) return false;
  }
  return true;
}

bool CutDihedral(CArrayPannelli& panels, int selected, CCadElement& result) {
  if (result.GetType() != kTypeSpline) return false;
  for (int i = selected; i < panels.GetSize(); ++i) {
    CPannello& p = *panels.GetAt(i);
    if (!AdattaCurvaAEstremi(result, p.CurvaDiedro, p.xStartMM, p.xEndMM)) return false;
    VessaPoint p0{}, p1{};
    if (!p.CurvaDiedro.GetEndPoint(0, p0) || !p.CurvaDiedro.GetEndPoint(1, p1)) return false;
    // The elevation is measured from the root end to the tip end, whatever way the piece runs.
    const double rise = p0.x > p1.x ? p0.y - p1.y : p1.y - p0.y;
    p.DiedroTipo = wing::kDihedralFromElevation;
    p.DiedroElevazioneMM = rise;
    p.CalcolaDiedro(i);
  }
  return true;
}

// The copy's outlines rebuilt and checked; the project's panels take it when every panel is valid.
bool Confirm(CArrayPannelli& panels, CArrayPannelli& copy) {
  copy.ConcatenaPannelli(kSpanFromPanels);
  copy.AggiornaCurvePannelli();
  if (!VerifyPanelOutlines(copy)) return false;
  panels.Copia(copy);
  panels.ConcatenaPannelli(kSpanFromPanels);
  panels.AggiornaCurvePannelli();
  return true;
}

}  // namespace

bool VerifyPanelOutlines(const CArrayPannelli& panels) {
  int bad = -1;
  if (panels.VerificaTipoCurve(bad)) return true;
  platform::ShowMessage(platform::FormatString(platform::kStrPanelEdgesCross, {panels.GetNomePannello(bad)}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

bool ApplyEllipticPlanform(CArrayPannelli& panels, int selected, int edges, EllipticPlanformCurves& curves) {
  CArrayPannelli copy;
  copy.Copia(panels);
  copy.ConcatenaPannelli(kSpanFromPanels);
  if (edges != kTrailingEdgeOnly && !CutEdge(copy, selected, curves.le, true)) return false;
  if (edges != kLeadingEdgeOnly && !CutEdge(copy, selected, curves.te, false)) return false;
  return Confirm(panels, copy);
}

bool ApplyEllipticDihedral(CArrayPannelli& panels, int selected, CCadElement& curve) {
  CArrayPannelli copy;
  copy.Copia(panels);
  copy.ConcatenaPannelli(kSpanFromPanels);
  if (!CutDihedral(copy, selected, curve)) return false;
  return Confirm(panels, copy);
}

}  // namespace wingui

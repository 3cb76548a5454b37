// The wing plan page's reference lines: for the quantity whose edit has the focus, a dotted guide
// and the marked line that measures it, at the selected panel's tip, drawn on "TEMP_REF_LINES".
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "editing/ContainerLayerOps.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/wingplan/WingPlanLogic.h"

namespace wingui {

namespace {
CPunto2D P(double x, double y) { return CPunto2D{x, y, 1}; }

void AddGuide(ReferenceLines& l, CPunto2D from, CPunto2D to) {
  l.withHelp = true;
  l.help = {from, to};
}

void Measure(ReferenceLines& l, CPunto2D from, CPunto2D to) {
  l.withMeasure = true;
  l.measured = {from, to};
}

// The segment shifted like the wing plan, by the picture's first calibration point.
ReferenceSegment Moved(const CProgetto& project, const ReferenceSegment& s) {
  const double dx = project.Punto1ImmagineMM.x, dy = project.Punto1ImmagineMM.y;
  return {P(s.da.x + dx, s.da.y + dy), P(s.a.x + dx, s.a.y + dy)};
}
}  // namespace

ReferenceLines ComputeReferenceLines(const CProgetto& project, int index, int quantity) {
  ReferenceLines l;
  const CPannello* p = project.Pannelli.GetAt(index);
  if (!p) return l;
  const double xr = p->xStartMM, xt = p->xEndMM;
  const double ler = p->yLEStartMM, ter = p->yTEStartMM, let = p->yLEFineMM, tet = p->yTEFineMM;
  switch (quantity) {
    case kLengthDimension: {
      // The length is measured at mid root chord; when that height misses the tip, a guide
      // leads from the measured line's end to the nearer tip edge.
      const double m = (ler + ter) / 2.0;
      if (m < tet)
        AddGuide(l, P(xt, m), P(xt, tet));
      else if (m > let)
        AddGuide(l, P(xt, m), P(xt, let));
      Measure(l, P(xr, m), P(xt, m));
      break;
    }
    case kLeadingEdgeSweepDimension:
      AddGuide(l, P(xr, ler), P(xt, ler));
      Measure(l, P(xt, ler), P(xt, let));
      break;
    case kLeadingEdgePositionDimension:
      AddGuide(l, P(0.0, 0.0), P(xt, 0.0));
      Measure(l, P(xt, 0.0), P(xt, let));
      break;
    case kTrailingEdgeSweptForthDimension:
      AddGuide(l, P(xr, ter), P(xt, ter));
      Measure(l, P(xt, ter), P(xt, tet));
      break;
    case kTrailingEdgePositionDimension:
      AddGuide(l, P(0.0, 0.0), P(xt, 0.0));
      Measure(l, P(xt, 0.0), P(xt, tet));
      break;
    case kEndChordDimension:
      Measure(l, P(xt, tet), P(xt, let));
      break;
    case kRootChordDimension:
      Measure(l, P(0.0, 0.0), P(0.0, project.CordaRootMM));
      break;
    default:
      break;
  }
  return l;
}

void PlanformLogic::ImpostaQuotaAttiva(int quantity) {
  quota_ = quantity;
  DisegnaRiferimenti();
}

void PlanformLogic::DisegnaRiferimenti() {
  if (!project_.Disegno || !project_.Disegno->GetContainer()) return;
  CVessaCurves& c = *project_.Disegno->GetContainer();
  RemoveLayerElements(c, wing::kReferenceLinesLayer);
  const ReferenceLines l = ComputeReferenceLines(project_, selected_, quota_);
  // Each line is shifted here, once: the drawing routines' own shift moves the whole layer, which
  // would leave the guide unshifted whenever the measured line is too short to be drawn.
  if (l.withHelp) {
    const ReferenceSegment g = Moved(project_, l.help);
    project_.AggiungiLineaGuida(&c, g.da, g.a, 0);
  }
  if (l.withMeasure) {
    const ReferenceSegment m = Moved(project_, l.measured);
    project_.DisegnaLineeRiferimento(&c, m.da, m.a, 0);
  }
}

}  // namespace wingui

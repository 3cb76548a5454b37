// The elliptic wizards' reference lines: which guide and measured line each focused edit gets,
// and drawing them on "TEMP_REF_LINES" of the owner window's background drawing.
#include "wingui/elliptic/EllipticReferences.h"

#include "drawing/container/VessaCurves.h"
#include "editing/ContainerLayerOps.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wing/project/Progetto.h"

namespace wingui {

namespace {
CPunto2D P(double x, double y) { return CPunto2D{x, y, 1}; }

// The drawing routines' own shift moves the whole layer when the measured line is long enough to
// be drawn, and leaves the guide unshifted otherwise: each segment is shifted here instead.
ReferenceSegment Moved(const CProgetto& project, const ReferenceSegment& s) {
  const double dx = project.Punto1ImmagineMM.x, dy = project.Punto1ImmagineMM.y;
  return {P(s.da.x + dx, s.da.y + dy), P(s.a.x + dx, s.a.y + dy)};
}
}  // namespace

ReferenceLines PlanformReferenceLines(const CArrayPannelli& panels, int selected, int focus, double extraMM,
                                      double sweptBackMM) {
  ReferenceLines l;
  const CPannello* b = panels.GetAt(selected);
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (!b || !last) return l;
  // The tip point the ellipses meet in: the swept-back value below the selected root mid-chord.
  const double ym = (b->yTEStartMM + b->yLEStartMM) / 2.0;
  const double yt = ym - sweptBackMM;
  const double xEnd = last->xEndMM, xt = last->xEndMM + extraMM;
  if (focus == kExtraFocus) {
    l.withHelp = l.withMeasure = true;
    l.help = {P(xEnd, (last->yLEFineMM + last->yTEFineMM) / 2.0), P(xEnd, yt)};
    l.measured = {P(xEnd, yt), P(xt, yt)};
  } else if (focus == kSweepFocus) {
    l.withHelp = l.withMeasure = true;
    l.help = {P(b->xStartMM, ym), P(xt, ym)};
    l.measured = {P(xt, ym), P(xt, yt)};
  }
  return l;
}

ReferenceLines DihedralReferenceLines(const CArrayPannelli& panels, int selected, int focus, double tipHeightMM) {
  ReferenceLines l;
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (focus != kSweepFocus || !panels.GetAt(selected) || !last) return l;
  l.withMeasure = true;
  l.measured = {P(last->xEndMM, 0.0), P(last->xEndMM, tipHeightMM)};
  return l;
}

void DrawEllipticReferences(CProgetto& project, CVessaCurves& container, const ReferenceLines& lines) {
  RemoveLayerElements(container, wing::kReferenceLinesLayer);
  if (lines.withHelp) {
    const ReferenceSegment g = Moved(project, lines.help);
    project.AggiungiLineaGuida(&container, g.da, g.a, 0);
  }
  if (lines.withMeasure) {
    const ReferenceSegment m = Moved(project, lines.measured);
    project.DisegnaLineeRiferimento(&container, m.da, m.a, 0);
  }
}

}  // namespace wingui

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
SegmentoRiferimento Spostato(const CProgetto& project, const SegmentoRiferimento& s) {
  const double dx = project.Punto1ImmagineMM.x, dy = project.Punto1ImmagineMM.y;
  return {P(s.da.x + dx, s.da.y + dy), P(s.a.x + dx, s.a.y + dy)};
}
}  // namespace

LineeRiferimento LineeRiferimentoPianta(const CArrayPannelli& panels, int selected, int focus, double extraMM,
                                        double sweptBackMM) {
  LineeRiferimento l;
  const CPannello* b = panels.GetAt(selected);
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (!b || !last) return l;
  // The tip point the ellipses meet in: the swept-back value below the selected root mid-chord.
  const double ym = (b->yTEStartMM + b->yLEStartMM) / 2.0;
  const double yt = ym - sweptBackMM;
  const double xEnd = last->xEndMM, xt = last->xEndMM + extraMM;
  if (focus == kFuocoExtra) {
    l.conGuida = l.conMisura = true;
    l.guida = {P(xEnd, (last->yLEFineMM + last->yTEFineMM) / 2.0), P(xEnd, yt)};
    l.misurata = {P(xEnd, yt), P(xt, yt)};
  } else if (focus == kFuocoArretramento) {
    l.conGuida = l.conMisura = true;
    l.guida = {P(b->xStartMM, ym), P(xt, ym)};
    l.misurata = {P(xt, ym), P(xt, yt)};
  }
  return l;
}

LineeRiferimento LineeRiferimentoDiedro(const CArrayPannelli& panels, int selected, int focus, double tipHeightMM) {
  LineeRiferimento l;
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (focus != kFuocoArretramento || !panels.GetAt(selected) || !last) return l;
  l.conMisura = true;
  l.misurata = {P(last->xEndMM, 0.0), P(last->xEndMM, tipHeightMM)};
  return l;
}

void DisegnaRiferimentiEllittici(CProgetto& project, CVessaCurves& container, const LineeRiferimento& lines) {
  RemoveLayerElements(container, wing::kReferenceLinesLayer);
  if (lines.conGuida) {
    const SegmentoRiferimento g = Spostato(project, lines.guida);
    project.AggiungiLineaGuida(&container, g.da, g.a, 0);
  }
  if (lines.conMisura) {
    const SegmentoRiferimento m = Spostato(project, lines.misurata);
    project.DisegnaLineeRiferimento(&container, m.da, m.a, 0);
  }
}

}  // namespace wingui

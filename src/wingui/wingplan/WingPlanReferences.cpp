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

void Guida(LineeRiferimento& l, CPunto2D from, CPunto2D to) {
  l.conGuida = true;
  l.guida = {from, to};
}

void Misura(LineeRiferimento& l, CPunto2D from, CPunto2D to) {
  l.conMisura = true;
  l.misurata = {from, to};
}

// The segment shifted like the wing plan, by the picture's first calibration point.
SegmentoRiferimento Spostato(const CProgetto& project, const SegmentoRiferimento& s) {
  const double dx = project.Punto1ImmagineMM.x, dy = project.Punto1ImmagineMM.y;
  return {P(s.da.x + dx, s.da.y + dy), P(s.a.x + dx, s.a.y + dy)};
}
}  // namespace

LineeRiferimento CalcolaLineeRiferimento(const CProgetto& project, int index, int quantity) {
  LineeRiferimento l;
  const CPannello* p = project.Pannelli.GetAt(index);
  if (!p) return l;
  const double xr = p->xStartMM, xt = p->xEndMM;
  const double ler = p->yLEStartMM, ter = p->yTEStartMM, let = p->yLEFineMM, tet = p->yTEFineMM;
  switch (quantity) {
    case kQuotaLunghezza: {
      // The length is measured at mid root chord; when that height misses the tip, a guide
      // leads from the measured line's end to the nearer tip edge.
      const double m = (ler + ter) / 2.0;
      if (m < tet) Guida(l, P(xt, m), P(xt, tet));
      else if (m > let) Guida(l, P(xt, m), P(xt, let));
      Misura(l, P(xr, m), P(xt, m));
      break;
    }
    case kQuotaLEArretramento:
      Guida(l, P(xr, ler), P(xt, ler));
      Misura(l, P(xt, ler), P(xt, let));
      break;
    case kQuotaLEPosizione:
      Guida(l, P(0.0, 0.0), P(xt, 0.0));
      Misura(l, P(xt, 0.0), P(xt, let));
      break;
    case kQuotaTEAvanzamento:
      Guida(l, P(xr, ter), P(xt, ter));
      Misura(l, P(xt, ter), P(xt, tet));
      break;
    case kQuotaTEPosizione:
      Guida(l, P(0.0, 0.0), P(xt, 0.0));
      Misura(l, P(xt, 0.0), P(xt, tet));
      break;
    case kQuotaCordaFine:
      Misura(l, P(xt, tet), P(xt, let));
      break;
    case kQuotaCordaRoot:
      Misura(l, P(0.0, 0.0), P(0.0, project.CordaRootMM));
      break;
    default:
      break;
  }
  return l;
}

void LogicaPianta::ImpostaQuotaAttiva(int quantity) {
  quota_ = quantity;
  DisegnaRiferimenti();
}

void LogicaPianta::DisegnaRiferimenti() {
  if (!project_.Disegno || !project_.Disegno->GetContainer()) return;
  CVessaCurves& c = *project_.Disegno->GetContainer();
  RemoveLayerElements(c, wing::kReferenceLinesLayer);
  const LineeRiferimento l = CalcolaLineeRiferimento(project_, selezionato_, quota_);
  // Each line is shifted here, once: the drawing routines' own shift moves the whole layer, which
  // would leave the guide unshifted whenever the measured line is too short to be drawn.
  if (l.conGuida) {
    const SegmentoRiferimento g = Spostato(project_, l.guida);
    project_.AggiungiLineaGuida(&c, g.da, g.a, 0);
  }
  if (l.conMisura) {
    const SegmentoRiferimento m = Spostato(project_, l.misurata);
    project_.DisegnaLineeRiferimento(&c, m.da, m.a, 0);
  }
}

}  // namespace wingui

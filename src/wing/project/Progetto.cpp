// The project's planform operations: default panels from span, count, root chord and tip, the
// root-chord change, and the two steps the panel page runs before the ribs are computed.
#include "wing/project/Progetto.h"

#include <cmath>

namespace {
// Automatic-rib spacing of a real default panel: this many steps over its length.
constexpr double kDefaultTriangleSteps = 100.0;
constexpr double kDefaultTipTriangleMM = 2.0;
}  // namespace

int CProgetto::CreaPannelliDefault() {
  if (Pannelli.GetSize() > 0) return 1;
  const int n = NumPannelli;
  const double tip = HaWingTip ? LunghezzaWingTipMM : 0.0;
  const double c = CordaRootMM;
  if (n > 0) {
    const double length = (LunghezzaMM - tip) / n;
    // Trailing edge rising with the square of the station: the last real panel ends at C / 3 with
    // its leading edge at 5C / 6 (chord C / 2).
    for (int i = 0; i < n; ++i) {
      CPannello* p = Pannelli.NuovoPannello();
      p->LunghezzaMM = length;
      p->IS_WINGTIP = 0;
      p->yTEFineMM = c * (i + 1) * (i + 1) / (3.0 * n * n);
      p->yLEFineMM = c - p->yTEFineMM / 2.0;
      p->MaxTriangleLenghtMM = length / kDefaultTriangleSteps;
    }
  }
  if (HaWingTip) {
    CPannello* p = Pannelli.NuovoPannello();
    p->LunghezzaMM = tip;
    p->IS_WINGTIP = 1;
    p->yTEFineMM = p->yLEFineMM = 0.0;
    p->MaxTriangleLenghtMM = kDefaultTipTriangleMM;
  }
  Pannelli.ConcatenaPannelli(0);
  Pannelli.CreaCurveDefault();
  return 1;
}

int CProgetto::ImpostaCordaRoot(double chordMM) {
  if (Pannelli.GetSize() == 0) return 0;
  if (std::fabs(chordMM - CordaRootMM) < wing::kMinChangeMM) return 1;
  const double d = chordMM - CordaRootMM;
  CordaRootMM = chordMM;
  Pannelli[0]->SpostaLEInizio(d);
  Pannelli.ConcatenaPannelli(0);
  Pannelli.AggiornaCurvePannelli();
  return 1;
}

void CProgetto::CompletaProfiliTip() {
  const int n = Pannelli.GetSize();
  if (n < 2 || !Pannelli[n - 1]->IS_WINGTIP) return;
  CPannello& tip = *Pannelli[n - 1];
  if (tip.ProfiloFine.name_.empty()) tip.ProfiloFine = Pannelli[n - 2]->ProfiloFine;
  if (tip.ProfiloInizio.name_.empty()) tip.ProfiloInizio = Pannelli[n - 2]->ProfiloFine;
}

void CProgetto::ReimpostaCentine() {
  for (int i = Pannelli.GetSize() - 1; i >= 0; --i) {
    CPannello& p = *Pannelli[i];
    p.Centine.RemoveAll();
    CCentina* start = p.Centine.NuovaCentina();
    start->ImpostaPosizione(0.0);
    CCentina* end = p.Centine.NuovaCentina();
    end->ImpostaPosizione(p.LunghezzaMM);
  }
}

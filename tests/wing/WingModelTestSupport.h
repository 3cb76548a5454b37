// Fixtures of the wing-model tests: four-digit NACA airfoils in percent of chord, and projects
// whose panels are chained, given airfoils and ribs, ready for the rib computation.
#pragma once
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ElementContainment.h"
#include "wing/project/Progetto.h"

namespace wingtest {

// NACA "mpxx" in percent of chord, n cosine-spaced stations per surface, leading edge first.
inline CProfilo Naca(double camber, double camberPos, double thickness, int n = 61) {
  CProfilo p;
  p.name_ = "NACA test";
  for (int i = 0; i < n; ++i) {
    const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / (n - 1)));
    const double yt =
        5.0 * thickness *
        (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    double yc = 0.0, slope = 0.0;
    if (camber > 0.0) {
      if (x < camberPos) {
        yc = camber / (camberPos * camberPos) * (2 * camberPos * x - x * x);
        slope = 2 * camber / (camberPos * camberPos) * (camberPos - x);
      } else {
        const double q = (1 - camberPos) * (1 - camberPos);
        yc = camber / q * ((1 - 2 * camberPos) + 2 * camberPos * x - x * x);
        slope = 2 * camber / q * (camberPos - x);
      }
    }
    const double th = std::atan(slope);
    p.upper_.AddXY(100.0 * (x - yt * std::sin(th)), 100.0 * (yc + yt * std::cos(th)), 1);
    p.lower_.AddXY(100.0 * (x + yt * std::sin(th)), 100.0 * (yc - yt * std::cos(th)), 1);
  }
  p.maxThickness_ = thickness * 100.0;
  p.maxThicknessAt_ = 30.0;
  return p;
}

inline CProfilo Naca0012() { return Naca(0.0, 0.0, 0.12); }

// A project of straight panels given by (length, trailing- and leading-edge y at the end), no
// wing tip unless asked, the root chord and airfoils at both ends of the wing.
struct PanelRow {
  double length, yTE, yLE;
};

inline void BuildPanels(CProgetto& project, const std::vector<PanelRow>& rows, double rootChord) {
  project.CordaRootMM = rootChord;
  project.PuntiProfiloTriplicati = 0;
  project.NumPuntiProfilo = 60;
  project.DistanzaFraSemialiMM = 1.0;
  for (const PanelRow& s : rows) {
    CPannello* p = project.Pannelli.NuovoPannello();
    p->LunghezzaMM = s.length;
    p->yTEFineMM = s.yTE;
    p->yLEFineMM = s.yLE;
    p->MaxTriangleLenghtMM = s.length / 4.0;
  }
  project.Pannelli.ConcatenaPannelli(0);
  project.Pannelli.CreaCurveDefault();
  project.Pannelli[0]->ProfiloInizio = Naca0012();
  project.Pannelli[project.Pannelli.GetSize() - 1]->ProfiloFine = Naca0012();
}

// Ribs every `spacing` mm of each panel (its ends included), placed on the curves.
inline void PlaceRibs(CProgetto& project, int ribsPerPanel) {
  project.ReimpostaCentine();
  for (int i = 0; i < project.Pannelli.GetSize(); ++i) {
    CPannello& p = *project.Pannelli[i];
    p.Centine.RemoveAll();
    for (int k = 0; k < ribsPerPanel; ++k)
      p.Centine.NuovaCentina()->ImpostaPosizione(p.LunghezzaMM * k / (ribsPerPanel - 1));
  }
  project.Pannelli.NumeraCentine();
}

// Two panels, swept and tapered, dihedral 0.05 then 0.12, washout 0 -> 0.03 -> 0.07, four ribs a
// panel, the half wings gapMM apart; true when every rib was computed.
inline bool BuildTwoPanelWing(CProgetto& project, double gapMM) {
  BuildPanels(project, {{300, 30, 220}, {250, 70, 180}}, 200);
  project.DistanzaFraSemialiMM = gapMM;
  CArrayPannelli& chain = project.Pannelli;
  chain[0]->DiedroAngolo = 0.05;
  chain[1]->DiedroAngolo = 0.12;
  chain[0]->WashoutAngoloFine = 0.03;
  chain[1]->WashoutTipoInizio = wing::kWashoutInherited;
  chain[1]->WashoutAngoloFine = 0.07;
  chain.ConcatenaPannelli(0);
  chain.CreaCurveDefault();
  PlaceRibs(project, 4);
  return chain.CalcolaCentine() == 1;
}

// The region's boundary is one closed loop that does not cross itself.
inline bool BoundaryIsSimpleLoop(const CCadElement& region) {
  if (region.GetType() != kTypeRegion || region.GetHoleCount() != 0) return false;
  CCadElement boundary(0);
  return SetPolylineCurve(boundary, region.GetCurve()) && IsSimpleClosed(boundary);
}

}  // namespace wingtest

// The wing the wing benchmarks measure: 10 tapered, swept panels of 100 mm with dihedral and
// washout, a 12 % symmetric airfoil at both ends of the wing.
#pragma once
#include <cmath>
#include <numbers>

#include "wing/project/Progetto.h"

namespace benchwing {

inline constexpr int kPanels = 10;
inline constexpr double kPanelLengthMM = 100.0;
inline constexpr int kPointsPerSurface = 61;

inline CProfilo Naca0012() {
  CProfilo a;
  a.name_ = "bench";
  for (int i = 0; i < kPointsPerSurface; ++i) {
    const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / (kPointsPerSurface - 1)));
    const double h =
        0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
    a.upper_.AddXY(100.0 * x, 100.0 * h, 1);
    a.lower_.AddXY(100.0 * x, -100.0 * h, 1);
  }
  a.maxThicknessAt_ = 30.0;
  return a;
}

// The panels, chained and with their curves and end airfoils; automatic ribs at most
// ribSpacingMM apart. No ribs of its own.
inline void BuildWing(CProgetto& project, double ribSpacingMM) {
  project.CordaRootMM = 250.0;
  project.HaWingTip = 0;
  for (int i = 0; i < kPanels; ++i) {
    CPannello* p = project.Pannelli.NuovoPannello();
    p->LunghezzaMM = kPanelLengthMM;
    p->yTEFineMM = 5.0 * (i + 1);
    p->yLEFineMM = 250.0 - 5.0 * (i + 1);
    p->DiedroAngolo = 0.02 * (i % 3);
    p->WashoutTipoInizio = i == 0 ? wing::kWashoutGiven : wing::kWashoutInherited;
    p->WashoutAngoloFine = 0.005 * (i + 1);
    p->MaxTriangleLenghtMM = ribSpacingMM;
  }
  project.Pannelli.ConcatenaPannelli(0);
  project.Pannelli.CreaCurveDefault();
  project.Pannelli[0]->ProfiloInizio = Naca0012();
  project.Pannelli[kPanels - 1]->ProfiloFine = Naca0012();
}

}  // namespace benchwing

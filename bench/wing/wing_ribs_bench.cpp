// The rib computation of a 10-panel wing with 200 ribs (20 a panel), its sections interpolated,
// outlined and made regions, the dense rib lists for the surfaces included; then every dense
// section placed in 3-D. Items are ribs; the project's default point count (100, tripled).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "wing/Progetto.h"

namespace {

constexpr int kPanels = 10;
constexpr int kRibsPerPanel = 20;
constexpr int kPointsPerSurface = 61;
constexpr double kPanelLengthMM = 100.0;

CProfilo Naca0012() {
  CProfilo a;
  a.m_Nome = "bench";
  for (int i = 0; i < kPointsPerSurface; ++i) {
    const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / (kPointsPerSurface - 1)));
    const double h =
        0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
    a.m_Sup.AddXY(100.0 * x, 100.0 * h, 1);
    a.m_Inf.AddXY(100.0 * x, -100.0 * h, 1);
  }
  a.m_MaxSpessoreSuCorda = 30.0;
  return a;
}

// A tapered, swept wing with dihedral and washout; ribs evenly spaced, the ends included.
void BuildWing(CProgetto& project) {
  project.CordaRootMM = 250.0;
  project.HaWingTip = 0;
  for (int i = 0; i < kPanels; ++i) {
    CPannello* p = project.Pannelli.NuovoPannello();
    p->LunghezzaMM = kPanelLengthMM;
    p->yTEFineMM = 5.0 * (i + 1);
    p->yLEFineMM = 250.0 - 5.0 * (i + 1);
    p->DiedroAngolo = 0.02 * (i % 3);
    p->WashoutTipoInizio = i == 0 ? kWashoutDato : kWashoutEreditato;
    p->WashoutAngoloFine = 0.005 * (i + 1);
    p->MaxTriangleLenghtMM = 2.0;
  }
  project.Pannelli.ConcatenaPannelli(0);
  project.Pannelli.CreaCurveDefault();
  project.Pannelli[0]->ProfiloInizio = Naca0012();
  project.Pannelli[kPanels - 1]->ProfiloFine = Naca0012();
  for (int i = 0; i < kPanels; ++i) {
    CPannello& p = *project.Pannelli[i];
    for (int k = 0; k < kRibsPerPanel; ++k)
      p.Centine.NuovaCentina()->ImpostaPosizione(kPanelLengthMM * k / (kRibsPerPanel - 1));
  }
  project.Pannelli.NumeraCentine();
}

void BM_RibsAndSectionsOf200RibWing(benchmark::State& state) {
  CProgetto project;
  BuildWing(project);
  for (auto _ : state) {
    if (!project.Pannelli.CalcolaCentine()) state.SkipWithError("rib computation failed");
    for (int i = 0; i < kPanels; ++i) project.Pannelli[i]->CalcolaSezioni();
  }
  state.SetItemsProcessed(state.iterations() * kPanels * kRibsPerPanel);
}
BENCHMARK(BM_RibsAndSectionsOf200RibWing)->Unit(benchmark::kMillisecond);

}  // namespace

// The rib computation of a 10-panel wing with 200 ribs (20 a panel), its sections interpolated,
// outlined and made regions, the dense rib lists for the surfaces included; then every dense
// section placed in 3-D. Items are ribs; the project's default point count (100, tripled).
#include <benchmark/benchmark.h>

#include "BenchWing.h"

namespace {

using benchwing::kPanelLengthMM;
using benchwing::kPanels;
constexpr int kRibsPerPanel = 20;
constexpr double kAutomaticRibSpacingMM = 2.0;

// The bench wing with its ribs evenly spaced, the ends included.
void BuildWing(CProgetto& project) {
  benchwing::BuildWing(project, kAutomaticRibSpacingMM);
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

// Building the 3-D preview's scene from a 1,000,000-triangle STL part (a closed torus of the size
// of a large wing): the mesh fill with its sharp edges, the box, the smoothed vertex data and the
// edge lines, in triangles per second; beside it the vertex data without smoothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "preview3d/Scena3D.h"
#include "wing/StlFile.h"

namespace {

constexpr int kRings = 1000;
constexpr int kSides = 500;  // rings x sides quads, two triangles each: 1,000,000 triangles
constexpr double kMajorRadiusMm = 600;
constexpr double kMinorRadiusMm = 40;
constexpr std::int64_t kTriangles = 2LL * kRings * kSides;

std::shared_ptr<CStlParte> TorusPart() {
  static const std::shared_ptr<CStlParte> part = [] {
    auto p = std::make_shared<CStlParte>();
    auto at = [](int i, int j) {
      const double u = 2 * std::numbers::pi * i / kRings, v = 2 * std::numbers::pi * j / kSides;
      const double r = kMajorRadiusMm + kMinorRadiusMm * std::cos(v);
      return CPunto3D(r * std::cos(u), r * std::sin(u), kMinorRadiusMm * std::sin(v));
    };
    for (int i = 0; i < kRings; ++i)
      for (int j = 0; j < kSides; ++j) {
        const CPunto3D a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
        for (const auto& [q, s] : {std::pair{b, c}, std::pair{c, d}}) {
          CTriangolo3D* t = p->m_Triangoli.AggiungiNuovo();
          t->v[0] = a;
          t->v[1] = q;
          t->v[2] = s;
        }
      }
    return p;
  }();
  return part;
}

void BuildScene(benchmark::State& state, int smoothing) {
  const std::shared_ptr<CStlParte> part = TorusPart();
  for (auto _ : state) {
    CScena3D scene;
    CMesh3D* mesh = scene.m_Gruppi.TrovaOAggiungi("Solids")->m_Mesh.Aggiungi();
    mesh->m_Smussatura = smoothing;
    mesh->ImpostaTriangoli(part, true);
    scene.CalcolaBoundingBox();
    scene.InizializzaMateriali();
    scene.CostruisciAssi();
    mesh->CostruisciVertici(kAlfaOpaco);
    mesh->CostruisciLineeSpigoli();
    if (mesh->GetVertici().size() != static_cast<std::size_t>(3 * kTriangles)) state.SkipWithError("vertices lost");
    benchmark::DoNotOptimize(mesh->GetVertici().data());
  }
  state.counters["triangles/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kTriangles),
                                                     benchmark::Counter::kIsRate);
}

void BM_Scene1MTrianglesSmoothed(benchmark::State& state) { BuildScene(state, 1); }
void BM_Scene1MTrianglesFlat(benchmark::State& state) { BuildScene(state, 0); }

BENCHMARK(BM_Scene1MTrianglesSmoothed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scene1MTrianglesFlat)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

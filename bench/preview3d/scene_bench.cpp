// Building the 3-D preview's scene from a 1,000,000-triangle STL part (a closed torus of the size
// of a large wing): the mesh fill with its sharp edges, the box, the smoothed vertex data and the
// edge lines, in triangles per second; beside it the vertex data without smoothing, and the peer:
// admesh reading and checking the same part written as a binary STL file (its whole process).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "platform/files/Spawn.h"
#include "preview3d/scene/Scena3D.h"
#include "wing/stl/StlFile.h"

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
          CTriangolo3D* t = p->triangles_.AggiungiNuovo();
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
    CMesh3D* mesh = scene.groups_.TrovaOAggiungi("Solids")->mesh_.Aggiungi();
    mesh->smoothing_ = smoothing;
    mesh->ImpostaTriangoli(part, true);
    scene.CalcolaBoundingBox();
    scene.InizializzaMateriali();
    scene.BuildAxes();
    mesh->BuildVertices(preview3d::kOpaqueAlpha);
    mesh->BuildEdgeLines();
    if (mesh->GetVertexArray().size() != static_cast<std::size_t>(3 * kTriangles)) state.SkipWithError("vertices lost");
    benchmark::DoNotOptimize(mesh->GetVertexArray().data());
  }
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kTriangles), benchmark::Counter::kIsRate);
}

void BM_Scene1MTrianglesSmoothed(benchmark::State& state) { BuildScene(state, 1); }
void BM_Scene1MTrianglesFlat(benchmark::State& state) { BuildScene(state, 0); }

// The torus as a binary STL file in the temporary folder, written once.
std::filesystem::path TorusFile() {
  static const std::filesystem::path path = [] {
    const auto file = std::filesystem::temp_directory_path() / "halvanemold-bench-torus.stl";
    CStlFile stl;
    stl.parts_.AggiungiCopia(*TorusPart());
    return stl.SalvaStl(file) == 1 ? file : std::filesystem::path();
  }();
  return path;
}

// admesh's whole process on the file, its report sent to /dev/null.
void BM_AdmeshReadsAndChecksTheSameFile(benchmark::State& state) {
  const std::filesystem::path admesh = platform::FindExecutable("admesh");
  const std::filesystem::path file = TorusFile();
  if (admesh.empty() || file.empty()) {
    state.SkipWithError(admesh.empty() ? "admesh is not installed (scripts/setup installs it)" : "no STL file");
    return;
  }
  const int quiet = ::open("/dev/null", O_WRONLY);
  const int out = ::dup(STDOUT_FILENO);
  for (auto _ : state) {
    ::dup2(quiet, STDOUT_FILENO);
    const platform::SpawnResult run = platform::SpawnAndWait(admesh.string(), {file.string()});
    ::dup2(out, STDOUT_FILENO);
    if (!run.Succeeded()) state.SkipWithError("admesh failed");
  }
  ::close(quiet);
  ::close(out);
  state.counters["triangles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kTriangles), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Scene1MTrianglesSmoothed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scene1MTrianglesFlat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AdmeshReadsAndChecksTheSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Writing a 1,000,000-facet binary STL file (a closed torus of the size of a large wing), in MB/s
// of file written; beside it in the same run, the bytes alone built in memory and a memcpy of the
// same number of bytes, the floor any writer is measured against.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "wing/stl/StlFile.h"
#include "wing/stl/StlWrite.h"

namespace {

constexpr int kRings = 1000;
constexpr int kSides = 500;  // rings x sides quads, two facets each: 1,000,000 facets
constexpr double kMajorRadiusMm = 600;
constexpr double kMinorRadiusMm = 40;

const CStlFile& Surface() {
  static const CStlFile* surface = [] {
    auto* s = new CStlFile;
    CArrayOggetti3D& list = s->parts_.Aggiungi()->triangles_;
    auto at = [](int i, int j) {
      const double u = 2 * std::numbers::pi * i / kRings, v = 2 * std::numbers::pi * j / kSides;
      const double r = kMajorRadiusMm + kMinorRadiusMm * std::cos(v);
      return CPunto3D(r * std::cos(u), r * std::sin(u), kMinorRadiusMm * std::sin(v));
    };
    for (int i = 0; i < kRings; ++i)
      for (int j = 0; j < kSides; ++j) {
        const CPunto3D a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
        for (const auto& [p, q] : {std::pair{b, c}, std::pair{c, d}}) {
          CTriangolo3D* t = list.AggiungiNuovo();
          t->v[0] = a;
          t->v[1] = p;
          t->v[2] = q;
        }
      }
    return s;
  }();
  return *surface;
}

std::size_t FileBytes() { return stl::kHeaderBytes + stl::kCountBytes + stl::kFacetBytes * 2 * kRings * kSides; }

void BM_SaveStl1MFacets(benchmark::State& state) {
  const CStlFile& surface = Surface();
  const auto path = std::filesystem::temp_directory_path() / ("halvane_bench_" + std::to_string(getpid()) + ".stl");
  for (auto _ : state)
    if (surface.SalvaStl(path) != 1) state.SkipWithError("the STL file could not be written");
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileBytes()));
}
BENCHMARK(BM_SaveStl1MFacets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StlBytes1MFacets(benchmark::State& state) {
  const CStlFile& surface = Surface();
  std::string bytes;
  for (auto _ : state) {
    bytes.clear();
    if (!stl::AppendStl(surface.parts_, bytes).ok) state.SkipWithError("the surface could not be stored");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileBytes()));
}
BENCHMARK(BM_StlBytes1MFacets)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const std::string source(FileBytes(), 'x');
  std::string target(FileBytes(), '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileBytes()));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

// Times the airfoil archive: storing 2,000 airfoils (one transaction each, as the dialog does)
// and filtering them by a thickness and camber band.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/Profilo.h"

namespace {

// Fills an archive with generated airfoils and measures that filling and the queries on it. Both
// benchmarks start from FreshArchivePath, which deletes the file left by an earlier run and so has
// to come before Open. The first times the storing itself, while the second fills the archive
// ahead of its loop and times only the filtering.
constexpr int kAirfoils = 2000;
constexpr int kPointsPerSurface = 60;

CProfilo Section(int i) {
  CProfilo p;
  p.name_ = "Bench " + std::to_string(i);
  // The two cycles make the shapes repeat every 45 airfoils; i = 16 gives t = 7 and c = 3.5.
  const double t = 6.0 + (i % 15);  // 6..20 percent thick
  const double c = 0.5 * (i % 9);   // 0..4 percent camber
  for (int k = 0; k < kPointsPerSurface; ++k) {
    const double x = 100.0 * k / (kPointsPerSurface - 1);
    // 4s(1 - s) is 0 at both ends and peaks at 1 in mid-chord, so the surfaces meet at the ends
    // and lie about t apart in the middle.
    const double half = t * 0.5 * 4.0 * (x / 100.0) * (1.0 - x / 100.0);
    const double mean = c * 4.0 * (x / 100.0) * (1.0 - x / 100.0);
    p.upper_.AddXY(x, mean + half, 1);
    p.lower_.AddXY(x, mean - half, 1);
  }
  return p;
}

std::filesystem::path FreshArchivePath() {
  const auto dir = std::filesystem::temp_directory_path() / "halvane-bench-archive";
  std::filesystem::create_directories(dir);
  const auto path = dir / CAirfoilArchive::kFileName;
  std::filesystem::remove(path);
  return path;
}

void FillArchive(CAirfoilArchive& archive) {
  for (int i = 0; i < kAirfoils; ++i) {
    CProfilo p = Section(i);
    archive.Store(p, CAirfoilArchive::kUserLibrary, 0);
  }
}

void BM_ArchiveStore2000(benchmark::State& state) {
  for (auto _ : state) {
    // Only creating and opening the archive is left out; its destructor runs at the end of the
    // loop body, with the timer on.
    state.PauseTiming();
    CAirfoilArchive archive;
    archive.Open(FreshArchivePath());
    state.ResumeTiming();
    FillArchive(archive);
  }
  state.SetItemsProcessed(state.iterations() * kAirfoils);
}
BENCHMARK(BM_ArchiveStore2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ArchiveFilterThicknessCamber(benchmark::State& state) {
  CAirfoilArchive archive;
  archive.Open(FreshArchivePath());
  FillArchive(archive);
  wing::ArchiveFilter f;
  f.thickness = 12.0, f.thicknessHalfWidth = 2.0;
  f.camber = 2.0, f.camberHalfWidth = 1.0;
  std::size_t found = 0;
  for (auto _ : state) {
    found = archive.ListFiltered(f, false).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_ArchiveFilterThicknessCamber)->Unit(benchmark::kMicrosecond);

}  // namespace

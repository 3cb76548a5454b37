// Both mold halves of the benchmark wing (full wing, box molds), and the block-minus-plug difference
// of the same two solids by our mesh Boolean and, when openscad is installed, by openscad reading
// the same STL files, run in the same process; the "ratio" counter is openscad's time over ours.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchWing.h"
#include "platform/files/Spawn.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/project/Progetto.h"

namespace {

// Prepares one wing, its mold block and its plug, then times making the molds and subtracting the
// plug from the block. The MoldBench that Bench() returns is built on first use and shared by the
// three benchmarks, each of which checks its ready flag before touching the solids. The openscad
// benchmark writes the same block and plug to files and also calls OurDifferenceSeconds, so its
// ratio compares both programs on the same solids.
constexpr double kRibSpacingMM = 5.0;  // about 200 ribs over the ten panels
constexpr int kFullWing = 2;
constexpr double kBorderMM = 20.0, kHeightMM = 15.0;

struct MoldBench {
  CProgetto project;
  wing::MoldOptions options;
  CStlFile block, plug;
  bool ready = false;
  // Each step works on what the earlier ones left in the project, so the order matters. Any
  // failure returns early with ready still false, and the benchmarks then skip.
  MoldBench() {
    project.DistanzaFraSemialiMM = 0.0;
    benchwing::BuildWing(project, kRibSpacingMM);
    project.ReimpostaCentine();
    project.Pannelli.NumeraCentine();
    if (project.Pannelli.CalcolaCentine() != 1 || project.CreaSuperfici() != 1 ||
        project.PreparaSuperficiStampo() != 1 || project.CalcolaLineeDiTaglio(1, wing::kCutChord, wing::kCutChord) != 1)
      return;
    options.fullWing = 1;
    options.heightA = options.heightB = kHeightMM;
    options.left = options.right = options.bottom = options.top = kBorderMM;
    CStlFile a, b;
    if (!project.CreaStampiScatola(a, b, options) || !project.CreaStlAla(plug, kFullWing)) return;
    CMatrice3D plan;  // the plug into the molds' wing-plan coordinates
    project.MatricePianta(plan);
    plug.parts_.Trasforma(plan);
    // The two mold halves serve here only for their heights: the block runs from the bottom of the
    // first to the top of the second, over the outline in MoldBoxRegion.
    const CBox3D box = a.parts_.GetAt(0)->GetBox();
    const double zTop = b.parts_.GetAt(0)->GetBox().zmax;
    ready = CreaPrismaDaProfilo(block.parts_, project.MoldBoxRegion, box.zmin, zTop, 1.0) == 1;
  }
};

MoldBench& Bench() {
  // The first benchmark to call this pays for the set-up, ahead of its timed loop.
  static MoldBench bench;
  return bench;
}

void BM_BothMoldHalvesOfTheBenchWing(benchmark::State& state) {
  MoldBench& bench = Bench();
  if (!bench.ready) return state.SkipWithError("the bench wing's molds failed");
  for (auto _ : state) {
    CStlFile a, b;
    if (!bench.project.CreaStampiScatola(a, b, bench.options)) state.SkipWithError("a mold failed");
    benchmark::DoNotOptimize(a.parts_.GetSize());
  }
}
BENCHMARK(BM_BothMoldHalvesOfTheBenchWing)->Unit(benchmark::kMillisecond)->UseRealTime();

double OurDifferenceSeconds(MoldBench& bench) {
  const auto start = std::chrono::steady_clock::now();
  CArrayStlParti out;
  CTaglioMesh cut;
  cut.showErrors_ = false;
  cut.Differenza(*bench.block.parts_.GetAt(0), *bench.plug.parts_.GetAt(0), out, true);
  // The clock is read before out and cut are destroyed, so freeing the result is not in the
  // returned time.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BlockMinusPlugOurs(benchmark::State& state) {
  MoldBench& bench = Bench();
  if (!bench.ready) return state.SkipWithError("the bench wing's molds failed");
  for (auto _ : state) benchmark::DoNotOptimize(OurDifferenceSeconds(bench));
}
BENCHMARK(BM_BlockMinusPlugOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlockMinusPlugOpenscad(benchmark::State& state) {
  MoldBench& bench = Bench();
  if (!bench.ready) return state.SkipWithError("the bench wing's molds failed");
  if (platform::FindExecutable("openscad").empty()) return state.SkipWithError("openscad is not installed");
  // The process id keeps two benchmark processes running at once from overwriting each other's
  // files.
  const auto folder = std::filesystem::temp_directory_path() / ("halvane_mold_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto scad = folder / "difference.scad";
  if (!bench.block.SalvaStl(folder / "block.stl") || !bench.plug.SalvaStl(folder / "plug.stl"))
    return state.SkipWithError("the STL files could not be written");
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before openscad starts.
  std::ofstream(scad) << "difference() { import(\"" << (folder / "block.stl").string() << "\"); import(\""
                      << (folder / "plug.stl").string() << "\"); }\n";
  double theirs = 0.0, ours = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const platform::SpawnResult r =
        platform::SpawnAndWait("openscad", {"-o", (folder / "out.stl").string(), scad.string()});
    // This covers the whole child process, including its start, reading both files and writing the
    // result; our side works on solids already in memory.
    theirs += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.Succeeded()) {
      state.SkipWithError(("openscad failed: " + r.error).c_str());
      break;
    }
    // Our own run is paused out of this row's time and reaches only the ratio.
    state.PauseTiming();
    ours += OurDifferenceSeconds(bench);
    state.ResumeTiming();
  }
  // 12 s against 0.5 s gives 24. If openscad fails on the first pass, ours is still 0 and the
  // guard avoids the division.
  state.counters["ratio"] = ours > 0.0 ? theirs / ours : 0.0;
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing out of the benchmark.
  std::filesystem::remove_all(folder, ec);
}
// Real time is needed because the work happens in a child process, whose processor time the
// default measure of this process would not count.
BENCHMARK(BM_BlockMinusPlugOpenscad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

// Saving and loading a CAD drawing of 1,000,000 elements (lines and circles) as a ".kw1" file in
// the plain and the ZIP form, with the file size and the process's peak resident memory (VmHWM)
// as counters. Files go to a private folder under the system's temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "drawing/document/Disegno.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr int kElements = 1'000'000;

// A status line such as "VmHWM: 2048 kB" gives 2048: substr(6) drops the six-character key, and
// stod skips the blanks and stops at the unit. Without such a line the result is 0. The mark
// covers the whole process, so the shared drawing and earlier rows count in it.
double PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// The process id in the name keeps benchmarks running at the same time out of each other's files.
std::filesystem::path BenchFolder() {
  static const std::filesystem::path folder = [] {
    auto p = std::filesystem::temp_directory_path() / ("halvane-document-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

// Built on the first call and then shared. Both benchmarks call it ahead of their timed loop, so
// building the elements is not measured.
CDisegno& BigDrawing() {
  static const std::unique_ptr<CDisegno> drawing = [] {
    auto c = std::make_unique<CVessaCurves>();
    for (int i = 0; i < kElements; ++i) {
      // Integer division puts 1000 elements in a row: i = 2345 gives x = 345, y = 2 and, being
      // odd, a circle.
      const double x = i % 1000, y = i / 1000;
      CCadElement* e = c->NewElement();
      if (i % 2 == 0)
        e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 0.5, y + 0.5})), std::monostate{});
      else
        e->SetCircleCurve({x, y}, 0.25);
    }
    auto d = std::make_unique<CDisegno>();
    d->Initialize("", std::move(c));
    return d;
  }();
  return *drawing;
}

std::string FileFor(bool zipped) { return (BenchFolder() / (zipped ? "big-zip.kw1" : "big-plain.kw1")).string(); }

void BM_SaveDocument(benchmark::State& state) {
  const bool zipped = state.range(0) != 0;
  CDisegno& d = BigDrawing();
  for (auto _ : state) {
    if (!d.Save(FileFor(zipped), zipped)) state.SkipWithError("save failed");
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(FileFor(zipped))) / 1e6;
  state.counters["peak_kB"] = PeakMemoryKb();
}

void BM_LoadDocument(benchmark::State& state) {
  const bool zipped = state.range(0) != 0;
  // Saving its own input lets this row run without the save row, whichever form is asked for.
  if (!BigDrawing().Save(FileFor(zipped), zipped)) {
    state.SkipWithError("save failed");
    return;
  }
  for (auto _ : state) {
    // Constructed and destroyed within the iteration, so the time includes freeing the loaded
    // elements.
    CDisegno loaded;
    if (loaded.Load(FileFor(zipped), true, false) != 1) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.GetContainer()->GetSize());
  }
  state.counters["peak_kB"] = PeakMemoryKb();
}

}  // namespace

BENCHMARK(BM_SaveDocument)->Arg(0)->Arg(1)->ArgName("zipped")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadDocument)->Arg(0)->Arg(1)->ArgName("zipped")->Unit(benchmark::kMillisecond)->Iterations(3);

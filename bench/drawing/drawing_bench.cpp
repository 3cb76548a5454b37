// Throughput of the container stream: writing and reading a drawing of 1,000,000 mixed elements
// (lines, circles, polylines, points) in the document form, in MB/s, with the process's peak
// resident memory (VmHWM) as a counter.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "drawing/document/MioMemFile.h"
#include "drawing/container/VessaCurves.h"
#include "kernel/Construct.h"

namespace {

constexpr int kElements = 1'000'000;

// Peak resident set size of the process in kB, from /proc/self/status; 0 when unavailable.
double PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

void FillMixed(CVessaCurves& c) {
  for (int i = 0; i < kElements; ++i) {
    const double x = i % 1000, y = i / 1000;
    CCadElement* e = c.NewElement();
    switch (i % 4) {
      case 0:
        e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 0.5, y + 0.5})), std::monostate{});
        break;
      case 1:
        e->SetCircleCurve({x, y}, 0.25);
        break;
      case 2: {
        const VessaPoint pts[] = {{x, y}, {x + 0.3, y}, {x + 0.3, y + 0.3}, {x, y + 0.3}};
        e->SetGeometry(kTypePolyline, VessaCurvePtr(VessaCurveNewPathFromVertices(pts, 4)), std::monostate{});
        break;
      }
      default: {
        PointArgs p;
        p.position = {x, y};
        e->SetPoint(p);
        break;
      }
    }
  }
}

CVessaCurves& Mixed() {
  static CVessaCurves* c = [] {
    auto* made = new CVessaCurves();
    FillMixed(*made);
    return made;
  }();
  return *c;
}

void BM_WriteContainer(benchmark::State& state) {
  CVessaCurves& c = Mixed();
  std::size_t bytes = 0;
  for (auto _ : state) {
    CMioMemFile f(200u * kElements + 100000u);
    f.m_bDocumento = 1;
    c.WriteFile(f, false);
    bytes = f.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(bytes) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
  state.counters["stream_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_kB"] = PeakMemoryKb();
}
BENCHMARK(BM_WriteContainer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadContainer(benchmark::State& state) {
  CMioMemFile source(200u * kElements + 100000u);
  source.m_bDocumento = 1;
  Mixed().WriteFile(source, false);
  const std::size_t bytes = source.GetLength();
  for (auto _ : state) {
    source.SeekToBegin();
    CVessaCurves c;
    if (c.ReadFile(source, nullptr, true, false, false) != 1 || c.GetSize() != kElements)
      state.SkipWithError("read failed");
  }
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(bytes) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
  state.counters["peak_kB"] = PeakMemoryKb();
}
BENCHMARK(BM_ReadContainer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

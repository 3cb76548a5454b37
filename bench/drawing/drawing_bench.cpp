// Throughput of the container stream: writing and reading a drawing of 1,000,000 mixed elements
// (lines, circles, polylines, points) in the document form, in MB/s, with the process's peak
// resident memory (VmHWM) as a counter; the write + read row sets it beside memcpy of the same
// bytes and reports the peak memory it adds per element, once with the memory earlier rounds left
// for reuse (arena chunks, the stream's mapping) and once without it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/LargeBuffer.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/ElementArena.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr int kElements = 1'000'000;

// A line of /proc/self/status in kB ("VmHWM:" peak, "VmRSS:" current resident set); 0 when
// unavailable.
double StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
  return 0;
}

double PeakMemoryKb() { return StatusKb("VmHWM:"); }

// Lowers the process's peak resident set (VmHWM) to its current size, so a later reading is the
// peak of what ran in between. False when the kernel refuses (the peak then spans the process).
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// Bytes the allocator hands out now (small blocks and mapped ones).
double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

constexpr double kBytesPerKb = 1024.0;
constexpr int kMemcpyRuns = 5;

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
  state.counters["MB/s"] = benchmark::Counter(
      static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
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
  state.counters["MB/s"] = benchmark::Counter(
      static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
  state.counters["peak_kB"] = PeakMemoryKb();
}
BENCHMARK(BM_ReadContainer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The best of a few memcpy runs of bytes into a buffer that is already resident, in MB/s.
double MemcpyMBps(const std::uint8_t* bytes, std::size_t n) {
  std::vector<std::uint8_t> target(n, 1);
  double best = 0;
  for (int run = 0; run < kMemcpyRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(target.data(), bytes, n);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::max(best, static_cast<double>(n) / 1e6 / took.count());
  }
  return best;
}

// Write then read, timed together as a save and a load are, with the memory they add above the
// drawing being written: the stream, the read container and anything held on the way. The peak
// is the resident high-water mark above the resident size before the write (freed memory given
// back first, so earlier rows cannot hide it; arena chunks and the stream mapping kept from earlier
// rounds count as this round's, since it reuses them); the heap figure is what is still allocated
// once the read is done. keptMemory false: what earlier rounds left is unmapped before each write,
// so the round maps all of its own memory (what a first save and load in a process pays).
void WriteReadContainer(benchmark::State& state, bool keptMemory) {
  CVessaCurves& source = Mixed();
  std::size_t bytes = 0;
  double peakBytes = 0, heapBytes = 0, memcpyRate = 0;
  bool peakIsDelta = true;
  for (auto _ : state) {
    if (!keptMemory) {
      ElementArena::ReleaseKeptChunks();
      large_buffer::ReleaseKept();
    }
    malloc_trim(0);
    peakIsDelta = ResetPeakMemory() && peakIsDelta;
    const double kept = static_cast<double>(ElementArena::KeptResidentBytes() + large_buffer::KeptResidentBytes());
    const double residentBefore = StatusKb("VmRSS:") * kBytesPerKb - kept;
    const double heapBefore = HeapInUse();
    const auto start = std::chrono::steady_clock::now();
    auto stream = std::make_unique<CMioMemFile>(200u * kElements + 100000u);
    stream->m_bDocumento = 1;
    source.WriteFile(*stream, false);
    stream->SeekToBegin();
    auto read = std::make_unique<CVessaCurves>();
    const int result = read->ReadFile(*stream, nullptr, true, false, false);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    if (result != 1 || read->GetSize() != kElements) state.SkipWithError("read failed");
    bytes = stream->GetLength();
    heapBytes = std::max(heapBytes, HeapInUse() - heapBefore);
    peakBytes = std::max(peakBytes, PeakMemoryKb() * kBytesPerKb - (peakIsDelta ? residentBefore : 0));
    read.reset();
    memcpyRate = MemcpyMBps(stream->Data(), bytes);
  }
  state.counters["MB/s"] = benchmark::Counter(
      static_cast<double>(bytes) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
  state.counters["memcpy_MB/s"] = memcpyRate;
  state.counters["stream_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_B/element"] = peakBytes / kElements;
  state.counters["heap_B/element"] = heapBytes / kElements;
  if (!peakIsDelta) state.SetLabel("peak spans the process");
}

void BM_WriteReadContainer(benchmark::State& state) { WriteReadContainer(state, true); }
BENCHMARK(BM_WriteReadContainer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_WriteReadContainerNoKeptMemory(benchmark::State& state) { WriteReadContainer(state, false); }
BENCHMARK(BM_WriteReadContainerNoKeptMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

// Speed of the DXF library in MiB/s of file: the shared real-world DXF files read into the DXF
// store, and generated release-12 files of 6 to 100 MiB read into the store, imported into a
// drawing and that drawing exported again, each beside an independent Python DXF reader timed
// on the same files in the same run. The rows of the largest size give the log-log slope of the
// time over the file size, the peer rows the times ezdxf takes over the store's reader (and the
// worst of them), the export rows their speed over the import's. After the run a line gives the
// peer's ratio per file group, the shared files among them, beside the goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BenchInputs.h"
#include "BenchSizes.h"
#include "PeerReader.h"
#include "SizeFigures.h"
#include "annotation/AnnotationServices.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "dxf/export/DxfExport.h"
#include "dxf/import/DxfImport.h"
#include "dxf/store/DxfDrawing.h"
#include "platform/messages/Message.h"

namespace {

namespace fs = std::filesystem;
using dxfbench::TheInputs;
using Clock = std::chrono::steady_clock;

constexpr const char* kReadRow = "read";
constexpr const char* kImportRow = "import";
constexpr const char* kExportRow = "export";
constexpr const char* kPeerRow = "ezdxf";
constexpr int kSharedSize = 0;       // the shared files' place in the figures
constexpr double kMinSeconds = 1.0;  // of timed passes per row
// The peer's time over the store reader's that every file group must reach, the shared files too.
constexpr double kPeerRatioGoal = 50.0;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Keeps a row's seconds per pass at a size; on the largest size the counter "slope" shows the
// growth over every size run so far.
void Record(benchmark::State& state, const char* row, int size, std::uintmax_t bytes, double seconds) {
  auto& times = dxfbench::RowTimes(row);
  times[size] = {bytes, seconds / static_cast<double>(state.iterations())};
  if (size == dxfbench::LargestSizeMiB()) state.counters["slope"] = dxfbench::Slope(times);
}

// Reads the files into fresh DXF drawings; the seconds of the reads (freeing the stores left out).
double ReadFiles(benchmark::State& state, const std::vector<fs::path>& files, std::size_t& entities) {
  double seconds = 0.0;
  for (const fs::path& file : files) {
    dxf::DxfDrawing drawing;
    drawing.Create();
    const auto start = Clock::now();
    if (!drawing.ReadFile(file)) {
      state.SkipWithError(("read failed: " + file.string()).c_str());
      return -1.0;
    }
    seconds += SecondsSince(start);
    entities = drawing.Store()->Entities().entities.size();
    drawing.Destroy();
  }
  return seconds;
}

void ReadRow(benchmark::State& state, const std::vector<fs::path>& files, std::uintmax_t bytes, int size) {
  if (files.empty() || bytes == 0) {
    state.SkipWithError("no input files (shared data absent or the file could not be written)");
    return;
  }
  platform::ScopedRecordingSink quiet;  // the reader's questions take their default answers
  std::size_t entities = 0;
  double total = 0.0;
  for (auto _ : state) {
    const double seconds = ReadFiles(state, files, entities);
    if (seconds < 0.0) return;
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["entities(last file)"] = static_cast<double>(entities);
  Record(state, kReadRow, size, bytes, total);
}

// The peer reading the files once, by the seconds it reports for its reads alone; beside it the
// times it took over the store's reader on the same files.
void PeerRow(benchmark::State& state, const std::vector<fs::path>& files, std::uintmax_t bytes, int size) {
  if (files.empty() || bytes == 0) {
    state.SkipWithError("no input files (shared data absent or the file could not be written)");
    return;
  }
  double total = 0.0;
  for (auto _ : state) {
    const dxfbench::PeerRun run = dxfbench::PeerReadFiles(files, TheInputs().Folder());
    if (!run.ok) {
      state.SkipWithError(run.why.c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["unreadable files"] = run.unreadable;
    total += run.seconds;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  auto& times = dxfbench::RowTimes(kPeerRow);
  times[size] = {bytes, total / static_cast<double>(state.iterations())};
  state.counters["ezdxf/read"] = dxfbench::TimeRatio(kPeerRow, kReadRow, size);
  if (size != dxfbench::LargestSizeMiB()) return;
  double worst = std::nan(""), worstOfAll = std::nan("");
  std::string groups;
  for (const auto& [s, t] : times) {
    const double ratio = dxfbench::TimeRatio(kPeerRow, kReadRow, s);
    if (!std::isfinite(ratio)) continue;
    if (s != kSharedSize && !(ratio >= worst)) worst = ratio;
    if (!(ratio >= worstOfAll)) worstOfAll = ratio;
    char figure[64];
    if (s == kSharedSize)
      std::snprintf(figure, sizeof figure, " shared files %.1fx;", ratio);
    else
      std::snprintf(figure, sizeof figure, " %d MiB %.1fx;", s, ratio);
    groups += figure;
  }
  state.counters["worst ezdxf/read"] = worst;
  // The last peer row: ezdxf's time over the reader's per file group, beside the goal.
  std::printf("ezdxf/read per file group:%s worst %.1fx; goal >= %.0fx for every group: %s\n", groups.c_str(),
              worstOfAll, kPeerRatioGoal, worstOfAll >= kPeerRatioGoal ? "met" : "NOT met");
}

void DxfReadShared(benchmark::State& state) {
  ReadRow(state, TheInputs().Shared(), TheInputs().SharedBytes(), kSharedSize);
}
void EzdxfReadShared(benchmark::State& state) {
  PeerRow(state, TheInputs().Shared(), TheInputs().SharedBytes(), kSharedSize);
}

void DxfReadGenerated(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const dxfbench::GeneratedFile& file = TheInputs().Generated(size);
  ReadRow(state, {file.path}, file.bytes, size);
}

void EzdxfReadGenerated(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const dxfbench::GeneratedFile& file = TheInputs().Generated(size);
  PeerRow(state, {file.path}, file.bytes, size);
}

bool Import(CDisegno& drawing, const fs::path& file) {
  drawing.Initialize("", nullptr);
  return dxf::DxfReadDrawing(drawing, file, true, {}) == dxf::DxfImportOutcome::Done;
}

// The whole import of the generated file into a drawing: read, tables, blocks and every entity
// converted into elements (MiB/s of the file; freeing the drawing left out).
void DxfImportGenerated(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const dxfbench::GeneratedFile& file = TheInputs().Generated(size);
  if (file.bytes == 0) {
    state.SkipWithError("the generated file could not be written");
    return;
  }
  annotation::InstallAnnotationServices();  // the drawing's style tables, as at start-up
  platform::ScopedRecordingSink quiet;
  int elements = 0;
  double total = 0.0;
  for (auto _ : state) {
    auto drawing = std::make_unique<CDisegno>();
    const auto start = Clock::now();
    if (!Import(*drawing, file.path)) {
      state.SkipWithError("the import failed");
      return;
    }
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
    elements = drawing->GetContainer()->GetSize();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
  state.counters["elements"] = elements;
  Record(state, kImportRow, size, file.bytes, total);
}

// The drawing imported from the generated file (once, untimed) exported whole on every pass (MiB/s
// of the file written); beside it its speed over the import's at that size.
void DxfExportImportedGenerated(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const dxfbench::GeneratedFile& file = TheInputs().Generated(size);
  if (file.bytes == 0) {
    state.SkipWithError("the generated file could not be written");
    return;
  }
  annotation::InstallAnnotationServices();
  platform::ScopedRecordingSink quiet;
  auto drawing = std::make_unique<CDisegno>();
  if (!Import(*drawing, file.path)) {
    state.SkipWithError("the import failed");
    return;
  }
  const fs::path exported = TheInputs().Folder() / "exported.dxf";
  CCadDC dc;
  std::error_code ec;
  std::uintmax_t bytes = 0;
  double total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!dxf::ExportContainerDxf(*drawing->GetContainer(), exported, dc, {})) {
      state.SkipWithError("the export failed");
      return;
    }
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
    bytes = fs::file_size(exported, ec);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["elements"] = drawing->GetContainer()->GetSize();
  Record(state, kExportRow, size, bytes, total);
  // Speeds in bytes a second: the file written over the file imported.
  const auto& imported = dxfbench::RowTimes(kImportRow);
  if (const auto it = imported.find(size); it != imported.end() && total > 0.0) {
    const double exportSpeed = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / total;
    state.counters["export/import speed"] = exportSpeed * it->second.seconds / static_cast<double>(it->second.bytes);
  }
  std::filesystem::remove(exported, ec);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int size : dxfbench::kSizesMiB)
    if (size <= dxfbench::LargestSizeMiB()) b->Arg(size);
}

}  // namespace

BENCHMARK(DxfReadShared)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(EzdxfReadShared)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(DxfReadGenerated)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(kMinSeconds);
BENCHMARK(DxfImportGenerated)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(kMinSeconds);
BENCHMARK(DxfExportImportedGenerated)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(kMinSeconds);
// The peer takes tens of seconds over the largest file: one read of each.
BENCHMARK(EzdxfReadGenerated)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

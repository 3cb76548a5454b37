// Speed of the DXF reader in MB/s: the shared real-world DXF files and a generated release-12 file
// of some 50 MB (lines, arcs, circles, bulged polylines and texts, written once through the writer),
// each beside an independent Python DXF reader timed on the same files in the same run; the
// generated file imported into a drawing, and that drawing exported again (MB/s of file written).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "annotation/AnnotationServices.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "dxf/DxfDrawing.h"
#include "dxf/DxfExport.h"
#include "dxf/DxfImport.h"
#include "platform/Message.h"

#include "BenchTargetSize.h"

namespace {

namespace fs = std::filesystem;

using dxfbench::TargetBytes;
constexpr int kSampleEntities = 20000;  // written first to learn the bytes one entity takes
constexpr int kPolylineVertices = 8;
constexpr int kPerRow = 500;
constexpr double kSpacing = 40.0;  // mm between neighbouring entities
// The peer: the system Python with the ezdxf package; the row is skipped without it.
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kPeerAbsent = 3;  // the script's exit status when ezdxf cannot be imported

// Reads every file named in the list (one path a line) and prints the seconds the reads took,
// interpreter start and import left out, and how many files it could not read at all. A file the
// plain reader refuses goes through recovery, as a user of the package would do.
constexpr const char* kPeerScript = R"(
import sys, time
try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    sys.exit(3)
paths = open(sys.argv[1]).read().splitlines()
failed = 0
start = time.perf_counter()
for p in paths:
    try:
        ezdxf.readfile(p)
    except Exception:
        try:
            recover.readfile(p)
        except Exception:
            failed += 1
print(time.perf_counter() - start, failed)
)";

void AddEntities(dxf::DxfDrawing& drawing, int count) {
  std::vector<dxf::DxfPolylineVertex> vertices(kPolylineVertices);
  for (int i = 0; i < count; ++i) {
    const double x = (i % kPerRow) * kSpacing, y = (i / kPerRow) * kSpacing;
    switch (i % 5) {
      case 0: drawing.AddLine(x, y, x + 30.5, y + 12.25); break;
      case 1: drawing.AddArc(x, y, 7.5 + i % 11, 15.0 * (i % 24), 200.0); break;
      case 2: drawing.AddCircle(x, y, 3.0 + i % 7); break;
      case 3:
        for (int v = 0; v < kPolylineVertices; ++v)
          vertices[v] = {x + 4.0 * v, y + (v % 3) * 1.5, 0.0, v % 2 ? 0.25 : 0.0};
        drawing.AddPolyline(vertices, dxf::kDxfPolylineClosed, 0.0);
        break;
      default: drawing.AddText("Rib " + std::to_string(i), x, y, 0, 0, 2.5, 0, 0, 1.0); break;
    }
  }
}

// Writes a drawing of count entities on layer WING; the file's size, 0 on failure.
std::uintmax_t WriteGenerated(const fs::path& path, int count) {
  dxf::DxfDrawing drawing;
  drawing.Create();
  dxf::DxfLinetypeRecord continuous;
  continuous.name = "CONTINUOUS";
  dxf::DxfLayerRecord layer;
  layer.name = "WING";
  layer.colour = dxf::kDxfColourWhite;
  layer.linetype = drawing.AddLinetype(continuous);
  drawing.AddLayer(layer);
  drawing.SetLayer("WING");
  AddEntities(drawing, count);
  const bool written = drawing.WriteFile(path).ok;
  drawing.Destroy();
  std::error_code ec;
  return written ? fs::file_size(path, ec) : 0;
}

// The files read by the rows, made and listed once per run; the folder goes at exit.
class Inputs {
 public:
  Inputs() {
    platform::ScopedRecordingSink quiet;
    std::error_code ec;
    folder_ = fs::temp_directory_path(ec) / ("halvane-dxf-bench-" + std::to_string(getpid()));
    fs::create_directories(folder_, ec);
    generated_ = folder_ / "generated-r12.dxf";
    const std::uintmax_t sample = WriteGenerated(generated_, kSampleEntities);
    const auto count = sample ? static_cast<int>(TargetBytes() * kSampleEntities / sample) : 0;
    generatedBytes_ = count > 0 ? WriteGenerated(generated_, count) : 0;
    ListShared();
  }
  ~Inputs() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& Folder() const { return folder_; }
  std::vector<fs::path> Generated() const {
    if (generatedBytes_ == 0) return {};
    return {generated_};
  }
  std::uintmax_t GeneratedBytes() const { return generatedBytes_; }
  const std::vector<fs::path>& Shared() const { return shared_; }
  std::uintmax_t SharedBytes() const { return sharedBytes_; }

 private:
  void ListShared() {
    std::error_code ec;
    const fs::path root = HALVANEMOLD_SHARED_DATA "/dxf";
    if (!fs::is_directory(root, ec)) return;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      std::string extension = it->path().extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (extension != ".dxf" || !it->is_regular_file(ec)) continue;
      shared_.push_back(it->path());
      sharedBytes_ += it->file_size(ec);
    }
    std::sort(shared_.begin(), shared_.end());
  }

  fs::path folder_, generated_;
  std::uintmax_t generatedBytes_ = 0;
  std::vector<fs::path> shared_;
  std::uintmax_t sharedBytes_ = 0;
};

const Inputs& TheInputs() {
  static const Inputs inputs;
  return inputs;
}

void ReadFiles(benchmark::State& state, const std::vector<fs::path>& files, std::uintmax_t bytes) {
  if (files.empty()) {
    state.SkipWithError("no input files (shared data absent or the file could not be written)");
    return;
  }
  platform::ScopedRecordingSink quiet;  // the reader's questions take their default answers
  std::size_t entities = 0;
  for (auto _ : state) {
    for (const fs::path& file : files) {
      dxf::DxfDrawing drawing;
      drawing.Create();
      if (!drawing.ReadFile(file)) {
        state.SkipWithError(("read failed: " + file.string()).c_str());
        return;
      }
      entities = drawing.Store()->Entities().entities.size();
      state.PauseTiming();  // freeing the store is not reading
      drawing.Destroy();
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["entities(last file)"] = static_cast<double>(entities);
}

// Times the peer reading the files, by the seconds it reports for its reads alone.
void PeerReadFiles(benchmark::State& state, const std::vector<fs::path>& files, std::uintmax_t bytes) {
  if (files.empty()) {
    state.SkipWithError("no input files (shared data absent or the file could not be written)");
    return;
  }
  const fs::path list = TheInputs().Folder() / "peer-files.txt", script = TheInputs().Folder() / "peer.py";
  {
    std::ofstream(script) << kPeerScript;
    std::ofstream out(list);
    for (const fs::path& file : files) out << file.string() << '\n';
  }
  const std::string command = std::string(kPython) + " '" + script.string() + "' '" + list.string() + "' 2>/dev/null";
  for (auto _ : state) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    double seconds = -1.0;
    int failed = 0;
    if (pipe && std::fscanf(pipe, "%lf %d", &seconds, &failed) != 2) seconds = -1.0;
    const int status = pipe ? ::pclose(pipe) : -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kPeerAbsent) {
      state.SkipWithError("ezdxf is not importable by the system Python");
      return;
    }
    if (status != 0 || seconds < 0.0) {
      state.SkipWithError("the peer reader failed");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["unreadable files"] = failed;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void DxfReadShared(benchmark::State& state) { ReadFiles(state, TheInputs().Shared(), TheInputs().SharedBytes()); }
void DxfReadGenerated(benchmark::State& state) {
  ReadFiles(state, TheInputs().Generated(), TheInputs().GeneratedBytes());
}
void EzdxfReadShared(benchmark::State& state) {
  PeerReadFiles(state, TheInputs().Shared(), TheInputs().SharedBytes());
}
void EzdxfReadGenerated(benchmark::State& state) {
  PeerReadFiles(state, TheInputs().Generated(), TheInputs().GeneratedBytes());
}

// The whole import of the generated file into a drawing: read, tables, blocks and every entity
// converted into elements (MB/s of the file).
void DxfImportGenerated(benchmark::State& state) {
  const std::vector<fs::path> files = TheInputs().Generated();
  if (files.empty()) {
    state.SkipWithError("the generated file could not be written");
    return;
  }
  annotation::InstallAnnotationServices();  // the drawing's style tables, as at start-up
  platform::ScopedRecordingSink quiet;
  int elements = 0;
  for (auto _ : state) {
    auto drawing = std::make_unique<CDisegno>();
    drawing->Initialize("", nullptr);
    if (dxf::DxfReadDrawing(*drawing, files.front(), true, {}) != dxf::DxfImportOutcome::Done) {
      state.SkipWithError("the import failed");
      return;
    }
    elements = drawing->GetContainer()->GetSize();
    state.PauseTiming();  // freeing the drawing is not importing
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheInputs().GeneratedBytes()));
  state.counters["elements"] = elements;
}

// The drawing imported from the generated file (once, untimed) exported whole on every iteration.
void DxfExportImportedGenerated(benchmark::State& state) {
  const std::vector<fs::path> files = TheInputs().Generated();
  if (files.empty()) {
    state.SkipWithError("the generated file could not be written");
    return;
  }
  annotation::InstallAnnotationServices();
  platform::ScopedRecordingSink quiet;
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  if (dxf::DxfReadDrawing(drawing, files.front(), true, {}) != dxf::DxfImportOutcome::Done) {
    state.SkipWithError("the import failed");
    return;
  }
  const fs::path exported = TheInputs().Folder() / "exported.dxf";
  CCadDC dc;
  std::error_code ec;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    if (!dxf::ExportContainerDxf(*drawing.GetContainer(), exported, dc, {})) {
      state.SkipWithError("the export failed");
      return;
    }
    bytes = fs::file_size(exported, ec);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["elements"] = drawing.GetContainer()->GetSize();
}

}  // namespace

BENCHMARK(DxfReadShared)->Unit(benchmark::kMillisecond);
BENCHMARK(EzdxfReadShared)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(DxfReadGenerated)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DxfImportGenerated)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DxfExportImportedGenerated)->Unit(benchmark::kMillisecond)->Iterations(3);
// The peer takes tens of seconds over the large file: one read.
BENCHMARK(EzdxfReadGenerated)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

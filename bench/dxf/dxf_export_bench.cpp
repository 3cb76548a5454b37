// Speed of the DXF export in MB/s of file written: a drawing of the program's own model with the
// mix of the generated read benchmark file (lines, arcs, circles, bulged polylines, texts),
// sized so that its export is some 50 MB, exported whole on every iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/text/TextData.h"
#include "dxf/DxfExport.h"
#include "platform/Message.h"

#include "BenchTargetSize.h"

namespace {

namespace fs = std::filesystem;

using dxfbench::TargetBytes;
constexpr int kSampleElements = 20000;  // exported first to learn the bytes one element takes
constexpr int kPolylineVertices = 8;
constexpr int kPerRow = 500;
constexpr double kSpacing = 40.0;  // mm between neighbouring elements
constexpr double kHalfTurn = 3.141592653589793;

void AddElement(CVessaCurves& drawing, int i) {
  const double x = (i % kPerRow) * kSpacing, y = (i / kPerRow) * kSpacing;
  CCadElement& e = *drawing.NewElement();
  switch (i % 5) {
    case 0:
      e.SetLineCurve({x, y}, {x + 30.5, y + 12.25});
      e.SetCurve(e.DetachCurve(), kTypeLine);
      break;
    case 1:
      e.AddArcSegment({x, y}, 7.5 + i % 11, kHalfTurn * (i % 24) / 12, kHalfTurn, 1, false);
      e.SetCurve(e.DetachCurve(), kTypeArc);
      break;
    case 2: e.SetCircleCurve({x, y}, 3.0 + i % 7); break;
    case 3:
      for (int v = 0; v < kPolylineVertices; ++v) e.AddVertexXY(x + 4.0 * v, y + (v % 3) * 1.5);
      e.SetCurve(e.DetachCurve(), kTypePolyline);
      break;
    default: {
      CTextProperties text;
      text.text = "Rib " + std::to_string(i);
      text.insertion.x = x;
      text.insertion.y = y;
      text.height = 3.0;
      e.SetText(text);
      break;
    }
  }
}

std::unique_ptr<CVessaCurves> MakeDrawing(int count) {
  auto drawing = std::make_unique<CVessaCurves>();
  for (int i = 0; i < count; ++i) AddElement(*drawing, i);
  return drawing;
}

// The drawing and the folder the rows export into, made once per run; the folder goes at exit.
class ExportInputs {
 public:
  ExportInputs() {
    platform::ScopedRecordingSink quiet;
    std::error_code ec;
    folder_ = fs::temp_directory_path(ec) / ("halvane-dxf-export-bench-" + std::to_string(getpid()));
    fs::create_directories(folder_, ec);
    CCadDC dc;
    const auto sample = MakeDrawing(kSampleElements);
    const std::uintmax_t sampleBytes =
        dxf::ExportContainerDxf(*sample, Output(), dc, {}) ? fs::file_size(Output(), ec) : 0;
    const auto count = sampleBytes ? static_cast<int>(TargetBytes() * kSampleElements / sampleBytes) : 0;
    if (count > 0) drawing_ = MakeDrawing(count);
  }
  ~ExportInputs() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path Output() const { return folder_ / "exported.dxf"; }
  CVessaCurves* Drawing() const { return drawing_.get(); }

 private:
  fs::path folder_;
  std::unique_ptr<CVessaCurves> drawing_;
};

const ExportInputs& TheExportInputs() {
  static const ExportInputs inputs;
  return inputs;
}

void DxfExportGenerated(benchmark::State& state) {
  const ExportInputs& inputs = TheExportInputs();
  if (!inputs.Drawing()) {
    state.SkipWithError("the drawing could not be exported");
    return;
  }
  platform::ScopedRecordingSink quiet;
  CCadDC dc;
  std::error_code ec;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    if (!dxf::ExportContainerDxf(*inputs.Drawing(), inputs.Output(), dc, {})) {
      state.SkipWithError("export failed");
      return;
    }
    bytes = fs::file_size(inputs.Output(), ec);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["elements"] = inputs.Drawing()->GetSize();
}

}  // namespace

BENCHMARK(DxfExportGenerated)->Unit(benchmark::kMillisecond)->Iterations(3);

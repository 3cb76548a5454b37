// The DXF benchmark's input files: the generated drawings of every size and the list of the
// shared real-world files.
#include "BenchInputs.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "BenchSizes.h"
#include "dxf/store/DxfDrawing.h"
#include "platform/messages/Message.h"

namespace dxfbench {

namespace fs = std::filesystem;

namespace {

constexpr int kSampleEntities = 20000;  // written first to learn the bytes one entity takes
constexpr int kPolylineVertices = 8;
constexpr int kPerRow = 500;
constexpr double kSpacing = 40.0;  // mm between neighbouring entities

// The five kinds take turns by i % 5, so the mix, and with it the average bytes per entity, hardly
// depends on count; Generated() relies on that when it scales from the sample. Example: i = 1234
// lands at x = 234 * 40 = 9360, y = 2 * 40 = 80 and is the text "Rib 1234".
void AddEntities(dxf::DxfDrawing& drawing, int count) {
  std::vector<dxf::DxfPolylineVertex> vertices(kPolylineVertices);
  for (int i = 0; i < count; ++i) {
    const double x = (i % kPerRow) * kSpacing, y = (i / kPerRow) * kSpacing;
    switch (i % 5) {
      case 0:
        drawing.AddLine(x, y, x + 30.5, y + 12.25);
        break;
      case 1:
        drawing.AddArc(x, y, 7.5 + i % 11, 15.0 * (i % 24), 200.0);
        break;
      case 2:
        drawing.AddCircle(x, y, 3.0 + i % 7);
        break;
      case 3:
        for (int v = 0; v < kPolylineVertices; ++v)
          vertices[v] = {x + 4.0 * v, y + (v % 3) * 1.5, 0.0, v % 2 ? 0.25 : 0.0};
        drawing.AddPolyline(vertices, dxf::kDxfPolylineClosed, 0.0);
        break;
      default:
        drawing.AddText("Rib " + std::to_string(i), x, y, 0, 0, 2.5, 0, 0, 1.0);
        break;
    }
  }
}

// Writes a drawing of count entities on layer WING; the file's size, 0 on failure.
std::uintmax_t WriteGenerated(const fs::path& path, int count) {
  platform::ScopedRecordingSink quiet;
  dxf::DxfDrawing drawing;
  drawing.Create();
  dxf::DxfLinetypeRecord continuous;
  continuous.name = "CONTINUOUS";
  dxf::DxfLayerRecord layer;
  layer.name = "WING";
  layer.colour = dxf::kDxfColourWhite;
  // The linetype goes in first because the layer record stores what AddLinetype returns.
  layer.linetype = drawing.AddLinetype(continuous);
  drawing.AddLayer(layer);
  drawing.SetLayer("WING");
  AddEntities(drawing, count);
  const bool written = drawing.WriteFile(path).ok;
  drawing.Destroy();
  std::error_code ec;
  return written ? fs::file_size(path, ec) : 0;
}

}  // namespace

Inputs::Inputs() {
  std::error_code ec;
  folder_ = fs::temp_directory_path(ec) / ("halvane-dxf-bench-" + std::to_string(getpid()));
  fs::create_directories(folder_, ec);
  ListShared();
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
Inputs::~Inputs() {
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

// A failed file is remembered too, with bytes 0, and is not tried again for that size. The
// returned reference stays valid as further sizes are added, since map nodes do not move.
const GeneratedFile& Inputs::Generated(int sizeMiB) {
  if (const auto it = generated_.find(sizeMiB); it != generated_.end()) return it->second;
  if (sampleBytes_ == 0) {
    sampleBytes_ = WriteGenerated(folder_ / "sample.dxf", kSampleEntities);
    std::error_code ec;
    fs::remove(folder_ / "sample.dxf", ec);
  }
  GeneratedFile file;
  file.path = folder_ / ("generated-r12-" + std::to_string(sizeMiB) + "MiB.dxf");
  const std::uintmax_t target = static_cast<std::uintmax_t>(sizeMiB) * kMebibyte;
  // Multiplying before dividing keeps the fraction: with a sample of 2,000,000 bytes, a target of
  // 10,000,000 gives 100,000 entities. A sample of 0 bytes gives count 0, so nothing is written.
  const auto count = sampleBytes_ ? static_cast<int>(target * kSampleEntities / sampleBytes_) : 0;
  file.bytes = count > 0 ? WriteGenerated(file.path, count) : 0;
  return generated_[sizeMiB] = file;
}

void Inputs::ListShared() {
  std::error_code ec;
  const fs::path root = HALVANEMOLD_SHARED_DATA "/dxf";
  if (!fs::is_directory(root, ec)) return;
  // An error while walking ends the loop quietly, and the files found so far are kept.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string extension = it->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The extension was lowered first, so ".DXF" is accepted as well.
    if (extension != ".dxf" || !it->is_regular_file(ec)) continue;
    shared_.push_back(it->path());
    sharedBytes_ += it->file_size(ec);
  }
  // Directory iteration has no specified order; sorting makes the list the same from run to run.
  std::sort(shared_.begin(), shared_.end());
}

// Created on the first call and destroyed at normal program exit, which is when the folder and its
// generated files are removed.
Inputs& TheInputs() {
  static Inputs inputs;
  return inputs;
}

}  // namespace dxfbench

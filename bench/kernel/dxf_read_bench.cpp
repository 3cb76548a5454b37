// Speed of DXF import: a 50 MB release-12 ASCII file of lines, arcs, circles and bulged polylines
// (written once into a temporary folder) read into curves, and read group by group, beside a plain
// read of the same bytes, all in MB/s.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/dxf/DxfFile.h"

namespace {

constexpr std::uintmax_t kTargetBytes = 50u * 1024u * 1024u;
constexpr int kPolylineVertices = 8;
constexpr std::size_t kPlainChunk = 64 * 1024;

// Deterministic pseudo-random coordinates: the file is the same on every run.
class Lcg {
 public:
  double Next(double low, double high) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_ = 42;
};

// Groups in the layout release-12 writers use: the code right-aligned in three places.
class GroupWriter {
 public:
  explicit GroupWriter(std::FILE* out) : out_(out) {}
  void Text(int code, const char* value) { Count(std::fprintf(out_, "%3d\n%s\n", code, value)); }
  void Int(int code, int value) { Count(std::fprintf(out_, "%3d\n%6d\n", code, value)); }
  void Real(int code, double value) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    *end = '\0';
    Text(code, text);
  }
  void Point(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, 0.0);
  }
  void Common(const char* type, const char* layer) {
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", ++handle_);
    Text(0, type);
    Text(5, handle);
    Text(8, layer);
  }
  // Bytes written so far (asking the stream would cost a system call per entity).
  std::uintmax_t Bytes() const { return bytes_; }

 private:
  void Count(int written) {
    if (written > 0) bytes_ += static_cast<std::uintmax_t>(written);
  }

  std::FILE* out_;
  std::uintmax_t bytes_ = 0;
  unsigned handle_ = 0x100;
};

void WriteEntity(GroupWriter& w, Lcg& r, int i) {
  const double x = r.Next(-5000, 5000), y = r.Next(-5000, 5000);
  switch (i % 4) {
    case 0:
      w.Common("LINE", "OUTLINE");
      w.Point(10, x, y);
      w.Point(11, x + r.Next(-50, 50), y + r.Next(-50, 50));
      break;
    case 1:
      w.Common("ARC", "RIBS");
      w.Int(62, 3);
      w.Point(10, x, y);
      w.Real(40, r.Next(1, 100));
      w.Real(50, r.Next(0, 360));
      w.Real(51, r.Next(0, 360));
      break;
    case 2:
      w.Common("CIRCLE", "HOLES");
      w.Point(10, x, y);
      w.Real(40, r.Next(1, 20));
      break;
    default:
      w.Common("POLYLINE", "SPARS");
      w.Int(66, 1);
      w.Point(10, 0, 0);
      w.Int(70, 1);
      for (int v = 0; v < kPolylineVertices; ++v) {
        w.Common("VERTEX", "SPARS");
        w.Point(10, x + 10 * v, y + r.Next(-5, 5));
        if (v % 2) w.Real(42, r.Next(-0.5, 0.5));
      }
      w.Common("SEQEND", "SPARS");
      break;
  }
}

// The whole file: a minimal header, a layer table, no blocks, then entities up to the target size.
bool WriteBenchFile(const std::filesystem::path& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  GroupWriter w(out);
  w.Text(0, "SECTION");
  w.Text(2, "HEADER");
  w.Text(9, "$ACADVER");
  w.Text(1, "AC1009");
  w.Text(0, "ENDSEC");
  w.Text(0, "SECTION");
  w.Text(2, "TABLES");
  w.Text(0, "TABLE");
  w.Text(2, "LAYER");
  w.Int(70, 4);
  for (const char* layer : {"OUTLINE", "RIBS", "HOLES", "SPARS"}) {
    w.Text(0, "LAYER");
    w.Text(2, layer);
    w.Int(70, 0);
    w.Int(62, 7);
    w.Text(6, "CONTINUOUS");
  }
  w.Text(0, "ENDTAB");
  w.Text(0, "ENDSEC");
  w.Text(0, "SECTION");
  w.Text(2, "BLOCKS");
  w.Text(0, "ENDSEC");
  w.Text(0, "SECTION");
  w.Text(2, "ENTITIES");
  Lcg r;
  for (int i = 0; w.Bytes() < kTargetBytes; ++i) WriteEntity(w, r, i);
  w.Text(0, "ENDSEC");
  w.Text(0, "EOF");
  return std::fclose(out) == 0;
}

// The generated file, written on first use and removed with its folder when the program ends.
class BenchFile {
 public:
  BenchFile() {
    std::error_code ec;
    folder_ = std::filesystem::temp_directory_path(ec) / ("halvane-dxf-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_, ec);
    path_ = folder_ / "wing-r12.dxf";
    if (ec || !WriteBenchFile(path_))
      path_.clear();
    else
      size_ = static_cast<std::int64_t>(std::filesystem::file_size(path_, ec));
  }
  ~BenchFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::int64_t Size() const { return size_; }

 private:
  std::filesystem::path folder_, path_;
  std::int64_t size_ = 0;
};

const BenchFile& File() {
  static const BenchFile file;
  return file;
}

bool Ready(benchmark::State& state) {
  if (!File().Path().empty()) return true;
  state.SkipWithError("could not write the DXF file");
  return false;
}

// The import path: open, find ENTITIES, every entity into a curve, close.
void DxfReadCurves(benchmark::State& state) {
  if (!Ready(state)) return;
  VessaToleranceScope scope;
  VessaSetStartupTolerances();
  int curves = 0;
  for (auto _ : state) {
    VessaList* list = VessaDxfReadFileCurves(File().Path().c_str(), nullptr, nullptr, nullptr);
    curves = VessaListCount(list);
    VessaListFreeAll(list, VessaCurveFreeData);
  }
  state.SetBytesProcessed(state.iterations() * File().Size());
  state.counters["curves"] = curves;
}

// The group reader alone: every code read and its value passed over.
void DxfReadGroups(benchmark::State& state) {
  if (!Ready(state)) return;
  long groups = 0;
  for (auto _ : state) {
    VessaDxfFile* f = VessaDxfOpen(File().Path().c_str(), kVessaDxfRead);
    groups = 0;
    for (int code; (code = VessaDxfReadCode(f)) != kVessaDxfEndOfFile && VessaDxfSkipValue(f, code);) ++groups;
    VessaDxfClose(f);
  }
  state.SetBytesProcessed(state.iterations() * File().Size());
  state.counters["groups"] = static_cast<double>(groups);
}

// The peer: the same bytes read in 64 KiB blocks and nothing done with them.
void PlainRead(benchmark::State& state) {
  if (!Ready(state)) return;
  std::string block(kPlainChunk, '\0');
  for (auto _ : state) {
    std::FILE* in = std::fopen(File().Path().c_str(), "rb");
    std::size_t total = 0;
    for (std::size_t got; in && (got = std::fread(block.data(), 1, block.size(), in)) > 0;) total += got;
    if (in) std::fclose(in);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * File().Size());
}

BENCHMARK(DxfReadCurves)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(DxfReadGroups)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The whole road of a wing export: a saved 10-panel project folder (about 200 ribs with the
// automatic ones) loaded, its ribs and sections recomputed, its surfaces stitched and capped,
// the full wing built and checked, and its STL bytes made; beside it a memcpy of as many bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchWing.h"
#include "wing/Progetto.h"
#include "wing/StlWrite.h"

namespace {

constexpr double kRibSpacingMM = 5.0;  // 21 ribs a panel, the ends included, after the recomputation
constexpr const char* kProjectName = "Bench road";
constexpr int kFullWing = 2;

// Saves a tapered, swept wing with dihedral and washout under a private data folder, once.
bool SaveProject() {
  static const bool saved = [] {
    const auto home = std::filesystem::temp_directory_path() / ("halvane_road_" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    // The data folder goes with the process.
    static struct Cleanup {
      std::filesystem::path folder;
      ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      }
    } cleanup{home};
    setenv("HALVANEMOLD_HOME", home.c_str(), 1);
    CProgetto project("", 1);
    project.Nome = kProjectName;
    project.DistanzaFraSemialiMM = 0.0;
    benchwing::BuildWing(project, kRibSpacingMM);
    return project.SalvaProgetto() == 1;
  }();
  return saved;
}

// Folder to bytes; 0 bytes when a step failed.
std::size_t Road(std::string& bytes) {
  bytes.clear();
  CProgetto project(kProjectName, 1);
  int page = 0, message = 0;
  project.PaginaDaRicalcolare[kPaginaPannelli] = 1;
  if (!project.VerificaERicalcola(kPaginaPannelli, kPaginaPannelli, page, message)) return 0;
  if (project.UpperSkinStl.m_Parti.GetSize() != 1) return 0;
  CStlFile wing;
  if (!project.CreaStlAla(wing, kFullWing)) return 0;
  return stl::AppendStl(wing.m_Parti, bytes).ok ? bytes.size() : 0;
}

std::size_t RoadBytes() {
  static const std::size_t size = [] {
    std::string bytes;
    return SaveProject() ? Road(bytes) : 0;
  }();
  return size;
}

void BM_ProjectFolderToFullWingStlBytes(benchmark::State& state) {
  if (RoadBytes() == 0) {
    state.SkipWithError("the road failed");
    return;
  }
  std::string bytes;
  for (auto _ : state) {
    if (Road(bytes) == 0) state.SkipWithError("the road failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(RoadBytes()));
  state.counters["facets"] = static_cast<double>((RoadBytes() - stl::kHeaderBytes - stl::kCountBytes) / stl::kFacetBytes);
}
BENCHMARK(BM_ProjectFolderToFullWingStlBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyOfTheRoadsBytes(benchmark::State& state) {
  if (RoadBytes() == 0) {
    state.SkipWithError("the road failed");
    return;
  }
  const std::string source(RoadBytes(), 'x');
  std::string target(RoadBytes(), '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(RoadBytes()));
}
BENCHMARK(BM_MemcpyOfTheRoadsBytes)->Unit(benchmark::kMillisecond);

}  // namespace

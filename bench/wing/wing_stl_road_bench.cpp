// The whole road of a wing export: a saved 10-panel project folder (about 200 ribs with the
// automatic ones) loaded, its ribs and sections recomputed, its surfaces stitched and capped,
// the full wing built and checked, and its STL bytes made; beside it a memcpy of as many bytes.
// The whole-process rows run the road in a fresh process up to the written STL file, beside
// admesh reading and checking that file in its own process: wall time and peak memory of each,
// and the first road of the process against the second.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <vector>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchWing.h"
#include "platform/files/Spawn.h"
#include "wing/project/Progetto.h"
#include "wing/stl/StlWrite.h"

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
  project.pageToRecompute_[wing::kPanelsPage] = 1;
  if (!project.VerificaERicalcola(wing::kPanelsPage, wing::kPanelsPage, page, message)) return 0;
  if (project.UpperSkinStl.parts_.GetSize() != 1) return 0;
  CStlFile wing;
  if (!project.CreaStlAla(wing, kFullWing)) return 0;
  return stl::AppendStl(wing.parts_, bytes).ok ? bytes.size() : 0;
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

// A child process's wall time and peak resident memory, measured by the small launcher (the road
// program built beside this bench, with --measure) so that this process's own memory is not
// counted in the child's peak; false when it did not start or failed.
struct ProcessRun {
  double seconds = 0.0;
  double peakMiB = 0.0;
};
std::string ResultFile() {
  return (std::filesystem::temp_directory_path() / "halvanemold-bench-process-run.txt").string();
}
bool RunProcess(const std::string& program, const std::vector<std::string>& args, ProcessRun& run) {
  std::vector<std::string> launch{"--measure", ResultFile(), program};
  launch.insert(launch.end(), args.begin(), args.end());
  const std::string launcher = HALVANE_ROAD_PROCESS;
  std::vector<char*> argv{const_cast<char*>(launcher.c_str())};
  for (const std::string& a : launch) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, launcher.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  double peakKiB = 0.0;
  if (!(std::ifstream(ResultFile()) >> run.seconds >> peakKiB)) return false;
  run.peakMiB = peakKiB / 1024.0;
  return true;
}

// The road program: the one built beside this bench, or HALVANE_ROAD_PROCESS from the environment
// (an older build's, to compare two builds in one run).
std::string RoadProgram() {
  const char* other = std::getenv("HALVANE_ROAD_PROCESS");
  return other && *other ? std::string(other) : std::string(HALVANE_ROAD_PROCESS);
}

std::string RoadFile() { return (std::filesystem::temp_directory_path() / "halvanemold-bench-road.stl").string(); }
std::string TimesFile() {
  return (std::filesystem::temp_directory_path() / "halvanemold-bench-road-times.txt").string();
}

// The road process from its start to its end; with twice, two roads and their own times.
void RoadProcess(benchmark::State& state, bool twice) {
  if (!SaveProject()) {
    state.SkipWithError("the project could not be saved");
    return;
  }
  std::vector<std::string> args{kProjectName, RoadFile()};
  if (twice) args.push_back(TimesFile());
  ProcessRun run;
  double peak = 0.0, first = 0.0, second = 0.0;
  for (auto _ : state) {
    if (!RunProcess(RoadProgram(), args, run)) {
      state.SkipWithError("the road process failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
    if (twice) std::ifstream(TimesFile()) >> first >> second;
  }
  state.counters["peak_MiB"] = peak;
  if (!twice) return;
  state.counters["first_road_ms"] = first;
  state.counters["warm_road_ms"] = second;
  state.counters["first/warm"] = second > 0.0 ? first / second : 0.0;
}
void BM_RoadProcessToStlFile(benchmark::State& state) { RoadProcess(state, false); }
void BM_RoadProcessFirstAndWarmRoad(benchmark::State& state) { RoadProcess(state, true); }
BENCHMARK(BM_RoadProcessToStlFile)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AdmeshProcessOnTheRoadsFile(benchmark::State& state) {
  const std::filesystem::path admesh = platform::FindExecutable("admesh");
  if (admesh.empty() || !std::filesystem::exists(RoadFile())) {
    state.SkipWithError(admesh.empty() ? "admesh is not installed (scripts/setup installs it)"
                                       : "run the road process row first");
    return;
  }
  ProcessRun run;
  double peak = 0.0;
  for (auto _ : state) {
    if (!RunProcess(admesh.string(), {RoadFile()}, run)) {
      state.SkipWithError("admesh failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
  }
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_AdmeshProcessOnTheRoadsFile)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RoadProcessFirstAndWarmRoad)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

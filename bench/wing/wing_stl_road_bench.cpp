// The whole road of a wing export: a saved 10-panel project folder (about 200 ribs with the
// automatic ones) loaded, its ribs and sections recomputed, its surfaces stitched and capped,
// the full wing built and checked, and its STL bytes made; beside it a memcpy of as many bytes.
// The whole-process rows run the road in a fresh process up to the written STL file, beside
// admesh reading and checking that file in its own process, at four rib spacings (about 98,000
// to 720,000 facets): wall time and peak memory of each, and the first road of the process
// against the second. After the run the summary prints both ratios per size beside the goal.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "../BenchSummaries.h"
#include "BenchWing.h"
#include "platform/files/Spawn.h"
#include "wing/project/Progetto.h"
#include "wing/stl/StlWrite.h"

namespace {

// The in-process rows' wing: 21 ribs a panel, the ends included, after the recomputation.
constexpr int kRoadRibsPerPanel = 21;
// The process rows' sizes, in ribs a panel: about 98,000, 187,000, 365,000 and 720,000 facets.
constexpr int kProcessRibsPerPanel[] = {11, 21, 41, 81};
constexpr int kFullWing = 2;
// Goal of the process rows: at most this many times admesh's wall time and peak memory.
constexpr double kAdmeshRatioGoal = 2.0;

std::string ProjectName(int ribsPerPanel) { return "Bench road " + std::to_string(ribsPerPanel); }

// Saves a tapered, swept wing with dihedral and washout under a private data folder, once per
// size; false when it could not be saved.
bool SaveProject(int ribsPerPanel) {
  static std::map<int, bool> saved;
  static const std::filesystem::path home = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("halvane_road_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("HALVANEMOLD_HOME", folder.c_str(), 1);
    return folder;
  }();
  // The data folder goes with the process.
  static struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } cleanup{home};
  if (const auto at = saved.find(ribsPerPanel); at != saved.end()) return at->second;
  CProgetto project("", 1);
  project.Nome = ProjectName(ribsPerPanel);
  project.DistanzaFraSemialiMM = 0.0;
  benchwing::BuildWing(project, benchwing::kPanelLengthMM / (ribsPerPanel - 1));
  return saved[ribsPerPanel] = project.SalvaProgetto() == 1;
}

// Folder to bytes; 0 bytes when a step failed.
std::size_t Road(std::string& bytes) {
  bytes.clear();
  CProgetto project(ProjectName(kRoadRibsPerPanel), 1);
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
    return SaveProject(kRoadRibsPerPanel) ? Road(bytes) : 0;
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
  state.counters["facets"] =
      static_cast<double>((RoadBytes() - stl::kHeaderBytes - stl::kCountBytes) / stl::kFacetBytes);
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

std::string RoadFile(int ribsPerPanel) {
  return (std::filesystem::temp_directory_path() / ("halvanemold-bench-road-" + std::to_string(ribsPerPanel) + ".stl"))
      .string();
}
std::string TimesFile() {
  return (std::filesystem::temp_directory_path() / "halvanemold-bench-road-times.txt").string();
}

// Every process run of each size, for the summary: wall seconds and peak MiB.
struct SizeRuns {
  std::vector<double> roadSeconds, roadMiB, admeshSeconds, admeshMiB;
  long facets = 0;
};
std::map<int, SizeRuns>& Runs() {
  static std::map<int, SizeRuns> runs;
  return runs;
}

// The road process from its start to its end; with twice, two roads and their own times.
void RoadProcess(benchmark::State& state, bool twice) {
  const int ribs = static_cast<int>(state.range(0));
  if (!SaveProject(ribs)) {
    state.SkipWithError("the project could not be saved");
    return;
  }
  std::vector<std::string> args{ProjectName(ribs), RoadFile(ribs)};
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
    if (twice) {
      std::ifstream(TimesFile()) >> first >> second;
    } else {
      Runs()[ribs].roadSeconds.push_back(run.seconds);
      Runs()[ribs].roadMiB.push_back(run.peakMiB);
    }
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(RoadFile(ribs), ec);
  const long facets = ec ? 0 : static_cast<long>((bytes - stl::kHeaderBytes - stl::kCountBytes) / stl::kFacetBytes);
  Runs()[ribs].facets = facets;
  state.counters["facets"] = static_cast<double>(facets);
  state.counters["peak_MiB"] = peak;
  if (!twice) return;
  state.counters["first_road_ms"] = first;
  state.counters["warm_road_ms"] = second;
  state.counters["first/warm"] = second > 0.0 ? first / second : 0.0;
}
void BM_RoadProcessToStlFile(benchmark::State& state) { RoadProcess(state, false); }
void BM_RoadProcessFirstAndWarmRoad(benchmark::State& state) { RoadProcess(state, true); }

void BM_AdmeshProcessOnTheRoadsFile(benchmark::State& state) {
  const int ribs = static_cast<int>(state.range(0));
  const std::filesystem::path admesh = platform::FindExecutable("admesh");
  if (admesh.empty() || !std::filesystem::exists(RoadFile(ribs))) {
    state.SkipWithError(admesh.empty() ? "admesh is not installed (scripts/setup installs it)"
                                       : "run the road process row of this size first");
    return;
  }
  ProcessRun run;
  double peak = 0.0;
  for (auto _ : state) {
    if (!RunProcess(admesh.string(), {RoadFile(ribs)}, run)) {
      state.SkipWithError("admesh failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
    Runs()[ribs].admeshSeconds.push_back(run.seconds);
    Runs()[ribs].admeshMiB.push_back(run.peakMiB);
  }
  state.counters["peak_MiB"] = peak;
}

// Each size's road, then admesh on the file it wrote; the first and warm road at the middle size.
bool RegisterProcessRows() {
  for (const int ribs : kProcessRibsPerPanel) {
    benchmark::RegisterBenchmark("BM_RoadProcessToStlFile", BM_RoadProcessToStlFile)
        ->Arg(ribs)
        ->ArgName("ribs_per_panel")
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("BM_AdmeshProcessOnTheRoadsFile", BM_AdmeshProcessOnTheRoadsFile)
        ->Arg(ribs)
        ->ArgName("ribs_per_panel")
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
  }
  benchmark::RegisterBenchmark("BM_RoadProcessFirstAndWarmRoad", BM_RoadProcessFirstAndWarmRoad)
      ->Arg(kRoadRibsPerPanel)
      ->ArgName("ribs_per_panel")
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  return true;
}
const bool processRowsRegistered = RegisterProcessRows();

double Median(std::vector<double> v) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// Per size: the medians of every run of both processes (run with --benchmark_repetitions=3 for
// the published figures), their ratios and the goal; true when every size that ran meets it.
bool PrintAdmeshSummary() {
  if (Runs().empty()) return true;
  std::printf("\nWing road process beside admesh (medians; goal: at most %.1fx admesh in wall time and peak memory)\n",
              kAdmeshRatioGoal);
  std::printf("%8s %8s %10s %10s %7s %10s %10s %7s  %s\n", "ribs", "facets", "road ms", "admesh ms", "time", "road MiB",
              "admesh MiB", "memory", "goal");
  bool met = true;
  for (const auto& [ribs, r] : Runs()) {
    const double rs = Median(r.roadSeconds), as = Median(r.admeshSeconds);
    const double rm = Median(r.roadMiB), am = Median(r.admeshMiB);
    const double time = rs / as, memory = rm / am;
    const bool ok = time <= kAdmeshRatioGoal && memory <= kAdmeshRatioGoal;
    met = met && ok;
    std::printf("%8d %8ld %10.1f %10.1f %6.2fx %10.1f %10.1f %6.2fx  %s\n", ribs, r.facets, 1000.0 * rs, 1000.0 * as,
                time, rm, am, memory,
                std::isnan(time) || std::isnan(memory) ? "not measured"
                : ok                                   ? "met"
                                                       : "NOT met");
  }
  return met;
}
const bool summaryAdded = benchsummaries::Add(PrintAdmeshSummary);

}  // namespace

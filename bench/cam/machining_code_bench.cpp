// The machining-code writer on the program of 12,800 profiled stars (four depth passes each,
// about two million lines through the shipped millimetre configuration) beside an awk floor
// that prints the same lines from a table of their numbers, in the same run. The floor's output
// is compared with ours byte for byte first; the summary prints both rates, their ratio and the
// goals (at least 60 MB/s, and at least twice the floor).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "CamBenchSummary.h"
#include "cam/CamServices.h"
#include "cam/machines/GcodeWriter.h"
#include "cam/machines/MachineConf.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/files/Spawn.h"

namespace {

// 160 x 80 stars make the 12,800 contours. A star's tips reach 16 from its centre, so at a pitch
// of 40 the nearest tips of two neighbours lie 40 - 2 * 16 = 8 apart, more than the cutter's
// diameter of 6.
constexpr int kColumns = 160;
constexpr int kRows = 80;
constexpr int kStarPoints = 12;
constexpr double kPitch = 40;
constexpr double kGoalMegabytesPerSecond = 60;
constexpr double kGoalTimesFloor = 2;

// Prefers the memory-backed /dev/shm so that disk speed weighs little on either timing; the
// process id keeps concurrent runs apart.
std::filesystem::path Folder() {
  const std::filesystem::path shm = "/dev/shm";
  std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
  base /= "halvane-bench-machining-" + std::to_string(::getpid());
  std::filesystem::create_directories(base);
  return base;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The drawing, its profiling toolpath with its paths made, and the configuration.
struct Program {
  CVessaCurves container;
  CToolpathParam toolpath;
  CMachineConf conf;
  // Must stay declared before output, whose initialiser reads it.
  std::filesystem::path folder = Folder();
  std::filesystem::path output = folder / "stars.ngc";
  bool ready = false;

  Program() {
    cam::InstallCamServices(nullptr);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        CCadElement outline(0);
        // Runs one step past the 24 vertices: at i = 24 the modulo brings the angle back to
        // exactly 0 and the radius to 16, so the last point equals the first to the bit and the
        // outline closes.
        for (int i = 0; i <= 2 * kStarPoints; ++i) {
          const double a = std::numbers::pi * (i % (2 * kStarPoints)) / kStarPoints, r = i % 2 ? 11.0 : 16.0;
          const double x = column * kPitch + r * std::cos(a), y = row * kPitch + r * std::sin(a);
          if (i == 0) {
            StartPolyline(outline, x, y);
          } else {
            outline.AddVertexXY(x, y);
          }
        }
        CCadElement& region = *container.NewElement();
        region.SetRegion(outline, false, false, 0);
        cam::Machining(region, true);
        toolpath.elementIds.push_back(region.GetId());
      }
    }
    toolpath.name = "stars";
    toolpath.kind = kToolpathProfiling;
    toolpath.id = 1;
    toolpath.tool.type = kToolSlotDrill;
    toolpath.tool.name = "slot 6";
    toolpath.tool.diameter = 6;
    toolpath.tool.fluteLength = 20;
    toolpath.tool.stepdown = 2;
    toolpath.tool.feedRate = 10;
    toolpath.tool.plungeRate = 4;
    toolpath.tool.spindleSpeed = 12000;
    // With the stepdown of 2 this depth of 8 gives the four passes: 8 / 2 = 4.
    toolpath.finalDepth = 8;
    toolpath.machineSafeZ = 15;
    toolpath.homeZ = 25;
    // The configuration is loaded only once the paths are made; a failure of either leaves ready
    // false, which the benchmark checks before it writes.
    ready = toolpath.GenerateStage1(container, true) == 1 && conf.Load(HALVANE_MACHINE_CONF) == 1;
  }
  ~Program() {
    cam::UninstallCamServices();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  bool Write() {
    cam::ExportChoice choice;
    choice.thickness = 10;
    return cam::WriteMachiningFile(conf, container, {&toolpath}, choice, output);
  }
};

// Built on the first call and kept until the process exits, so making the stars and their paths
// stays outside the timed loop.
Program& TheProgram() {
  static Program program;
  return program;
}

// The floor's input: one format per distinct line shape (the words with their numbers replaced by
// conversions of the same number of decimals), and per line its format and numbers.
void WriteFloorTable(const std::string& program, const std::filesystem::path& formats,
                     const std::filesystem::path& rows) {
  // Numbers the formats from 0 in order of first appearance. The formats file gets them in the
  // same order, so id n is its line n + 1, which the awk script stores as f[n].
  std::map<std::string, int> ids;
  std::ofstream table(rows, std::ios::binary), shapes(formats, std::ios::binary);
  std::istringstream lines(program);
  std::string line;
  while (std::getline(lines, line)) {
    std::string format, numbers;
    std::istringstream words(line);
    std::string word;
    bool firstWord = true;
    while (words >> word) {
      if (!firstWord) format += ' ';
      firstWord = false;
      // A number word is a capital letter followed only by digits, minus signs and points;
      // anything else, comments included, goes into the format as literal text.
      const bool number = word.size() > 1 && std::isupper(static_cast<unsigned char>(word[0])) &&
                          word.find_first_not_of("-0123456789.", 1) == std::string::npos;
      if (!number) {
        // A percent sign is doubled so that awk's printf prints it instead of reading a
        // conversion.
        for (char ch : word) format += ch == '%' ? std::string("%%") : std::string(1, ch);
        continue;
      }
      // "X-16.250" has its point at index 4 of 8 characters, so 8 - 4 - 1 = 3 decimals: the format
      // gets "X%.3f" and the row " -16.250".
      const std::size_t point = word.find('.');
      const std::size_t decimals = point == std::string::npos ? 0 : word.size() - point - 1;
      format += word[0] + std::string("%.") + std::to_string(decimals) + "f";
      numbers += ' ' + word.substr(1);
    }
    // The size is read before the insertion, so a new format takes the next free id; a known one
    // keeps its own.
    auto [it, added] = ids.emplace(format, static_cast<int>(ids.size()));
    if (added) shapes << format << '\n';
    table << it->second << numbers << '\n';
  }
}

// FNR equals NR only while awk reads its first file, so the formats must come before the rows.
// Each row then picks its format by $1 and passes up to eight numbers; awk keeps the file named by
// out open, so the lines follow one another.
constexpr const char* kFloorScript =
    "FNR == NR { f[FNR - 1] = $0 \"\\n\"; next }"
    " { printf(f[$1], $2, $3, $4, $5, $6, $7, $8, $9) > out }";

struct Rates {
  double bytes = 0;
  double writer = 0, floor = 0;  // seconds, summed over the iterations
  int iterations = 0;
  bool same = false;
};
// Carries the figures from the benchmark to Summarise, which runs after it; seconds and iterations
// add up if the benchmark is repeated.
Rates& TheRates() {
  static Rates rates;
  return rates;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_MachiningCodeBesideAwk(benchmark::State& state) {
  Program& p = TheProgram();
  if (!p.ready || !p.Write()) {
    state.SkipWithError("the stars' toolpath or the configuration could not be made");
    return;
  }
  const std::string ours = ReadAll(p.output);
  const std::filesystem::path formats = p.folder / "formats", rows = p.folder / "rows", floor = p.folder / "floor.ngc";
  WriteFloorTable(ours, formats, rows);
  const std::vector<std::string> awk = {"-v", "out=" + floor.string(), kFloorScript, formats.string(), rows.string()};
  if (!platform::SpawnAndWait("awk", awk).Succeeded()) {
    state.SkipWithError("awk did not run");
    return;
  }
  // This first write and awk run are untimed: they supply the table and the byte comparison.
  Rates& r = TheRates();
  r.same = ReadAll(floor) == ours;
  r.bytes = static_cast<double>(ours.size());
  // Writer and floor take turns within each iteration, so a change in the machine's load tends to
  // touch both. The floor's time includes starting awk and reading its two files.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool written = p.Write();
    const double w = Seconds(start);
    const auto floorStart = std::chrono::steady_clock::now();
    const bool ran = platform::SpawnAndWait("awk", awk).Succeeded();
    const double f = Seconds(floorStart);
    if (!written || !ran) {
      state.SkipWithError("a write failed");
      return;
    }
    r.writer += w;
    r.floor += f;
    ++r.iterations;
    // Only the writer's seconds count as the iteration's time; awk's share goes to the floor's sum
    // alone.
    state.SetIterationTime(w);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(r.bytes) * state.iterations());
  // Bytes of one output times runs over summed seconds: 60 MB written 3 times in 2 s gives 90
  // MB/s.
  state.counters["writer_MBps"] = benchmark::Counter(r.bytes * r.iterations / r.writer / 1e6);
  state.counters["awk_MBps"] = benchmark::Counter(r.bytes * r.iterations / r.floor / 1e6);
  state.counters["lines"] = benchmark::Counter(static_cast<double>(std::count(ours.begin(), ours.end(), '\n')));
}

BENCHMARK(BM_MachiningCodeBesideAwk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The rates against the goals; false when the floor's lines were not ours.
bool Summarise() {
  const Rates& r = TheRates();
  // Nothing was timed, for instance when a filter left the benchmark out: there are no rates to
  // divide, and the exit status stays unaffected.
  if (r.iterations == 0) return true;
  const double writer = r.bytes * r.iterations / r.writer / 1e6, floor = r.bytes * r.iterations / r.floor / 1e6;
  std::printf(
      "machining code: %.1f MB/s, awk floor %.1f MB/s (same bytes: %s), ratio %.2fx; goals: >= %.0f MB/s %s,"
      " >= %.0fx the floor %s\n",
      writer, floor, r.same ? "yes" : "NO", writer / floor, kGoalMegabytesPerSecond,
      writer >= kGoalMegabytesPerSecond ? "met" : "NOT met", kGoalTimesFloor,
      writer >= kGoalTimesFloor * floor ? "met" : "NOT met");
  if (!r.same) std::fprintf(stderr, "the awk floor's lines differ from the writer's\n");
  // A missed goal is only printed; differing bytes alone make the bench fail.
  return r.same;
}
// The initialiser registers the summary before main runs; the list is a function-local static,
// made on first use, so the order in which source files are initialised does not matter.
const bool kSummarised = cambench::AddSummary(Summarise);

}  // namespace

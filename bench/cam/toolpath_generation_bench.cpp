// Toolpath generation on drawings of 50 to 3,200 star-shaped regions (24 vertices each):
// profiling (stage 1) and area clearance by zigzags, each timed beside the polygon-clipping
// library's offsets of the same contours in the same run; the ratio counter is generator time
// over library time. The closed paths' areas are compared with the library's offsets' areas.
// The summary prints the worst ratio over the sizes and the goal of each row. Without the
// library the generators run alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CamBenchSummary.h"
#include "cam/CamServices.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementMeasures.h"

#ifdef HALVANE_BENCH_CAM_PEER
#include <clipper.hpp>
#endif

namespace {

constexpr int kStarPoints = 12;
constexpr double kPitch = 40;

struct Drawing {
  CVessaCurves container;
  std::vector<std::int32_t> ids;
  std::vector<std::vector<VessaPoint>> outlines;
};

// stars regions in rows of twice as many columns.
std::unique_ptr<Drawing> StarDrawing(int stars) {
  auto d = std::make_unique<Drawing>();
  const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(stars / 2.0))));
  const int columns = stars / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      std::vector<VessaPoint> points;
      for (int i = 0; i < 2 * kStarPoints; ++i) {
        const double a = std::numbers::pi * i / kStarPoints, r = i % 2 ? 11.0 : 16.0;
        points.push_back({column * kPitch + r * std::cos(a), row * kPitch + r * std::sin(a)});
      }
      CCadElement outline(0);
      StartPolyline(outline, points[0].x, points[0].y);
      for (std::size_t i = 1; i < points.size(); ++i) outline.AddVertexXY(points[i].x, points[i].y);
      outline.AddVertexXY(points[0].x, points[0].y);
      CCadElement& region = *d->container.NewElement();
      region.SetRegion(outline, false, false, 0);
      cam::Machining(region, true);
      d->ids.push_back(region.GetId());
      d->outlines.push_back(points);
    }
  }
  return d;
}

void Configure(CToolpathParam& t, int kind, const std::vector<std::int32_t>& ids) {
  t.name = "bench";
  t.kind = kind;
  t.id = 1;
  t.elementIds = ids;
  t.tool.type = kToolSlotDrill;
  t.tool.name = "slot";
  t.tool.diameter = 6;
  t.tool.fluteLength = 20;
  t.tool.stepover = 2;
  t.finalDepth = 3;
}

#ifdef HALVANE_BENCH_CAM_PEER
constexpr double kScale = 1e4;
constexpr double kArcTolerance = 0.01;

// The same contours offset by each distance, one library call per contour and distance; the
// summed area of the offsets by the distance areaOf.
double PeerOffsets(const Drawing& d, const std::vector<double>& distances, double areaOf) {
  double area = 0;
  for (const auto& outline : d.outlines) {
    ClipperLib::Path path;
    for (const VessaPoint& p : outline)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
    for (double distance : distances) {
      ClipperLib::ClipperOffset offset(2.0, kArcTolerance * kScale);
      offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
      ClipperLib::Paths solution;
      offset.Execute(solution, distance * kScale);
      if (distance == areaOf)
        for (const auto& s : solution) area += std::fabs(ClipperLib::Area(s)) / (kScale * kScale);
    }
  }
  return area;
}
#endif

struct Cell {
  double generator = 0, peer = 0;  // seconds per run
  double area = 0, peerArea = 0;
  double length = 0;  // of the closed paths
};

// The summed area and length of the closed paths the generator left (the area clearance's
// finishing contours, the profiles).
void MeasureClosedPaths(Drawing& d, Cell& cell) {
  for (std::int32_t id : d.ids) {
    CEntityMachining* m = cam::Machining(*d.container.FindById(id));
    CVessaCurves& paths = m->Paths(1);
    for (int i = 0; i < paths.GetSize(); ++i) {
      CCadElement& p = *paths.GetAt(i);
      if (!p.IsClosed()) continue;
      cell.area += GetPathSignedArea(p.GetCurve(), true);
      cell.length += GetLength(p);
    }
  }
}
struct Row {
  double goal;
  std::map<int, Cell> sizes;
};
std::map<std::string, Row>& Rows() {
  static std::map<std::string, Row> rows;
  return rows;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One generation of the kind over the drawing beside the library's offsets by peerDistances;
// the closed paths are compared with the offsets by areaOf.
void GenerateBeside(benchmark::State& state, const char* row, double goal, int kind,
                    const std::vector<double>& peerDistances, double areaOf) {
  cam::InstallCamServices(nullptr);
  auto drawing = StarDrawing(static_cast<int>(state.range(0)));
  CToolpathParam t;
  Configure(t, kind, drawing->ids);
  double generator = 0, peer = 0, peerArea = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(t.GenerateStage1(drawing->container, true));
    const double g = Seconds(start);
    generator += g;
    double p = 0;
#ifdef HALVANE_BENCH_CAM_PEER
    const auto peerStart = std::chrono::steady_clock::now();
    peerArea = PeerOffsets(*drawing, peerDistances, areaOf);
    p = Seconds(peerStart);
    peer += p;
#else
    (void)peerDistances;
    (void)areaOf;
#endif
    state.SetIterationTime(g + p);
  }
  state.counters["generator_ms"] = benchmark::Counter(1e3 * generator / static_cast<double>(state.iterations()));
  if (peer > 0) {
    state.counters["clipper_ms"] = benchmark::Counter(1e3 * peer / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(generator / peer);
  }
  state.counters["contours"] = benchmark::Counter(static_cast<double>(drawing->ids.size()));
  const double n = static_cast<double>(state.iterations());
  Row& r = Rows().try_emplace(row, Row{goal, {}}).first->second;
  Cell& cell = r.sizes[static_cast<int>(state.range(0))];
  cell = Cell{generator / n, peer / n, 0, peerArea, 0};
  MeasureClosedPaths(*drawing, cell);
  cam::UninstallCamServices();
}

constexpr double kProfilingGoal = 3;
constexpr double kAreaClearanceGoal = 4;

void BM_ProfilingBesideClipper(benchmark::State& state) {
  GenerateBeside(state, "profiling", kProfilingGoal, kToolpathProfiling, {3.0}, 3.0);
}
void BM_AreaClearanceBesideClipper(benchmark::State& state) {
  // The zigzag method needs the region offset inwards by the tool radius and by one step more.
  GenerateBeside(state, "area clearance", kAreaClearanceGoal, kToolpathAreaClearance, {-3.0, -5.0}, -3.0);
}

BENCHMARK(BM_ProfilingBesideClipper)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Arg(3200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaClearanceBesideClipper)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Arg(3200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Per row: the ratio at each size, the worst, the goal and whether it is met; false when the
// areas disagreed somewhere.
bool Summarise() {
  bool agreed = true;
  for (const auto& [name, row] : Rows()) {
    double worst = 0;
    int worstAt = 0;
    std::string line;
    for (const auto& [stars, cell] : row.sizes) {
      if (!(cell.peer > 0)) continue;
      const double ratio = cell.generator / cell.peer;
      line += " " + std::to_string(stars) + ": " + std::to_string(ratio).substr(0, 4) + "x";
      if (ratio > worst) worst = ratio, worstAt = stars;
      // Within the model tolerance all along the paths.
      if (std::fabs(cell.area - cell.peerArea) > GetModelTolerance() * cell.length) {
        std::fprintf(stderr, "%s at %d stars: closed paths' area %.6g, the library's offsets %.6g\n", name.c_str(),
                     stars, cell.area, cell.peerArea);
        agreed = false;
      }
    }
    if (worstAt == 0) continue;
    std::printf("%s beside Clipper:%s; worst %.2fx at %d stars; goal <= %.0fx %s\n", name.c_str(), line.c_str(), worst,
                worstAt, row.goal, worst <= row.goal ? "met" : "NOT met");
  }
  return agreed;
}
const bool kSummarised = cambench::AddSummary(Summarise);

}  // namespace

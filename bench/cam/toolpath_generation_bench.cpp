// Toolpath generation on a drawing of 200 star-shaped regions (24 vertices each): profiling
// (stage 1) and area clearance by zigzags, each timed beside the polygon-clipping library's
// offsets of the same contours in the same run; the ratio counter is generator time over
// library time. Without the library the generators run alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "cam/CamServices.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"

#ifdef HALVANE_BENCH_CAM_PEER
#include <clipper.hpp>
#endif

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kStarPoints = 12;
constexpr double kPitch = 40;

struct Drawing {
  CVessaCurves container;
  std::vector<std::int32_t> ids;
  std::vector<std::vector<VessaPoint>> outlines;
};

std::unique_ptr<Drawing> StarDrawing() {
  auto d = std::make_unique<Drawing>();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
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

// The same contours offset by each distance, one library call per contour and distance.
std::size_t PeerOffsets(const Drawing& d, const std::vector<double>& distances) {
  std::size_t vertices = 0;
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
      for (const auto& s : solution) vertices += s.size();
    }
  }
  return vertices;
}
#endif

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One generation of the kind over the drawing beside the library's offsets by peerDistances.
void GenerateBeside(benchmark::State& state, int kind, const std::vector<double>& peerDistances) {
  cam::InstallCamServices(nullptr);
  auto drawing = StarDrawing();
  CToolpathParam t;
  Configure(t, kind, drawing->ids);
  double generator = 0, peer = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(t.GenerateStage1(drawing->container, true));
    const double g = Seconds(start);
    generator += g;
    double p = 0;
#ifdef HALVANE_BENCH_CAM_PEER
    const auto peerStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PeerOffsets(*drawing, peerDistances));
    p = Seconds(peerStart);
    peer += p;
#else
    (void)peerDistances;
#endif
    state.SetIterationTime(g + p);
  }
  state.counters["generator_ms"] = benchmark::Counter(1e3 * generator / static_cast<double>(state.iterations()));
  if (peer > 0) {
    state.counters["clipper_ms"] = benchmark::Counter(1e3 * peer / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(generator / peer);
  }
  state.counters["contours"] = benchmark::Counter(static_cast<double>(drawing->ids.size()));
  cam::UninstallCamServices();
}

void BM_ProfilingBesideClipper(benchmark::State& state) {
  GenerateBeside(state, kToolpathProfiling, {3.0});
}
void BM_AreaClearanceBesideClipper(benchmark::State& state) {
  // The zigzag method offsets each region inwards twice: by the tool radius and by one step more.
  GenerateBeside(state, kToolpathAreaClearance, {-3.0, -5.0});
}

BENCHMARK(BM_ProfilingBesideClipper)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaClearanceBesideClipper)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

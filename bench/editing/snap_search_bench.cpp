// The drawing-wide snap search over a 100,000-element drawing (lines, arcs, circles and polylines
// with an arc, all drawn): one full round of steps with the point modes and the pairing modes at
// a cursor resting on an element, and the same while a line is being drawn (the extension and
// parallel snaps look at every element each step). Reported in elements per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/snap/SnapSearch.h"
#include "kernel/Tolerance.h"

namespace {

constexpr int kElements = 100000;
constexpr int kPerRow = 300;
constexpr double kSpacing = 3.0;   // mm between neighbouring elements
constexpr double kAperture = 0.2;  // mm: a 4-pixel box at 20 pixels per mm
// Every mode of one element and of pairs.
constexpr std::uint32_t kModes = kSnapEndPoint | kSnapMidPoint | kSnapCentre | kSnapQuadrant | kSnapIntersection |
                                 kSnapNearest | kSnapExtendedIntersection | kSnapExtendedSelfIntersection | kSnapVertex;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

std::unique_ptr<CVessaCurves> Drawing() {
  VessaSetStartupTolerances();
  auto c = std::make_unique<CVessaCurves>();
  for (int i = 0; i < kElements; ++i) {
    const double x = (i % kPerRow) * kSpacing, y = (i / kPerRow) * kSpacing;
    CCadElement& e = *c->NewElement();
    switch (i % 4) {
      case 0:
        SetLine(e, At(x, y), At(x + 2, y + 1), kTypeLine);
        break;
      case 1:
        SetArcCentreSweep(e, At(x + 1, y), At(x, y), std::numbers::pi / 2);
        break;
      case 2:
        e.SetCircleCurve({x, y}, 1.0);
        break;
      default:
        StartPolyline(e, x, y);
        e.AddVertexXY(x + 1, y);
        e.AddArcSegment({x + 1, y + 0.5}, 0.5, -std::numbers::pi / 2, std::numbers::pi, 1, false);
        break;
    }
    e.SetDrawn(true);
  }
  return c;
}

// Steps until the walk has passed the last element once.
void Round(COSnapSearch& search, CVessaCurves& c, CElencoOSnap& list, const editing::SnapStepInput& input) {
  do {
    search.FindOSnap(c, list, input);
  } while (search.GetResumeIndex() < c.GetSize());
}

void RunRounds(benchmark::State& state, bool drawing) {
  auto c = Drawing();
  std::int64_t now = 0;
  CElencoOSnap list([&now] { return now; });
  COSnapSearch search([&now] { return now; });
  CCadElement building(0);
  SetLine(building, At(-10, -10), At(1, 0.5), kTypeLine);
  editing::SnapStepInput input;
  // On the first line of the middle row.
  input.cursor = {(kPerRow / 2) * kSpacing + 1, 1.0 * (kElements / kPerRow / 2) * kSpacing + 0.5};
  input.aperture = kAperture;
  input.modes = kModes | (drawing ? kSnapExtension | kSnapParallel : 0u);
  input.from = {-10, -10};
  input.underConstruction = drawing ? &building : nullptr;
  for (auto _ : state) {
    Round(search, *c, list, input);
    now += 100;  // the views' timer
  }
  benchmark::DoNotOptimize(list.GetSize());
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_SnapSearchRound(benchmark::State& state) { RunRounds(state, false); }
void BM_SnapSearchRoundWhileDrawing(benchmark::State& state) { RunRounds(state, true); }
BENCHMARK(BM_SnapSearchRound)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SnapSearchRoundWhileDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

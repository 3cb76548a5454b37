// Moving and rotating 100,000 mixed elements (lines, arcs, circles and polylines with an arc) one
// by one, as the move and rotate commands do, beside translating the same kernel curves directly:
// what the per-type dispatch, payload and machining steps add over the bare curve maps.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"

namespace {

constexpr int kElements = 100000;
constexpr int kKinds = 4;
constexpr double kSpacing = 3.0;  // mm between neighbouring elements

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

std::unique_ptr<CVessaCurves> MixedElements() {
  VessaSetStartupTolerances();
  auto c = std::make_unique<CVessaCurves>();
  for (int i = 0; i < kElements; ++i) {
    const double x = (i % 300) * kSpacing, y = (i / 300) * kSpacing;
    CCadElement& e = *c->NewElement();
    switch (i % kKinds) {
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
  }
  return c;
}

void BM_MoveMixedElements(benchmark::State& state) {
  auto c = MixedElements();
  double step = 1.0;
  for (auto _ : state) {
    for (int i = 0; i < c->GetSize(); ++i) Move(*c->GetAt(i), step, -step);
    step = -step;
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_MoveMixedElements)->Unit(benchmark::kMillisecond);

void BM_RotateMixedElements(benchmark::State& state) {
  auto c = MixedElements();
  const CPunto2D pivot = At(450, 500);
  for (auto _ : state)
    for (int i = 0; i < c->GetSize(); ++i) Rotate(*c->GetAt(i), pivot, 0.01);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_RotateMixedElements)->Unit(benchmark::kMillisecond);

// The peer: the same curves translated by the kernel alone, no element bookkeeping.
void BM_TranslateKernelCurvesOnly(benchmark::State& state) {
  auto c = MixedElements();
  double step = 1.0;
  for (auto _ : state) {
    for (int i = 0; i < c->GetSize(); ++i) VessaCurveTranslate(c->GetAt(i)->GetCurve(), {step, -step});
    step = -step;
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_TranslateKernelCurvesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

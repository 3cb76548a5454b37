// Throughput of the curve queries the drawing, snapping and intersection code call per sample:
// point evaluation and closest point on a line, an arc, a path of 10,000 vertices (with arcs)
// and a cubic spline of 1,000 spans.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace {

VessaCurve* MakeLine() { return VessaCurveNewLine({0, 0}, {100, 40}); }

VessaCurve* MakeArc() { return VessaCurveNewArcByAngles({0, 0}, 50, 0.3, 2.0, 1); }

// A zig-zag of 10,000 vertices whose every third segment is an arc.
VessaCurve* MakePath() {
  VessaCurve* c = VessaCurveNewPathAt({0, 0}, 10000);
  for (int i = 1; i < 10000; ++i) {
    const VessaPoint p{i * 1.0, (i % 2) * 1.0};
    if (i % 3 == 0)
      VessaCurvePathArcTo(c, {i - 0.5, (i % 2) * 1.0 - 0.2}, p);
    else
      VessaCurvePathLineTo(c, p);
  }
  return c;
}

// Clamped cubic over a sine wave: 1,003 control points, 1,000 knot spans.
VessaCurve* MakeSpline() {
  const int n = 1003;
  VessaCurve* c = VessaCurveNewSpline(n, 4, 2);
  std::vector<VessaPoint> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = VessaPoint{i * 1.0, 5.0 * std::sin(i * 0.1)};
  VessaSplineSetPoints(VessaCurveSpline(c), pts.data());
  VessaCurveFinishSpline(c);
  return c;
}

using Maker = VessaCurve* (*)();

void Evaluate(benchmark::State& state, Maker make) {
  VessaToleranceScope scope;
  VessaSetStartupTolerances();
  VessaCurve* c = make();
  const double a = c->start.t, span = c->end.t - c->start.t;
  const int steps = 4096;
  VessaParam p = c->start;
  int i = 0;
  for (auto _ : state) {
    p.t = a + span * (i++ % steps) / steps;
    VessaPoint out[2];
    benchmark::DoNotOptimize(VessaCurveEvaluate(c, p, 1, out));
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
  VessaCurveFree(c);
}

void Project(benchmark::State& state, Maker make) {
  VessaToleranceScope scope;
  VessaSetStartupTolerances();
  VessaCurve* c = make();
  const VessaBox& b = c->extents;
  int i = 0;
  for (auto _ : state) {
    const double u = (i++ % 97) / 97.0;
    const VessaPoint q{b.minX + (b.maxX - b.minX) * u, b.maxY + 3.0 - 6.0 * u};
    VessaPoint foot;
    VessaParam at;
    benchmark::DoNotOptimize(VessaCurveProject(c, q, &at, foot));
    benchmark::DoNotOptimize(foot);
  }
  state.SetItemsProcessed(state.iterations());
  VessaCurveFree(c);
}

}  // namespace

BENCHMARK_CAPTURE(Evaluate, line, MakeLine);
BENCHMARK_CAPTURE(Evaluate, arc, MakeArc);
BENCHMARK_CAPTURE(Evaluate, path10000, MakePath);
BENCHMARK_CAPTURE(Evaluate, spline1000, MakeSpline);
BENCHMARK_CAPTURE(Project, line, MakeLine);
BENCHMARK_CAPTURE(Project, arc, MakeArc);
BENCHMARK_CAPTURE(Project, path10000, MakePath);
BENCHMARK_CAPTURE(Project, spline1000, MakeSpline);

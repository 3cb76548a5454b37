// Cost of the intersection and sampling work a drawing asks for in bulk: every pair of 2,000
// mixed curves (lines, arcs, paths with arcs, splines) through VessaCurveIntersect, as breaking
// at intersections does, and tessellating long splines in the callers' batches of ten points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Sample.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/splines/Spline.h"

namespace {

// 2,000 curves of 20..80 mm scattered over a 1,000 mm square, a quarter of each kind. A fixed
// seed keeps the set, and so the amount of work, the same from run to run.
std::vector<VessaCurve*> MixedCurves(int n) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> place(0.0, 1000.0), size(20.0, 80.0), angle(0.0, 6.283185307179586);
  std::vector<VessaCurve*> curves;
  curves.reserve(n);
  for (int i = 0; i < n; ++i) {
    const VessaPoint at{place(random), place(random)};
    const double s = size(random), a = angle(random);
    const VessaPoint to{at.x + s * std::cos(a), at.y + s * std::sin(a)};
    switch (i % 4) {
      case 0:
        curves.push_back(VessaCurveNewLine(at, to));
        break;
      case 1:
        curves.push_back(VessaCurveNewArcByAngles(at, s / 2, a, 1.0 + a / 2, 1));
        break;
      case 2: {
        VessaCurve* p = VessaCurveNewPathAt(at, 12);
        for (int k = 1; k <= 10; ++k) {
          const VessaPoint v{at.x + k * s / 10 * std::cos(a), at.y + k * s / 10 * std::sin(a) + (k % 2) * s / 8};
          if (k % 3 == 0) {
            VessaCurvePathTangentArcTo(p, v);
          } else {
            VessaCurvePathLineTo(p, v);
          }
        }
        curves.push_back(p);
        break;
      }
      default: {
        VessaPoint fit[6];
        for (int k = 0; k < 6; ++k) {
          fit[k] = VessaPoint{at.x + k * s / 5 * std::cos(a) - (k % 2) * s / 6 * std::sin(a),
                              at.y + k * s / 5 * std::sin(a) + (k % 2) * s / 6 * std::cos(a)};
        }
        curves.push_back(VessaCurveNewSplineThrough(fit, 6));
        break;
      }
    }
  }
  return curves;
}

void BM_AllPairsIntersect2000(benchmark::State& state) {
  VessaToleranceScope scope;
  VessaSetStartupTolerances();
  std::vector<VessaCurve*> curves = MixedCurves(2000);
  long found = 0;
  for (auto _ : state) {
    found = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      for (std::size_t j = i + 1; j < curves.size(); ++j) {
        VessaList* list = VessaListNew();
        found += VessaCurveIntersect(curves[i], curves[j], list);
        VessaListFreeAll(list, VessaFree);
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["intersections"] = static_cast<double>(found);
  state.counters["pairs/s"] = benchmark::Counter(2000.0 * 1999.0 / 2.0, benchmark::Counter::kIsIterationInvariantRate);
  for (VessaCurve* c : curves) VessaCurveFree(c);
}
BENCHMARK(BM_AllPairsIntersect2000)->Unit(benchmark::kMillisecond);

// An interpolated spline through state.range(0) points of a wave, sampled at 0.01 mm in batches
// of ten points, each batch resuming from the last one's stop.
void BM_SampleLongSpline(benchmark::State& state) {
  VessaToleranceScope scope;
  VessaSetStartupTolerances();
  const int n = static_cast<int>(state.range(0));
  std::vector<VessaPoint> fit(n);
  for (int i = 0; i < n; ++i) fit[i] = VessaPoint{i * 5.0, 20.0 * std::sin(i * 0.3)};
  VessaCurve* spline = VessaCurveNewSplineThrough(fit.data(), n);
  const VessaSpline& s = *VessaCurveSpline(spline);
  VessaPoint points[10];
  VessaParam positions[10];
  long written = 0;
  for (auto _ : state) {
    written = 0;
    VessaParam from = spline->start;
    for (;;) {
      int index = 0;
      VessaParam stop{};
      const bool done = VessaSplineSample(s, from, spline->end, 0.01, true, points, positions, 10, index, stop);
      written += index;
      if (done || index <= 1) break;
      from = stop;
    }
    benchmark::DoNotOptimize(written);
  }
  state.counters["points"] = static_cast<double>(written);
  VessaCurveFree(spline);
}
BENCHMARK(BM_SampleLongSpline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Tessellation by repeated step-along sampling: each call fills a ten-point buffer and resumes
// from where the last stopped; its first point repeats the last one of the call before.
#include "drawing/Tessellate.h"

#include <cmath>

#include "drawing/SortedSearch.h"
#include "kernel/Construct.h"
#include "kernel/Evaluate.h"

namespace {

constexpr int kPointsPerStep = 10;
// A chord tolerance of zero would ask the sampler for infinitely many points.
constexpr double kSmallestChord = 1e-9;
// Guards against a sampler that stops advancing: no real curve needs this many steps.
constexpr int kMaxSteps = 1'000'000;

}  // namespace

VessaCurvePtr TessellateCurve(const VessaCurve* curve, double chordTolerance) {
  if (!curve || !curve->geometry) return nullptr;
  const double chord = std::isfinite(chordTolerance) && chordTolerance > kSmallestChord ? chordTolerance : kSmallestChord;
  VessaParam position = curve->start;
  VessaPoint points[kPointsPerStep];
  VessaCurvePtr path;
  VessaPoint last{0, 0};
  for (int step = 0; step < kMaxSteps; ++step) {
    int count = 0;
    const VessaParam before = position;
    const bool done =
        VessaCurveStepAlong(curve, nullptr, position, chord, true, points, nullptr, kPointsPerStep, count);
    for (int i = 0; i < count; ++i) {
      if (!path) {
        path.reset(VessaCurveNewPathAtPoint(points[i]));
        if (!path) return nullptr;
        last = points[i];
        continue;
      }
      if (i == 0 && step > 0) continue;  // repeats the last point of the previous step
      if (std::fabs(points[i].x - last.x) + std::fabs(points[i].y - last.y) < kDrawingZero) continue;
      if (!VessaCurvePathLineTo(path.get(), points[i])) return nullptr;
      last = points[i];
    }
    if (done) return path;
    if (count == 0 || (position.t == before.t && position.segment == before.segment && count <= 1)) break;
  }
  // The sampler stopped short of the end: a partial outline would pass for the whole curve.
  return nullptr;
}

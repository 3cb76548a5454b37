// Tessellation by repeated step-along sampling: each call fills a ten-point buffer and resumes
// from where the last stopped; its first point repeats the last one of the call before.
#include "drawing/element/Tessellate.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/values/SortedSearch.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr int kPointsPerStep = 10;
// A chord tolerance of zero would ask the sampler for infinitely many points.
constexpr double kSmallestChord = 1e-9;
// The finest chord tolerance asked of a curve, relative to its size: an arc then needs about
// 1.6 x sqrt(kSizeOverChord) ~ 5000 chords per full turn and a spline span about
// sqrt(kSizeOverChord). A drawing of up to 200 m at 0.02 mm never reaches it; a curve with huge
// coordinates would otherwise ask for billions of points (minutes of work) that nobody can see.
constexpr double kSizeOverChord = 1e7;
// No outline needs more points than this; beyond it the sampler is walking a curve that cannot
// be drawn (it also stops a sampler that no longer advances).
constexpr int kMaxPoints = 1 << 19;

// The chord tolerance the curve is sampled with: the one asked for, no finer than its size
// allows. Nothing for a curve whose extents are not finite numbers.
std::optional<double> BoundedChord(const VessaCurve& curve, double chordTolerance) {
  const VessaBox& box = curve.extents;
  const double width = box.maxX - box.minX, height = box.maxY - box.minY;
  if (!std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
  return ChordToleranceForSize(std::max(width, height), chordTolerance);
}

}  // namespace

double ChordToleranceForSize(double size, double chordTolerance) {
  const bool usable = std::isfinite(chordTolerance) && chordTolerance > kSmallestChord;
  const double chord = usable ? chordTolerance : kSmallestChord;
  return std::max(chord, size / kSizeOverChord);
}

VessaCurvePtr TessellateCurve(const VessaCurve* curve, double chordTolerance) {
  if (!curve || !curve->geometry) return nullptr;
  const std::optional<double> bounded = BoundedChord(*curve, chordTolerance);
  if (!bounded) return nullptr;
  const double chord = *bounded;
  VessaParam position = curve->start;
  VessaPoint points[kPointsPerStep];
  VessaCurvePtr path;
  VessaPoint last{0, 0};
  int written = 0;
  for (int step = 0; written < kMaxPoints; ++step) {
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
    written += count;
    if (done) return path;
    if (count == 0 || (position.t == before.t && position.segment == before.segment && count <= 1)) break;
  }
  // The sampler stopped short of the end, or needed more points than any outline has: a partial
  // outline would pass for the whole curve.
  return nullptr;
}

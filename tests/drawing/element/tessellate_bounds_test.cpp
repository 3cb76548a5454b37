// Tessellation work is bounded by the curve's size over the chord tolerance: curves with huge
// coordinates are drawn coarser (or refused) in bounded time instead of asking for billions of
// points, and an element whose display curve cannot be built does not try again on every lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "../GeometryTestSupport.h"
#include "BoundedRun.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/Tessellate.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace tessellate_bounds_test {

constexpr double kModelChord = 0.02;
// Wall-clock limit of one hostile curve. The sanitizer preset is an unoptimised debug build
// with AddressSanitizer, some fifty times slower on curve work: it gets sixty times that.
constexpr double kLimitSeconds = 2.0;
constexpr double kSanitizerSlowdown = 60.0;
constexpr long kMemoryCapMegabytes = 256;

class TessellateBounds : public ElementGeometryTest {};

// A path of `arcs` semicircles of chord `chord`, end to end along x.
VessaCurvePtr SemicircleChain(int arcs, double chord) {
  VessaCurvePtr path(VessaCurveNewPathAtPoint({0, 0}));
  for (int i = 0; i < arcs && path; ++i) {
    const double x = i * chord;
    if (!VessaCurvePathArcTo(path.get(), {x + chord / 2, chord / 2}, {x + chord, 0})) path.reset();
  }
  return path;
}

VessaCurvePtr SplineThrough(const std::vector<VessaPoint>& points) {
  return VessaCurvePtr(VessaCurveNewSplineThrough(points.data(), static_cast<int>(points.size())));
}

// A circle of 1000 km radius asked for 0.02 mm chords would need about ten million points; it is
// drawn with chords of a ten-millionth of its size instead, still following the circle that well.
TEST_F(TessellateBounds, AHugeCircleIsCoarsenedToItsSize) {
  const double radius = 1e9;
  VessaCurvePtr circle(VessaCurveNewCircle({5, -3}, radius));
  VessaCurvePtr polyline = TessellateCurve(circle.get(), kModelChord);
  ASSERT_NE(polyline, nullptr);
  const auto v = PathVertices(polyline.get());
  EXPECT_LT(v.size(), 20000u);
  const double coarseChord = 2 * radius / 1e7;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const VessaPoint mid{(v[i].x + v[i + 1].x) / 2, (v[i].y + v[i + 1].y) / 2};
    EXPECT_LE(radius - std::hypot(mid.x - 5, mid.y + 3), coarseChord * 1.001) << "chord " << i;
  }
  // A drawing-sized circle keeps the tolerance it asked for.
  VessaCurvePtr small(VessaCurveNewCircle({0, 0}, 1000));
  VessaCurvePtr fine = TessellateCurve(small.get(), kModelChord);
  ASSERT_NE(fine, nullptr);
  EXPECT_GT(PathVertices(fine.get()).size(), 500u);
}

// Curves with huge coordinates are tessellated or refused within the limits, each in a child so
// that a hang fails its own case. Each case answers whether it got an outline.
TEST_F(TessellateBounds, CurvesWithHugeCoordinatesFinishInBoundedTime) {
  struct Case {
    const char* name;
    std::function<bool()> outline;
  };
  auto tessellated = [](VessaCurvePtr curve) { return curve && TessellateCurve(curve.get(), kModelChord); };
  const std::vector<Case> cases = {
      {"spline of 1e12",
       [&] {
         return tessellated(SplineThrough({{0, 0}, {1e12, 1e12}, {2e12, -1e12}, {3e12, 1e12}}));
       }},
      {"spline of 1e150",
       [&] {
         return tessellated(SplineThrough({{0, 0}, {1e150, 1e150}, {2e150, -1e150}}));
       }},
      {"200 arcs of 1e12", [&] { return tessellated(SemicircleChain(200, 1e12)); }},
      {"circle at 1e300",
       [&] {
         return tessellated(VessaCurvePtr(VessaCurveNewCircle({1e300, -1e300}, 1e300)));
       }},
      {"smart shape of 1e15 with rounded corners",
       [] {
         CCadElement shape(1);
         CSmartShapeData control;
         for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{4e15, 0}, VessaPoint{4e15, 1e15}, VessaPoint{0, 1e15}})
           control.points.AddXY(p.x, p.y, 1);
         control.radiusA = {1e14, 1e14, 1e14, 1e14};
         control.radiusB = {1e14, 1e14, 1e14, 1e14};
         shape.SetSmartShape(control);
         return shape.GetCurve(0) != nullptr;
       }},
  };
  const double limit = testsupport::UnderSanitizer() ? kLimitSeconds * kSanitizerSlowdown : kLimitSeconds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::BoundedResult r =
        testsupport::RunBounded([&] { return c.outline() ? 0 : 1; }, limit, kMemoryCapMegabytes);
    EXPECT_TRUE(r.finished) << "timed out: " << r.timedOut << ", signal: " << r.signalName;
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "exit code " << r.exitCode;
  }
}

TEST_F(TessellateBounds, ACurveWithoutFiniteExtentsIsRefused) {
  VessaCurvePtr circle(VessaCurveNewCircle({0, 0}, 10));
  circle->extents.maxX = std::numeric_limits<double>::infinity();
  EXPECT_EQ(TessellateCurve(circle.get(), kModelChord), nullptr);
  circle->extents.maxX = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(TessellateCurve(circle.get(), kModelChord), nullptr);
}

// A display curve that could not be built stays unbuilt until the geometry changes: a failed
// build is remembered, not repeated on every lookup.
TEST_F(TessellateBounds, AFailedDisplayCurveIsRememberedUntilTheGeometryChanges) {
  CCadElement e(1);
  e.SetCurve(SplineThrough({{0, 0}, {10, 5}, {20, 0}}), kTypeSpline);
  VessaCurve* spline = e.GetCurve();
  ASSERT_NE(spline, nullptr);
  const VessaBox box = spline->extents;
  spline->extents.minY = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(e.GetCurve(0), nullptr);
  // Mended in place behind the element's back: the remembered failure still answers.
  spline->extents = box;
  EXPECT_EQ(e.GetCurve(0), nullptr);
  // Any geometry change forgets it.
  e.FreeDisplayCurve();
  EXPECT_NE(e.GetCurve(0), nullptr);
  spline->extents.minY = std::numeric_limits<double>::quiet_NaN();
  e.FreeDisplayCurve();
  EXPECT_EQ(e.GetCurve(0), nullptr);
  e.SetCurve(SplineThrough({{0, 0}, {10, 5}, {20, 0}}), kTypeSpline);
  EXPECT_NE(e.GetCurve(0), nullptr);
}

}  // namespace tessellate_bounds_test

// Curve sampling: chord counts against the sagitta of arcs, chords within the tolerance for
// paths and splines, resuming from the stop position with small buffers, backward order, the
// bounded work for tiny tolerances and the refusal of a chord tolerance that is not positive.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/Sample.h"
#include "kernel/splines/Spline.h"

namespace sample_test {

constexpr double kPi = std::numbers::pi;

class SampleTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

// One sampler call into a caller's arrays.
using SampleCall =
    std::function<bool(VessaParam from, VessaPoint*, VessaParam*, int capacity, int& index, VessaParam& stop)>;

struct Samples {
  std::vector<VessaPoint> points;
  std::vector<VessaParam> positions;
  int calls = 0;
};

// What a tessellating caller does: batches of `capacity` points from the stop position on, each
// batch after the first without its first point (it repeats the last one of the batch before).
Samples SampleInBatches(const SampleCall& call, VessaParam from, int capacity) {
  Samples out;
  std::vector<VessaPoint> points(capacity);
  std::vector<VessaParam> positions(capacity);
  for (;;) {
    int index = 0;
    VessaParam stop{};
    const bool done = call(from, points.data(), positions.data(), capacity, index, stop);
    ++out.calls;
    for (int i = out.calls == 1 ? 0 : 1; i < index; ++i) {
      out.points.push_back(points[i]);
      out.positions.push_back(positions[i]);
    }
    if (done || index <= 1 || out.calls > 100000) break;
    from = stop;
  }
  return out;
}

double DistanceToChord(const VessaPoint& a, const VessaPoint& b, const VessaPoint& q) {
  const VessaPoint chord{b.x - a.x, b.y - a.y};
  const double len2 = chord.x * chord.x + chord.y * chord.y;
  double u = len2 > 0 ? ((q.x - a.x) * chord.x + (q.y - a.y) * chord.y) / len2 : 0.0;
  u = std::fmin(1.0, std::fmax(0.0, u));
  return std::hypot(q.x - a.x - u * chord.x, q.y - a.y - u * chord.y);
}

// Largest distance of the curve from the chords between consecutive samples (curve evaluated
// at 16 parameters inside each chord's parameter interval).
double LargestChordDeviation(const VessaCurve* c, const Samples& s) {
  double worst = 0.0;
  for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
    for (int j = 1; j < 16; ++j) {
      VessaParam p{s.positions[i].t + (s.positions[i + 1].t - s.positions[i].t) * j / 16.0, s.positions[i].segment};
      VessaPoint q;
      if (!VessaCurvePointAt(c, p, q)) continue;
      worst = std::fmax(worst, DistanceToChord(s.points[i], s.points[i + 1], q));
    }
  }
  return worst;
}

// Chords the rule asks for on an arc of radius r and sweep theta: the sagitta of each is a
// quarter of d at most, as the half-angle arcsine bound gives.
int RuleCount(double r, double theta, double d) {
  return static_cast<int>(theta / (2.0 * std::asin(std::sqrt(d / (2.0 * r)))) + 1.0);
}
// The fewest chords whose sagitta r(1 - cos(phi/2)) stays within d.
int SagittaCount(double r, double theta, double d) {
  return static_cast<int>(std::ceil(theta / (2.0 * std::acos(1.0 - d / r))));
}

TEST_F(SampleTest, ArcChordCountFollowsTheSagitta) {
  struct Case {
    double radius, sweep, d;
  };
  const Case cases[] = {{50, kPi, 0.01},   {50, kPi / 2, 0.01}, {10, 1.5 * kPi, 0.001},
                        {1000, 0.3, 0.05}, {5, kPi, 0.5},       {200, 1.9 * kPi, 0.02}};
  for (const Case& c : cases) {
    VessaArc arc{};
    VessaArcSetByAngles({3, -2}, c.radius, 0.4, c.sweep, 1, arc);
    const int capacity = 100000;
    std::vector<VessaPoint> points(capacity);
    std::vector<VessaParam> positions(capacity);
    int index = 0;
    VessaParam stop{};
    ASSERT_TRUE(VessaArcSample(arc, 0.0, 1.0, c.d, true, points.data(), positions.data(), capacity, index, stop));
    const int chords = index - 1;
    SCOPED_TRACE(testing::Message() << "r " << c.radius << " sweep " << c.sweep << " d " << c.d);
    // The large-bulge rule of the sampler (small arcs of large bulge use the other branch).
    if (c.d / 2 < VessaPointDistance(arc.start, arc.end) * std::fabs(arc.bulge)) {
      EXPECT_EQ(chords, RuleCount(c.radius, c.sweep, c.d));
    }
    EXPECT_GE(chords, SagittaCount(c.radius, c.sweep, c.d));
    EXPECT_LE(chords, 2 * SagittaCount(c.radius, c.sweep, c.d) + 1);
    for (int i = 0; i + 1 < index; ++i) {
      const VessaPoint mid{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
      EXPECT_LE(c.radius - std::hypot(mid.x - 3, mid.y + 2), c.d);
      EXPECT_LT(positions[i].t, positions[i + 1].t);
    }
    EXPECT_POINT_NEAR(points[0], arc.start, 1e-12);
    EXPECT_POINT_NEAR(points[index - 1], arc.end, 1e-12);
  }
}

TEST_F(SampleTest, SemicircleOfChord100WithD001Has158Chords) {
  VessaArcGeom g{{0, 0}, 1.0, {100, 0}};
  std::vector<VessaPoint> points(400);
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(VessaBulgeSegmentSample(g, 0, 1, 0, 0.01, true, points.data(), nullptr, 400, index, stop));
  EXPECT_EQ(index, 159);
  EXPECT_DOUBLE_EQ(stop.t, 1.0);
}

TEST_F(SampleTest, LineGivesItsStoredEndsOrTheWindowEnds) {
  const VessaLine line{1, 2, 11, 2};
  VessaPoint points[4];
  VessaParam positions[4];
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(VessaLineSample(line, 1e-9, 1.0 - 1e-9, points, positions, 4, index, stop));
  ASSERT_EQ(index, 2);
  EXPECT_EQ(points[0].x, 1.0);
  EXPECT_EQ(points[1].x, 11.0);
  EXPECT_EQ(positions[1].segment, 1);
  index = 0;
  ASSERT_TRUE(VessaLineSample(line, 0.25, 0.75, points, positions, 4, index, stop));
  EXPECT_POINT_NEAR(points[0], VessaPoint({3.5, 2}), 1e-12);
  EXPECT_POINT_NEAR(points[1], VessaPoint({8.5, 2}), 1e-12);
  // Room for one point only: the first is written, the stop stays there.
  index = 3;
  EXPECT_FALSE(VessaLineSample(line, 0.25, 0.75, points, positions, 4, index, stop));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(stop.t, 0.25);
}

TEST_F(SampleTest, StraightPathSegmentIsOneChordAndClosedPathWritesEachVertexOnce) {
  const VessaPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(square, 5));
  std::vector<VessaPoint> points(20);
  std::vector<VessaParam> positions(20);
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(
      VessaPathSample(*VessaCurvePath(path.get()), 0, 4, 0.01, true, points.data(), positions.data(), 20, index, stop));
  ASSERT_EQ(index, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_POINT_NEAR(points[i], square[i], 1e-12);
    EXPECT_DOUBLE_EQ(positions[i].t, i);
  }
  // Backward: the same vertices in reverse order.
  index = 0;
  ASSERT_TRUE(VessaPathSample(*VessaCurvePath(path.get()), 0, 4, 0.01, false, points.data(), positions.data(), 20,
                              index, stop));
  ASSERT_EQ(index, 5);
  for (int i = 0; i < 5; ++i) EXPECT_POINT_NEAR(points[i], square[4 - i], 1e-12);
}

// A path of lines and arcs: its points stay within d of the chords, in batches of ten as callers
// fill them, and backward sampling meets the same points in reverse order.
TEST_F(SampleTest, PathWithArcsInBatchesOfTen) {
  VessaCurvePtr path(VessaCurveNewPathAtPoint({0, 0}));
  VessaCurvePathLineTo(path.get(), {100, 0});
  VessaCurvePathArcTo(path.get(), {130, 30}, {100, 60});
  VessaCurvePathLineTo(path.get(), {0, 60});
  VessaCurvePathTangentArcTo(path.get(), {0, 0});
  const VessaPath& p = *VessaCurvePath(path.get());
  const double d = 0.02;
  auto call = [&](bool forward) {
    return [&, forward](VessaParam from, VessaPoint* pts, VessaParam* pos, int cap, int& index, VessaParam& stop) {
      return forward ? VessaPathSample(p, from.t, 4, d, true, pts, pos, cap, index, stop)
                     : VessaPathSample(p, 0, from.t, d, false, pts, pos, cap, index, stop);
    };
  };
  const Samples fwd = SampleInBatches(call(true), {0, 0}, 10);
  const Samples bwd = SampleInBatches(call(false), {4, 3}, 10);
  EXPECT_GT(fwd.calls, 3);
  EXPECT_LE(LargestChordDeviation(path.get(), fwd), d);
  EXPECT_LE(LargestChordDeviation(path.get(), bwd), d);
  EXPECT_POINT_NEAR(fwd.points.front(), VessaPoint({0, 0}), 1e-12);
  EXPECT_POINT_NEAR(fwd.points.back(), VessaPoint({0, 0}), 1e-9);
  for (std::size_t i = 0; i + 1 < fwd.positions.size(); ++i) {
    EXPECT_LT(fwd.positions[i].t, fwd.positions[i + 1].t) << i;
  }
  for (std::size_t i = 0; i + 1 < bwd.positions.size(); ++i) {
    EXPECT_GT(bwd.positions[i].t, bwd.positions[i + 1].t) << i;
  }
}

// A resumed arc: the stop is the last point written and the next call starts by writing it again.
TEST_F(SampleTest, FullArraysStopAtTheLastPointAndResumeThere) {
  VessaArc arc{};
  VessaArcSetByAngles({0, 0}, 20, 0, kPi, 1, arc);
  VessaPoint points[10];
  VessaParam positions[10];
  int index = 0;
  VessaParam stop{};
  ASSERT_FALSE(VessaArcSample(arc, 0, 1, 0.001, true, points, positions, 10, index, stop));
  EXPECT_EQ(index, 10);
  EXPECT_DOUBLE_EQ(stop.t, positions[9].t);
  const VessaPoint last = points[9];
  index = 0;
  VessaArcSample(arc, stop.t, 1, 0.001, true, points, positions, 10, index, stop);
  EXPECT_POINT_NEAR(points[0], last, 1e-9);
}

TEST_F(SampleTest, ArcWindowThroughParameterOneRunsOntoTheComplement) {
  VessaArc arc{};
  VessaCircleSet({0, 0}, 10, arc);  // the stored half runs 0..1, the rest 1..2
  const double d = 0.01;
  auto run = [&](bool forward) {
    std::vector<VessaPoint> points(1000);
    std::vector<VessaParam> positions(1000);
    int index = 0;
    VessaParam stop{};
    EXPECT_TRUE(VessaArcSample(arc, 0.5, 1.5, d, forward, points.data(), positions.data(), 1000, index, stop));
    points.resize(index);
    positions.resize(index);
    return std::make_pair(points, positions);
  };
  const auto [fwd, fwdPos] = run(true);
  const auto [bwd, bwdPos] = run(false);
  ASSERT_EQ(fwd.size(), bwd.size());
  EXPECT_POINT_NEAR(fwd.front(), VessaPoint({0, 10}), 1e-9);
  EXPECT_POINT_NEAR(fwd.back(), VessaPoint({0, -10}), 1e-9);
  for (std::size_t i = 0; i < fwd.size(); ++i) {
    EXPECT_POINT_NEAR(fwd[i], bwd[fwd.size() - 1 - i], 1e-9);
    if (fwdPos[i].t != 1.0) {
      EXPECT_EQ(fwdPos[i].segment, fwdPos[i].t > 1.0 ? 1 : 0);
    }
  }
  // Parameter 1 (the point (-10, 0)) is written once.
  int atOne = 0;
  for (const VessaPoint& p : fwd) atOne += std::fabs(p.x + 10) < 1e-9 && std::fabs(p.y) < 1e-9;
  EXPECT_EQ(atOne, 1);
}

TEST_F(SampleTest, ZeroRadiusArcGivesItsCentreTwice) {
  VessaArc arc{};
  VessaArcSetByAngles({4, 5}, 0.0, 0, kPi / 2, 1, arc);
  ASSERT_TRUE(arc.degenerate);
  VessaPoint points[4];
  VessaParam positions[4];
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(VessaArcSample(arc, 0, 1.5, 0.01, true, points, positions, 4, index, stop));
  ASSERT_EQ(index, 2);
  EXPECT_POINT_NEAR(points[0], VessaPoint({4, 5}), 1e-9);
  EXPECT_POINT_NEAR(points[1], VessaPoint({4, 5}), 1e-9);
  EXPECT_EQ(positions[0].segment, 0);
  EXPECT_EQ(positions[1].segment, 1);
}

// A window that starts 5 mm into a 1000 mm segment starts there, not at the vertex: whether a
// window is the whole segment is a question about parameters, not lengths.
TEST_F(SampleTest, WindowInsideALongSegmentStartsWhereAsked) {
  const VessaPoint ends[] = {{0, 0}, {1000, 0}, {1000, 1000}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(ends, 3));
  VessaPoint points[8];
  VessaParam positions[8];
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(
      VessaPathSample(*VessaCurvePath(path.get()), 0.005, 1.995, 0.01, true, points, positions, 8, index, stop));
  ASSERT_EQ(index, 3);
  EXPECT_POINT_NEAR(points[0], VessaPoint({5, 0}), 1e-9);
  EXPECT_POINT_NEAR(points[2], VessaPoint({1000, 995}), 1e-9);
  EXPECT_DOUBLE_EQ(positions[0].t, 0.005);
}

TEST_F(SampleTest, PathWithSubPathsVisitsEveryOutlineInTurn) {
  const VessaPoint mainPoints[] = {{0, 0}, {10, 0}, {10, 10}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(mainPoints, 3));
  VessaPath* p = VessaCurvePath(path.get());
  // A second outline starting where the main one ends, as long polylines are stored.
  VessaVertexArray* sub = VessaVertexArrayNew(nullptr, 3);
  const VessaPoint subPoints[] = {{10, 10}, {0, 10}, {0, 20}};
  VessaPathSetVertices(subPoints, 3, sub);
  p->subpaths = VessaListNew();
  VessaListAppend(p->subpaths, sub);
  VessaCurveSetEndParameter(path.get(), 4.0);
  std::vector<VessaPoint> points(20);
  std::vector<VessaParam> positions(20);
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(VessaPathSample(*p, 1.5, 3.5, 0.01, true, points.data(), positions.data(), 20, index, stop));
  const std::vector<VessaPoint> expected = {{10, 5}, {10, 10}, {10, 10}, {0, 10}, {0, 15}};
  ASSERT_EQ(index, static_cast<int>(expected.size()));
  for (int i = 0; i < index; ++i) EXPECT_POINT_NEAR(points[i], expected[i], 1e-12) << i;
  EXPECT_DOUBLE_EQ(positions[3].t, 3.0);
  EXPECT_DOUBLE_EQ(positions[4].t, 3.5);
  index = 0;
  ASSERT_TRUE(VessaPathSample(*p, 1.5, 3.5, 0.01, false, points.data(), positions.data(), 20, index, stop));
  ASSERT_EQ(index, static_cast<int>(expected.size()));
  for (int i = 0; i < index; ++i) EXPECT_POINT_NEAR(points[i], expected[expected.size() - 1 - i], 1e-12) << i;
}

// Splines: chords within d (a little more for cubics, whose flatness test bounds the second
// differences rather than the distance), more points for a smaller d, both directions.
TEST_F(SampleTest, SplineChordsStayWithinTheTolerance) {
  const VessaPoint fit[] = {{0, 0}, {30, 40}, {80, -20}, {120, 10}, {160, 60}, {200, 0}};
  struct Case {
    const char* name;
    VessaCurvePtr curve;
    double slack;  // deviation allowed beyond d, as a multiple of d
  };
  Case cases[] = {
      {"interpolated cubic", VessaCurvePtr(VessaCurveNewSplineThrough(fit, 6)), 1.1},
      {"ellipse (rational)", VessaCurvePtr(VessaCurveNewEllipse({5, 5}, 80, 30, 0.3)), 1.0},
      {"quadratic", VessaCurvePtr(VessaCurveNewSpline(6, 3, 2)), 1.0},
  };
  VessaSplineSetPoints(VessaCurveSpline(cases[2].curve.get()), fit);
  VessaCurveFinishSpline(cases[2].curve.get());
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.curve);
    const VessaSpline& s = *VessaCurveSpline(c.curve.get());
    const VessaParam start = c.curve->start, end = c.curve->end;
    std::size_t previous = 0;
    for (double d : {0.5, 0.05, 0.005}) {
      auto fwd = [&](VessaParam from, VessaPoint* pts, VessaParam* pos, int cap, int& index, VessaParam& stop) {
        return VessaSplineSample(s, from, end, d, true, pts, pos, cap, index, stop);
      };
      auto bwd = [&](VessaParam from, VessaPoint* pts, VessaParam* pos, int cap, int& index, VessaParam& stop) {
        return VessaSplineSample(s, start, from, d, false, pts, pos, cap, index, stop);
      };
      const Samples f = SampleInBatches(fwd, start, 10);
      const Samples b = SampleInBatches(bwd, end, 10);
      EXPECT_LE(LargestChordDeviation(c.curve.get(), f), c.slack * d) << d;
      EXPECT_LE(LargestChordDeviation(c.curve.get(), b), c.slack * d) << d;
      VessaPoint p0, p1;
      VessaCurveStartPoint(c.curve.get(), p0);
      VessaCurveEndPoint(c.curve.get(), p1);
      EXPECT_POINT_NEAR(f.points.front(), p0, 1e-9);
      EXPECT_POINT_NEAR(f.points.back(), p1, 1e-9);
      EXPECT_POINT_NEAR(b.points.front(), p1, 1e-9);
      EXPECT_POINT_NEAR(b.points.back(), p0, 1e-9);
      EXPECT_GT(f.points.size(), previous) << d;
      // Every sample is the curve's point at its position.
      for (std::size_t i = 0; i < f.points.size(); ++i) {
        VessaParam at = f.positions[i];
        VessaPoint q;
        ASSERT_TRUE(VessaCurvePointAt(c.curve.get(), at, q));
        EXPECT_POINT_NEAR(f.points[i], q, 1e-9) << i;
      }
      previous = f.points.size();
    }
  }
}

TEST_F(SampleTest, OffsetSplineSamplesTheOffsetCurve) {
  VessaCurvePtr circle(VessaCurveNewEllipse({0, 0}, 10, 10, 0));
  VessaSpline& s = *VessaCurveSpline(circle.get());
  VessaSplineSetOffset(&s, 1.0);  // right of a counter-clockwise circle: radius 11
  std::vector<VessaPoint> points(5000);
  int index = 0;
  VessaParam stop{};
  ASSERT_TRUE(VessaSplineSample(s, circle->start, circle->end, 0.01, true, points.data(), nullptr, 5000, index, stop));
  EXPECT_GT(index, 20);
  for (int i = 0; i < index; ++i) EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 11.0, 1e-6) << i;
}

// However small d is, one call does bounded work and returns when its arrays are full.
TEST_F(SampleTest, TinyToleranceIsBoundedWork) {
  const double tiny = 1e-300;
  VessaArc arc{};
  VessaArcSetByAngles({0, 0}, 1e6, 0, 1.5 * kPi, 1, arc);
  VessaPoint points[10];
  int index = 0;
  VessaParam stop{};
  EXPECT_FALSE(VessaArcSample(arc, 0, 1, tiny, true, points, nullptr, 10, index, stop));
  EXPECT_EQ(index, 10);
  EXPECT_GT(stop.t, 0.0);
  const VessaPoint fit[] = {{0, 0}, {30, 40}, {80, -20}, {120, 10}};
  VessaCurvePtr spline(VessaCurveNewSplineThrough(fit, 4));
  index = 0;
  EXPECT_FALSE(VessaSplineSample(*VessaCurveSpline(spline.get()), spline->start, spline->end, tiny, true, points,
                                 nullptr, 10, index, stop));
  EXPECT_EQ(index, 10);
  EXPECT_GT(stop.t, spline->start.t);
}

TEST_F(SampleTest, ChordToleranceThatIsNotPositiveIsRefused) {
  VessaArc arc{};
  VessaArcSetByAngles({0, 0}, 10, 0, kPi, 1, arc);
  const VessaPoint corners[] = {{0, 0}, {10, 0}, {10, 10}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(corners, 3));
  VessaCurvePtr spline(VessaCurveNewSplineThrough(corners, 3));
  const VessaArcGeom segment{{0, 0}, 0.5, {10, 0}};
  for (double d : {0.0, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
    VessaPoint points[10];
    int index = 0;
    VessaParam stop{};
    EXPECT_FALSE(VessaArcSample(arc, 0, 1, d, true, points, nullptr, 10, index, stop));
    EXPECT_FALSE(VessaPathSample(*VessaCurvePath(path.get()), 0, 2, d, true, points, nullptr, 10, index, stop));
    EXPECT_FALSE(VessaSplineSample(*VessaCurveSpline(spline.get()), spline->start, spline->end, d, true, points,
                                   nullptr, 10, index, stop));
    EXPECT_FALSE(VessaBulgeSegmentSample(segment, 0, 1, 0, d, true, points, nullptr, 10, index, stop));
    EXPECT_EQ(index, 0) << d;
  }
}

}  // namespace sample_test

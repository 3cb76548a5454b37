// Spline (and offset spline) against a whole circle, judged by a dense-sampling reference: every
// sign change of the distance from the circle is a crossing record, every place where the curve
// only reaches the circle is a touch record, and no record lies anywhere else. Also a spline made
// of the circle itself, which runs along it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

namespace spline_arc_test {

VessaSplinePtr Spline(const std::vector<VessaPoint>& p, int k, double offset) {
  VessaSplinePtr s(VessaSplineNew(static_cast<int>(p.size()), k));
  VessaSplineSetPoints(s.get(), p.data());
  VessaSplineSetClampedKnots(s.get());
  s->offset = offset;
  return s;
}

VessaParam Start(const VessaSpline* s) { return {s->knots[s->order - 1], s->order - 1}; }
VessaParam End(const VessaSpline* s) { return {s->knots[s->count], s->count - 1}; }

VessaPoint At(const VessaSpline* s, double t) {
  VessaParam p{t, 0};
  VessaPoint out{NAN, NAN};
  VessaSplinePointTangent(s, p, &out, nullptr);
  return out;
}

// Where the dense samples of the curve meet the circle: sign changes of the distance (crossings)
// and local minima of its size within a touch margin that are no sign change (touches).
struct Reference {
  std::vector<double> crossings, touches;
};

constexpr int kSamples = 40000;
// A local minimum of the distance's size below this, with no sign change beside it, is a touch.
constexpr double kTouchGap = 1e-4;
// Distances this small are rounding: on the circle, of either sign.
constexpr double kRounding = 1e-12;

Reference Sampled(const VessaSpline* s, const VessaPoint& c, double r) {
  const double t0 = Start(s).t, t1 = End(s).t;
  std::vector<double> t(kSamples + 1), h(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) {
    t[i] = t0 + (t1 - t0) * i / kSamples;
    const VessaPoint p = At(s, t[i]);
    h[i] = std::hypot(p.x - c.x, p.y - c.y) - r;
  }
  Reference out;
  for (int i = 0; i < kSamples; ++i)
    if ((h[i] < 0.0) != (h[i + 1] < 0.0) && std::fabs(h[i]) > kRounding && std::fabs(h[i + 1]) > kRounding)
      out.crossings.push_back(t[i] - h[i] * (t[i + 1] - t[i]) / (h[i + 1] - h[i]));
  auto sameSide = [&](int i, int j) {
    return j < 0 || j > kSamples || std::fabs(h[i]) <= kRounding || (h[i] < 0.0) == (h[j] < 0.0);
  };
  auto notBelow = [&](int i, int j) { return j < 0 || j > kSamples || std::fabs(h[i]) <= std::fabs(h[j]); };
  for (int i = 0; i <= kSamples; ++i) {
    if (std::fabs(h[i]) < kTouchGap && notBelow(i, i - 1) && notBelow(i, i + 1) && sameSide(i, i - 1) &&
        sameSide(i, i + 1))
      out.touches.push_back(t[i]);
  }
  return out;
}

struct ArcCase {
  const char* name;
  std::vector<VessaPoint> points;
  int k;
  double offset;
  VessaPoint centre;
  double radius;
};

class SplineArcIntersectTest : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    SetBaseTolerance(1e-6);
    SetToleranceFactor(10.0);
  }
};

TEST_F(SplineArcIntersectTest, RecordsMatchTheDenseReference) {
  const std::vector<ArcCase> cases = {
      {"arch through a circle", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, 0.0, {2.0, 0.3}, 1.0},
      {"arch over a circle", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, 0.0, {2.0, -0.5}, 1.0},
      {"wave across a small circle", {{0, 0}, {1, 1}, {2, -1}, {3, 1}, {4, -1}, {5, 0}}, 3, 0.0, {2.5, 0.0}, 0.4},
      {"wave along a large circle", {{0, 0}, {1, 1}, {2, -1}, {3, 1}, {4, -1}, {5, 0}}, 3, 0.0, {2.5, -20.0}, 20.0},
      {"offset arch outside", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, -0.3, {2.0, 0.3}, 1.0},
      {"offset arch inside", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, 0.3, {2.0, 0.3}, 1.0},
      {"offset wave", {{0, 0}, {1, 1}, {2, -1}, {3, 1}, {4, -1}, {5, 0}}, 3, 0.2, {2.5, 0.0}, 0.6},
      {"circle round a whole arch", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, 0.0, {2.0, 0.5}, 5.0},
      {"offset line touching from below", {{-2, 0.5}, {-1, 0.5}, {1, 0.5}, {2, 0.5}}, 4, -0.5, {0, 0}, 1.0},
      {"arch touching a circle above", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, 0.0, {2.0, 2.5}, 1.0},
      // The round join of an offset corner: a circle of radius |d| about the source's end point
      // meets the offset where it ends, and nowhere else.
      {"offset end on its join circle", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, 0.5, {4.0, 0.0}, 0.5},
      {"offset end on its join circle, other side", {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4, -0.5, {4.0, 0.0}, 0.5},
  };
  for (const ArcCase& c : cases) {
    VessaSplinePtr s = Spline(c.points, c.k, c.offset);
    VessaArcGeom geom;
    VessaCircleFromRadius(c.centre, c.radius, geom);
    const VessaArc arc{geom.start, geom.bulge, geom.end, 0};
    VessaList* list = VessaListNew();
    VessaSplineIntersectArc(s.get(), Start(s.get()), End(s.get()), &arc, list);
    const Reference ref = Sampled(s.get(), c.centre, c.radius);
    std::vector<VessaIntersection> records;
    for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n))
      records.push_back(*static_cast<VessaIntersection*>(VessaListData(n)));
    EXPECT_EQ(records.size(), ref.crossings.size() + ref.touches.size()) << c.name;
    auto nearRecord = [&](double t, double within, bool crossing) {
      for (const VessaIntersection& r : records)
        if (std::fabs(r.param1.t - t) <= within && (!crossing || r.multiplicity == 1)) return true;
      return false;
    };
    for (double t : ref.crossings) EXPECT_TRUE(nearRecord(t, 1e-4, true)) << c.name << ": crossing at " << t;
    for (double t : ref.touches) EXPECT_TRUE(nearRecord(t, 1e-2, false)) << c.name << ": touch at " << t;
    for (const VessaIntersection& r : records) {
      EXPECT_NEAR(std::hypot(r.point.x - c.centre.x, r.point.y - c.centre.y), c.radius, 1e-5) << c.name;
      EXPECT_POINT_NEAR(At(s.get(), r.param1.t), r.point, 1e-4) << c.name;
      VessaPoint onCircle;
      VessaArcPointWholeCircle(geom, r.param2.t, onCircle);
      EXPECT_POINT_NEAR(onCircle, r.point, 1e-4) << c.name;
      EXPECT_EQ(r.param2.segment, std::min(3, static_cast<int>(2.0 * r.param2.t))) << c.name;
    }
    VessaListFreeAll(list, VessaFree);
  }
}

std::vector<VessaIntersection> Records(VessaList* list) {
  std::vector<VessaIntersection> out;
  for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n))
    out.push_back(*static_cast<VessaIntersection*>(VessaListData(n)));
  VessaListFreeAll(list, VessaFree);
  return out;
}

// The clipped intersection passes over the spline pieces clear of the arc's part of the circle:
// its records must be the whole circle's, clipped. Arcs of either turn, whole and trimmed, short
// and near half a turn, one ending exactly where it crosses, against a wave and its offsets.
TEST_F(SplineArcIntersectTest, ClippedRecordsAreThoseOfTheWholeCircleClipped) {
  const VessaPoint wave[] = {{0, 0}, {1, 1}, {2, -1}, {3, 1}, {4, -1}, {5, 0}};
  VessaCurve* base = VessaCurveNewSplineThrough(wave, 6);
  ASSERT_NE(base, nullptr);
  // An arc from the wave's middle point ends (or starts) where it crosses.
  VessaPoint onWave{};
  VessaParam middle{0.5 * (base->start.t + base->end.t), 0};
  ASSERT_TRUE(VessaCurvePointAt(base, middle, onWave));
  const VessaPoint centre{2.5, -0.2};
  const double toWave = std::atan2(onWave.y - centre.y, onWave.x - centre.x);
  const double radiusToWave = std::hypot(onWave.x - centre.x, onWave.y - centre.y);
  struct Range {
    double from, to;
  };
  const Range ranges[] = {{0.0, 1.0}, {0.2, 0.9}, {0.45, 0.55}};
  int kept = 0, dropped = 0;
  for (const double offset : {0.0, 0.3, -0.25}) {
    VessaCurve* spline = offset == 0.0 ? base : VessaCurveOffset(base, offset);
    ASSERT_NE(spline, nullptr);
    for (const double radius : {0.6, 1.1, 2.0, radiusToWave})
      for (const double start : {0.0, 1.0, 2.5, 4.0, toWave - 1.5})
        for (const double sweep : {0.4, 1.5, 3.0})
          for (const int turn : {1, -1})
            for (const Range& range : ranges) {
              VessaCurve* arc = VessaCurveNewArcByAngles(centre, radius, start, sweep, turn);
              ASSERT_NE(arc, nullptr);
              arc->start.t = range.from;
              arc->end.t = range.to;
              VessaCurveUpdateExtents(arc);
              VessaList* whole = VessaListNew();
              const int n = VessaCurveIntersectUnclipped(spline, arc, whole);
              if (n > 0) VessaIntersectionsClipToRanges(spline, arc, n, whole);
              const std::vector<VessaIntersection> expected = Records(whole);
              VessaList* clipped = VessaListNew();
              VessaCurveIntersect(spline, arc, clipped);
              const std::vector<VessaIntersection> got = Records(clipped);
              ASSERT_EQ(got.size(), expected.size()) << offset << " r " << radius << " from " << start << " sweep "
                                                     << sweep * turn << " range " << range.from;
              for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].param1.t, expected[i].param1.t);
                EXPECT_EQ(got[i].param2.t, expected[i].param2.t);
                EXPECT_EQ(got[i].point.x, expected[i].point.x);
                EXPECT_EQ(got[i].point.y, expected[i].point.y);
                EXPECT_EQ(got[i].multiplicity, expected[i].multiplicity);
              }
              kept += !got.empty();
              dropped += n > static_cast<int>(got.size());
              VessaCurveFree(arc);
            }
    if (spline != base) VessaCurveFree(spline);
  }
  VessaCurveFree(base);
  EXPECT_GT(kept, 0) << "no arc kept a record: the comparison proved nothing";
  EXPECT_GT(dropped, 0) << "no record fell outside an arc: nothing could be passed over";
}

// A spline that is a quarter of the circle runs along it: the ends of the common stretch.
TEST_F(SplineArcIntersectTest, SplineOfTheCircleRunsAlongIt) {
  VessaArcGeom quarter;
  VessaArcFromCentre({1.0, 0.0}, {0.0, 1.0}, {0.0, 0.0}, 1, quarter);
  const VessaArc whole{quarter.start, quarter.bulge, quarter.end, 0};
  double points[15];
  const int n = VessaArcConicPoints(quarter, false, points);
  ASSERT_EQ(n, 3);
  VessaSplinePtr s(VessaSplineNew(n, 3));
  for (int i = 0; i < 3 * n; ++i) s->points[i] = points[i];
  VessaSplineSetClampedKnots(s.get());
  VessaList* list = VessaListNew();
  VessaSplineIntersectArc(s.get(), Start(s.get()), End(s.get()), &whole, list);
  std::vector<VessaPoint> ends;
  for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
    const auto* r = static_cast<VessaIntersection*>(VessaListData(node));
    EXPECT_EQ(r->multiplicity, -2);
    ends.push_back(r->point);
  }
  ASSERT_GE(ends.size(), 2u);
  EXPECT_POINT_NEAR(ends.front(), (VessaPoint{1.0, 0.0}), 1e-6);
  EXPECT_POINT_NEAR(ends.back(), (VessaPoint{0.0, 1.0}), 1e-6);
  VessaListFreeAll(list, VessaFree);
}

}  // namespace spline_arc_test

// Tests of the spline intersection methods: spline/line (crossings, touching, a ray's side, a piece
// along the line), spline/arc, spline/spline (crossing, tangency, higher contact), a loop's
// self-crossing (also a small loop on a long parameter range), overlaps with itself and a copy,
// the record merge rule, and that nothing is leaked.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/SplineIntersect.h"
#include "kernel/splines/Spline.h"

namespace {

// Clamped spline of order k through the given control points (weights 1), knots 0 ... spans.
VessaSplinePtr Spline(const std::vector<VessaPoint>& p, int k) {
  // The clamped knots follow from the point count and order, which are fixed when the spline is
  // created. The four-point cubic used most below has one span, with knots 0, 0, 0, 0, 1, 1, 1, 1.
  VessaSplinePtr s(VessaSplineNew(static_cast<int>(p.size()), k));
  VessaSplineSetPoints(s.get(), p.data());
  VessaSplineSetClampedKnots(s.get());
  return s;
}

// A spline's usable range runs from knots[order - 1] to knots[count], and the segment is the index
// of the knot that opens the span. With six points and order 4 the start lies in segment 3 and the
// end in segment 5, the last span, not in a segment past it.
VessaParam Start(const VessaSpline* s) { return {s->knots[s->order - 1], s->order - 1}; }
VessaParam End(const VessaSpline* s) { return {s->knots[s->count], s->count - 1}; }

// Evaluates on a local copy, so the recorded parameter stays as it was. The output starts as NaN,
// which lies within no tolerance, so a point that was never written cannot pass a comparison.
VessaPoint At(const VessaSpline* s, const VessaParam& p) {
  VessaParam q = p;
  VessaPoint out{NAN, NAN};
  VessaSplinePointTangent(s, q, &out, nullptr);
  return out;
}

// list_ is created after the base set-up and freed with its records before the base tear-down, so
// it lives wholly inside the base fixture's span. Tests that loop over cases make a list per case
// instead, because their counts must start from an empty list.
class SplineIntersectTest : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    list_ = VessaListNew();
  }
  void TearDown() override {
    VessaListFreeAll(list_, VessaFree);
    KernelFixture::TearDown();
  }
  // Copies the records by value and leaves the list as owner, so this can be called repeatedly and
  // the copies need no freeing.
  std::vector<VessaIntersection> Records() const {
    std::vector<VessaIntersection> out;
    for (VessaListNode* n = VessaListFirst(list_); n; n = VessaListNext(n))
      out.push_back(*static_cast<VessaIntersection*>(VessaListData(n)));
    return out;
  }
  VessaList* list_ = nullptr;
};

// The arch y = 6t(1 - t) over x from 0 to 4 (symmetric about x = 2, top 1.5 at t = 1/2).
VessaSplinePtr Arch() { return Spline({{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4); }

// Setting 6t(1 - t) = 1 gives t = (1 -+ sqrt(1/3)) / 2, about 0.2113 and 0.7887. Height 1.5 only
// reaches the top at t = 1/2, one record of multiplicity 2, and 1.6 passes clear above.
TEST_F(SplineIntersectTest, LineCrossingsAndTouching) {
  VessaSplinePtr arch = Arch();
  const double r = std::sqrt(1.0 / 3.0);
  struct Case {
    double y;
    std::vector<double> t;
    int multiplicity;
  };
  const std::vector<Case> cases = {{1.0, {(1 - r) / 2, (1 + r) / 2}, 1}, {1.5, {0.5}, 2}, {1.6, {}, 0}};
  for (const Case& c : cases) {
    VessaList* list = VessaListNew();
    const VessaLine line{-1.0, c.y, 9.0, c.y};
    EXPECT_EQ(VessaSplineIntersectLine(arch.get(), Start(arch.get()), End(arch.get()), &line, list),
              static_cast<int>(c.t.size()))
        << c.y;
    int i = 0;
    // Records are matched to the expected roots by position, so they must come in rising spline
    // parameter. The second bound keeps surplus records from reading past the end of c.t.
    for (VessaListNode* n = VessaListFirst(list); n && i < static_cast<int>(c.t.size()); n = VessaListNext(n), ++i) {
      const auto* rec = static_cast<VessaIntersection*>(VessaListData(n));
      // At the top the arch drops by only 6 dt^2, so a parameter error of 1e-3 changes the height
      // by 6e-6. A touch therefore fixes its parameter far more loosely than a crossing does.
      EXPECT_NEAR(rec->param1.t, c.t[i], c.multiplicity == 2 ? 1e-3 : 1e-8) << c.y;
      EXPECT_EQ(rec->param1.segment, 3);
      EXPECT_EQ(rec->multiplicity, c.multiplicity) << c.y;
      EXPECT_EQ(rec->param2.segment, 1);
      EXPECT_NEAR(rec->point.y, c.y, 1e-6);
      EXPECT_NEAR(rec->param2.t, (rec->point.x + 1.0) / 10.0, 1e-9);  // line parameter 0 ... 1
    }
    VessaListFreeAll(list, VessaFree);
  }
}

TEST_F(SplineIntersectTest, RaySideKeepsRootsOnOneSideOfItsStart) {
  VessaSplinePtr arch = Arch();
  const VessaLine ray{2.0, 1.0, 5.0, 1.0};  // starts between the two crossings
  // Pairs of side and expected count. The crossings lie near x = 0.75 and x = 3.25 and the ray
  // starts at x = 2 pointing right: side 0 keeps both, 1 the one ahead and -1 the one behind.
  const int expected[][2] = {{0, 2}, {1, 1}, {-1, 1}};
  for (const auto& e : expected) {
    VessaList* list = VessaListNew();
    EXPECT_EQ(VessaSplineIntersectRay(arch.get(), Start(arch.get()), End(arch.get()), &ray, e[0], list), e[1]);
    if (e[0] != 0) {
      const auto* rec = static_cast<VessaIntersection*>(VessaListFirstData(list));
      EXPECT_EQ(rec->point.x > 2.0, e[0] == 1);
    }
    VessaListFreeAll(list, VessaFree);
  }
}

TEST_F(SplineIntersectTest, PieceAlongTheLineGivesItsEnds) {
  // Second span runs straight along y = 0 from (4, 0) to (8, 0).
  VessaSplinePtr s = Spline({{0, 3}, {2, 3}, {4, 0}, {5, 0}, {7, 0}, {8, 0}}, 3);
  // A span of order 3 depends on three neighbouring control points, so spans whose points all have
  // y = 0 lie wholly on this line. They have no isolated roots; multiplicity -1 marks the records
  // of such a stretch.
  const VessaLine line{-10.0, 0.0, 20.0, 0.0};
  VessaSplineIntersectLine(s.get(), Start(s.get()), End(s.get()), &line, list_);
  int along = 0;
  for (const VessaIntersection& r : Records()) {
    EXPECT_NEAR(r.point.y, 0.0, 1e-9);
    if (r.multiplicity == -1) ++along;
  }
  EXPECT_GE(along, 2);
}

// Each spline is a straight horizontal stretch from x = -2 to 2. At heights 0.5 and -0.5 it
// crosses the unit circle at x = -+0.866, at 1.0 it touches the top, and at 1.2 it misses.
TEST_F(SplineIntersectTest, ArcCrossingsAndTangency) {
  VessaArc circle{{1.0, 0.0}, 1.0, {-1.0, 0.0}, 0};  // the unit circle's first half; searched whole
  VessaCurvePtr circleCurve(VessaCurveNewCircle({0.0, 0.0}, 1.0));
  struct Case {
    double y;
    int count;
    int multiplicity;
  };
  for (const Case& c : std::vector<Case>{{0.5, 2, 1}, {-0.5, 2, 1}, {1.0, 1, 2}, {1.2, 0, 0}}) {
    VessaSplinePtr s = Spline({{-2, c.y}, {-1, c.y}, {1, c.y}, {2, c.y}}, 4);
    VessaList* list = VessaListNew();
    EXPECT_EQ(VessaSplineIntersectArc(s.get(), Start(s.get()), End(s.get()), &circle, list), c.count) << c.y;
    for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n)) {
      const auto* rec = static_cast<VessaIntersection*>(VessaListData(n));
      EXPECT_EQ(rec->multiplicity, c.multiplicity) << c.y;
      EXPECT_NEAR(std::hypot(rec->point.x, rec->point.y), 1.0, c.multiplicity == 2 ? 1e-5 : 1e-7) << c.y;
      // The parameter runs from 0 to 2 round the whole circle, 0.5 to a quarter. The crossing at
      // (0.866, -0.5) is in the last quarter, so its parameter lies between 1.5 and 2 and its
      // segment is 3.
      EXPECT_EQ(rec->param2.t > 1.0, c.y < 0) << c.y;  // the lower half is the complement, 1 ... 2
      // The quarter piece that found it (at a boundary either neighbour).
      EXPECT_LE(std::fabs(rec->param2.t * 2.0 - (rec->param2.segment + 0.5)), 0.5 + 1e-6) << c.y;
      VessaParam onCircle{rec->param2.t, 0};
      VessaPoint p;
      ASSERT_TRUE(VessaCurvePointAt(circleCurve.get(), onCircle, p));
      // Near the top the circle leaves the line by about x^2 / 2, only 5e-7 at x = 1e-3, so the
      // place of a touch is checked more loosely along the curve.
      EXPECT_POINT_NEAR(p, rec->point, c.multiplicity == 2 ? 1e-3 : 1e-6) << c.y;
      EXPECT_POINT_NEAR(At(s.get(), rec->param1), rec->point, c.multiplicity == 2 ? 1e-3 : 1e-6) << c.y;
    }
    VessaListFreeAll(list, VessaFree);
  }
}

// Multiplicity and point are compared only when exactly one record is expected and found;
// otherwise the count alone decides.
struct PairCase {
  const char* name;
  std::vector<VessaPoint> a, b;
  int k;
  int count;
  int multiplicity;
  VessaPoint point;
};

TEST_F(SplineIntersectTest, SplineAgainstSplineTable) {
  // The first pair are mirror images in y = 2 and cross there. The parabolas are y = x^2 and y =
  // -x^2, with double contact at the origin. The cubic is y = x^3 against y = 0, a triple contact.
  // The last pair stay at least 2 apart.
  const std::vector<PairCase> cases = {
      {"crossing", {{0, 0}, {1, 3}, {3, 1}, {4, 4}}, {{0, 4}, {1, 1}, {3, 3}, {4, 0}}, 4, 1, 1, {2, 2}},
      {"parabolas touching", {{-2, 4}, {0, -4}, {2, 4}}, {{-2, -4}, {0, 4}, {2, -4}}, 3, 1, 2, {0, 0}},
      {"cubic inflection on a line",
       {{-1, -1}, {-1.0 / 3, 1}, {1.0 / 3, -1}, {1, 1}},
       {{-1, 0}, {-1.0 / 3, 0}, {1.0 / 3, 0}, {1, 0}},
       4,
       1,
       3,
       {0, 0}},
      {"apart", {{0, 0}, {1, 1}, {2, 0}}, {{0, 3}, {1, 2}, {2, 3}}, 3, 0, 0, {0, 0}},
  };
  for (const PairCase& c : cases) {
    VessaSplinePtr a = Spline(c.a, c.k), b = Spline(c.b, c.k);
    VessaList* list = VessaListNew();
    EXPECT_EQ(
        VessaSplineIntersectSpline(a.get(), Start(a.get()), End(a.get()), b.get(), Start(b.get()), End(b.get()), list),
        c.count)
        << c.name;
    if (c.count == 1 && VessaListCount(list) == 1) {
      const auto* r = static_cast<VessaIntersection*>(VessaListFirstData(list));
      EXPECT_EQ(r->multiplicity, c.multiplicity) << c.name;
      // Higher contact blurs the place: y = x^3 is only 1e-6 from the line at x = 0.01. Hence the
      // wider margins here and for the points evaluated from each curve's own parameter.
      EXPECT_POINT_NEAR(r->point, c.point, c.multiplicity > 1 ? 2e-3 : 1e-7) << c.name;
      EXPECT_POINT_NEAR(At(a.get(), r->param1), r->point, 0.01) << c.name;
      EXPECT_POINT_NEAR(At(b.get(), r->param2), r->point, 0.01) << c.name;
    }
    VessaListFreeAll(list, VessaFree);
  }
}

TEST_F(SplineIntersectTest, LoopCrossesItselfOnce) {
  VessaSplinePtr loop = Spline({{0, 0}, {3, 2}, {-1, 2}, {2, 0}}, 4);
  // The loop is symmetric about x = 1, so it crosses itself at t and 1 - t where x = 1. That
  // leaves 7t^2 - 7t + 1 = 0, giving 0.1727 and 0.8273. The assertion must stop the test on any
  // other count, since the first record is read next.
  ASSERT_EQ(VessaSplineSelfIntersect(loop.get(), Start(loop.get()), End(loop.get()), list_), 1);
  const VessaIntersection r = Records()[0];
  EXPECT_LT(std::fabs(r.param1.t - 0.1727), 2e-3);
  EXPECT_LT(std::fabs(r.param2.t - 0.8273), 2e-3);
  EXPECT_POINT_NEAR(At(loop.get(), r.param1), At(loop.get(), r.param2), 1e-7);
  EXPECT_NEAR(r.point.x, 1.0, 1e-7);
}

TEST_F(SplineIntersectTest, SmallLoopOnAShortParameterRangeIsKept) {
  // A 2 mm loop whose parameters span only 0.0007: a parameter window of the working tolerance
  // (0.01) would take the crossing for the join of the two halves and drop it.
  VessaSplinePtr loop = Spline({{0, 0}, {3, 2}, {-1, 2}, {2, 0}}, 4);
  // Moving the four end knots from 1 to 0.001 keeps the shape and divides every parameter by 1000,
  // so 0.1727 becomes 0.0001727.
  for (int i = 4; i < 8; ++i) loop->knots[i] = 0.001;
  ASSERT_EQ(VessaSplineSelfIntersect(loop.get(), Start(loop.get()), End(loop.get()), list_), 1);
  const VessaIntersection r = Records()[0];
  EXPECT_NEAR(r.param1.t, 0.0001727, 2e-6);
  EXPECT_NEAR(r.param2.t, 0.0008273, 2e-6);
}

// The control points' x values only rise, so the curve cannot return to a place it has passed. Its
// spans still share their joints, and these must not be counted as crossings.
TEST_F(SplineIntersectTest, SplineWithoutLoopHasNoSelfCrossing) {
  VessaSplinePtr s = Spline({{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}, {7, 3}}, 4);
  EXPECT_EQ(VessaSplineSelfIntersect(s.get(), Start(s.get()), End(s.get()), list_), 0);
  EXPECT_EQ(VessaListCount(list_), 0);
}

TEST_F(SplineIntersectTest, OverlapWithACopyGivesOnlyTheEnds) {
  VessaSplinePtr a = Spline({{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}, {7, 3}}, 4);
  VessaSplinePtr b(VessaSplineCopy(a.get()));
  VessaSplineIntersectSpline(a.get(), Start(a.get()), End(a.get()), b.get(), Start(b.get()), End(b.get()), list_);
  const std::vector<VessaIntersection> r = Records();
  // The curve has three spans, so stretch ends also arise at the inner joints. Those must cancel
  // in pairs, leaving the two outer ends, in order along the first curve.
  ASSERT_EQ(r.size(), 2u);
  for (const VessaIntersection& x : r) EXPECT_EQ(x.multiplicity, -2);
  EXPECT_POINT_NEAR(r[0].point, (VessaPoint{0, 0}), 1e-9);
  EXPECT_POINT_NEAR(r[1].point, (VessaPoint{7, 3}), 1e-9);
  EXPECT_NEAR(r[1].param1.t, End(a.get()).t, 1e-12);
  EXPECT_NEAR(r[1].param2.t, End(b.get()).t, 1e-12);
}

// Reversing the control points gives b(t) = a(1 - t), so the first record pairs parameter 0 on a
// with parameter 1 on b.
TEST_F(SplineIntersectTest, ReversedCopyOverlapsEndToEnd) {
  VessaSplinePtr a = Spline({{0, 0}, {1, 2}, {3, 2}, {4, 0}}, 4);
  VessaSplinePtr b = Spline({{4, 0}, {3, 2}, {1, 2}, {0, 0}}, 4);
  VessaSplineIntersectSpline(a.get(), Start(a.get()), End(a.get()), b.get(), Start(b.get()), End(b.get()), list_);
  const std::vector<VessaIntersection> r = Records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].multiplicity, -2);
  EXPECT_NEAR(r[0].param1.t, 0.0, 1e-12);
  EXPECT_NEAR(r[0].param2.t, 1.0, 1e-12);
}

TEST_F(SplineIntersectTest, MergeNeedsTheSamePointNotOnlyCloseParameters) {
  // Two triple contacts 5 mm apart on a curve of parameter 0 ... 1 and length 1000 mm: their
  // parameters differ by 0.005, inside base^(1/3) = 0.01, but they are distinct places.
  EXPECT_EQ(VessaBezierIntersectionAdd(list_, 0.500, 0, 1, 3, 0.2, 0, 1, 1, {500.0, 0.0}, 0.0, 3), 1);
  // The return value is the change in the number of records: 1 for a new one, 0 for a replacement,
  // -1 when a pair cancels.
  EXPECT_EQ(VessaBezierIntersectionAdd(list_, 0.505, 0, 1, 3, 0.2, 0, 1, 1, {505.0, 0.0}, 0.0, 3), 1);
  // The same place found again with a smaller residual replaces the record, not adds one.
  EXPECT_EQ(VessaBezierIntersectionAdd(list_, 0.5001, 0, 1, 3, 0.2, 0, 1, 1, {500.001, 0.0}, -1.0, 3), 0);
  // Equal ends of a common stretch found from both sides of a joint cancel.
  EXPECT_EQ(VessaBezierIntersectionAdd(list_, 1.0, 0, 0.5, 4, 1.0, 0, 0.5, 4, {9.0, 9.0}, 0.0, -2), 1);
  // Local parameter 1 on the piece 0 ... 0.5 and local 0 on the piece 0.5 ... 1 are both 0.5 on
  // the whole curve, and the points agree. The stretch therefore continues through the joint, and
  // the earlier record goes too. The final count is 1 + 1 + 0 + 1 - 1 = 2.
  EXPECT_EQ(VessaBezierIntersectionAdd(list_, 0.0, 0.5, 1, 5, 0.0, 0.5, 1, 5, {9.0, 9.0}, 0.0, -2), -1);
  EXPECT_EQ(VessaListCount(list_), 2);
}

// The two splines share the end point (4, 0), so the first result of 0 shows a refusal and not
// curves that fail to meet.
TEST_F(SplineIntersectTest, ZeroWorkingToleranceIsRefused) {
  SetToleranceFactor(0.0);
  VessaSplinePtr a = Arch();
  VessaSplinePtr b = Spline({{0, 4}, {1, 1}, {3, 3}, {4, 0}}, 4);
  EXPECT_EQ(
      VessaSplineIntersectSpline(a.get(), Start(a.get()), End(a.get()), b.get(), Start(b.get()), End(b.get()), list_),
      0);
  EXPECT_EQ(VessaSplineSelfIntersect(a.get(), Start(a.get()), End(a.get()), list_), 0);
}

TEST_F(SplineIntersectTest, CurvesThroughThePublicEntryLeakNothing) {
  const VessaPoint through[] = {{0, 0}, {2, 3}, {4, -1}, {6, 2}, {8, 0}};
  VessaCurvePtr spline(VessaCurveNewSplineThrough(through, 5));
  VessaCurvePtr line(VessaCurveNewLine({0.0, 1.0}, {8.0, 1.0}));
  ASSERT_TRUE(spline && line);
  // The spline is passed first, so param1 belongs to it and can be evaluated on it below. The
  // heights 0, 3, -1, 2, 0 lie by turns below and above y = 1, so crossings are certain.
  const int n = VessaCurveIntersect(spline.get(), line.get(), list_);
  EXPECT_GE(n, 2);
  for (const VessaIntersection& r : Records()) {
    EXPECT_NEAR(r.point.y, 1.0, 1e-6);
    EXPECT_POINT_NEAR(At(VessaCurveSpline(spline.get()), r.param1), r.point, 1e-6);
  }
}

}  // namespace

// Constructors and interpolation refuse NaN and infinite input (points, radii, angles, sweeps,
// bulges, axes, tangents, knots) and results that overflow: null or false, nothing left allocated,
// a path that is appended to stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "../KernelTestSupport.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/splines/Interpolate.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The largest finite double passes a check for finite input, so it can only be refused by looking
// at what is computed from it: kHuge + kHuge is infinite.
constexpr double kHuge = std::numeric_limits<double>::max();
// Each constructor slot is tried with this value first: it must build, so a null for a bad value
// comes from the value and not from some other refusal.
constexpr double kGood = 3.0;
// NaN compares false with everything, so a test such as v <= 0 lets it through, and a one-sided
// limit catches just one of the two infinities. That is why each of the three is tried.
const double kBadValues[] = {kNaN, kInf, -kInf};

class ConstructNonFiniteTest : public kernel_test::KernelFixture {};

// One argument slot of one constructor: make puts the value in that slot and keeps the other
// arguments finite. The caller owns the curve it returns.
struct Case {
  const char* slot;
  std::function<VessaCurve*(double)> make;
};

// The value goes into the second point's y alone. The x values rise by 4, so the points stay
// distinct whatever v is. The vector is returned by value: Points(v).data() is valid until the end
// of the full expression, long enough for the call it is passed to but not for keeping.
std::vector<VessaPoint> Points(double v) { return {{0, 0}, {4, v}, {8, 1}, {12, 0}}; }

// The table is built on the first call and shared afterwards. Its lambdas capture nothing, so a
// slot can be run again with any value.
const std::vector<Case>& Constructors() {
  static const std::vector<Case> cases = {
      {"line start",
       [](double v) {
         return VessaCurveNewLine({v, 0}, {10, 10});
       }},
      {"line end",
       [](double v) {
         return VessaCurveNewLine({0, 0}, {10, v});
       }},
      {"line vector",
       [](double v) {
         // The fixed 1 keeps the vector from being zero, whatever finite value the other component
         // takes.
         return VessaCurveNewLineVector({0, 0}, {v, 1});
       }},
      {"arc by angles: centre",
       [](double v) {
         return VessaCurveNewArcByAngles({v, 0}, 5, 0, 1, 1);
       }},
      {"arc by angles: radius",
       [](double v) {
         return VessaCurveNewArcByAngles({0, 0}, v, 0, 1, 1);
       }},
      {"arc by angles: start angle",
       [](double v) {
         return VessaCurveNewArcByAngles({0, 0}, 5, v, 1, 1);
       }},
      {"arc by angles: sweep",
       [](double v) {
         return VessaCurveNewArcByAngles({0, 0}, 5, 0, v, 1);
       }},
      {"arc by bulge: bulge",
       [](double v) {
         // Dividing by 10 turns kGood into a bulge of 0.3, while NaN and the infinities come
         // through the division unchanged in kind.
         return VessaCurveNewArcBulge({0, 0}, {10, 0}, v / 10);
       }},
      {"arc by bulge: end",
       [](double v) {
         return VessaCurveNewArcBulge({0, 0}, {v, 0}, 0.5);
       }},
      {"arc through three points: middle",
       [](double v) {
         // With kGood the middle point is (5, 3), off the line through the two ends. A value of 0
         // would put all three points on one line.
         return VessaCurveNewArc3Points({0, 0}, {5, v}, {10, 0});
       }},
      {"arc through three points: start",
       [](double v) {
         return VessaCurveNewArc3Points({v, 0}, {5, 5}, {10, 0});
       }},
      {"arc start tangent: tangent",
       [](double v) {
         return VessaCurveNewArcStartTangentEnd({0, 0}, {v, 1}, {10, 0});
       }},
      {"arc start tangent: end",
       [](double v) {
         return VessaCurveNewArcStartTangentEnd({0, 0}, {1, 1}, {10, v});
       }},
      {"arc end tangent: tangent",
       [](double v) {
         return VessaCurveNewArcEndTangentStart({0, 0}, {10, 0}, {v, -1});
       }},
      {"arc about a centre: centre",
       [](double v) {
         return VessaCurveNewArcCentreStartEnd({5, v}, {0, 0}, {10, 0}, 1);
       }},
      {"arc about a centre: start",
       [](double v) {
         // With kGood the start lies sqrt(34), about 5.83, from the centre and the end lies 5 from
         // it, so this slot also expects unequal distances to be accepted.
         return VessaCurveNewArcCentreStartEnd({5, 0}, {0, v}, {10, 0}, 1);
       }},
      {"circle: radius",
       [](double v) {
         return VessaCurveNewCircle({0, 0}, v);
       }},
      {"circle: centre",
       [](double v) {
         return VessaCurveNewCircle({0, v}, 5);
       }},
      {"circle through a point: point",
       [](double v) {
         return VessaCurveNewCircleThroughPoint({0, 0}, {v, 1});
       }},
      {"circle through a point: centre",
       [](double v) {
         return VessaCurveNewCircleThroughPoint({v, 0}, {5, 1});
       }},
      {"corner: point",
       [](double v) {
         return VessaCurveNewZeroArc({v, 0}, {1, 0}, {0, 1});
       }},
      {"corner: exit direction",
       [](double v) {
         return VessaCurveNewZeroArc({0, 0}, {1, 0}, {0, v});
       }},
      {"path from vertices", [](double v) { return VessaCurveNewPathFromVertices(Points(v).data(), 4); }},
      {"path at a point",
       [](double v) {
         return VessaCurveNewPathAtPoint({0, v});
       }},
      {"ellipse: centre",
       [](double v) {
         return VessaCurveNewEllipse({v, 0}, 5, 2, 0);
       }},
      {"ellipse: first axis",
       [](double v) {
         return VessaCurveNewEllipse({0, 0}, v, 2, 0);
       }},
      {"ellipse: second axis",
       [](double v) {
         return VessaCurveNewEllipse({0, 0}, 5, v, 0);
       }},
      {"ellipse: rotation",
       [](double v) {
         return VessaCurveNewEllipse({0, 0}, 5, 2, v);
       }},
      {"spline through points", [](double v) { return VessaCurveNewSplineThrough(Points(v).data(), 4); }},
      // Uniform knots never look at the points: only the check of the points themselves stops it.
      {"spline through points, uniform",
       [](double v) { return VessaCurveNewSplineThroughType(Points(v).data(), 4, 1); }},
      {"closed spline", [](double v) { return VessaCurveNewClosedSpline(Points(v).data(), 4, 0); }},
      {"spline with a start vector",
       [](double v) {
         // The points are finite here, so a bad value can get in only through this vector. It must
         // be passed with a condition other than 0, since a vector under condition 0 goes unread.
         const VessaPoint t{v, 1};
         return VessaCurveNewInterpolatedSpline(Points(1).data(), 4, 0, &t, 1, nullptr, 0);
       }},
      {"spline with an end direction",
       [](double v) {
         const VessaPoint t{1, v};
         return VessaCurveNewInterpolatedSpline(Points(1).data(), 4, 3, nullptr, 0, &t, 2);
       }},
  };
  return cases;
}

TEST_F(ConstructNonFiniteTest, EveryConstructorRefusesNaNAndInfinity) {
  for (const Case& c : Constructors()) {
    SCOPED_TRACE(c.slot);
    VessaCurve* good = c.make(kGood);
    // This does not stop the test, so one slot that fails to build does not hide the results of
    // the slots after it.
    EXPECT_NE(good, nullptr) << "a finite value builds";
    VessaCurveFree(good);
    for (const double bad : kBadValues) {
      VessaCurve* curve = c.make(bad);
      EXPECT_EQ(curve, nullptr) << "value " << bad;
      // This matters when the expectation above fails: a curve built by mistake is released
      // instead of leaking.
      VessaCurveFree(curve);
    }
  }
}

// Finite input whose result does not fit in a double is refused the same way.
TEST_F(ConstructNonFiniteTest, ResultsThatOverflowAreRefused) {
  // Each coordinate is finite, but the two spans of about kHuge each add up to infinity.
  const std::vector<VessaPoint> farApart = {{-kHuge, 0}, {0, 1}, {kHuge, 0}};
  // The curves are all built while this array is initialised, before the first check. In the
  // circle case, for example, centre x plus radius is kHuge + kHuge, which overflows.
  const struct {
    const char* name;
    VessaCurve* curve;
  } cases[] = {
      {"line vector", VessaCurveNewLineVector({kHuge, 0}, {kHuge, 0})},
      {"circle", VessaCurveNewCircle({kHuge, 0}, kHuge)},
      {"arc by angles", VessaCurveNewArcByAngles({kHuge, 0}, kHuge, 0, 1, 1)},
      {"ellipse", VessaCurveNewEllipse({kHuge, 0}, kHuge, 1, 0)},
      {"spline through points", VessaCurveNewSplineThrough(farApart.data(), 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.curve, nullptr) << c.name;
    VessaCurveFree(c.curve);
  }
}

// An append with a bad value returns null and leaves the path as it was.
TEST_F(ConstructNonFiniteTest, AppendsRefuseAndLeaveThePathUnchanged) {
  const struct {
    const char* name;
    std::function<VessaCurve*(VessaCurve*, double)> append;
  } cases[] = {
      {"line to",
       [](VessaCurve* p, double v) {
         // With kGood this line runs back from x = 10 to x = 3 over the path's first segment, and
         // it must still be accepted.
         return VessaCurvePathLineTo(p, {v, 0});
       }},
      {"arc to: through",
       [](VessaCurve* p, double v) {
         return VessaCurvePathArcTo(p, {15, v}, {20, 0});
       }},
      {"arc to: end",
       [](VessaCurve* p, double v) {
         return VessaCurvePathArcTo(p, {15, 3}, {20, v});
       }},
      {"tangent arc to",
       [](VessaCurve* p, double v) {
         return VessaCurvePathTangentArcTo(p, {v, 5});
       }},
  };
  // The path runs along +x and ends at (10, 0), which gives the tangent arc a direction to start
  // from.
  const VessaPoint start[] = {{0, 0}, {10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const double value : {kGood, kNaN, kInf, -kInf}) {
      // Each value gets a fresh path; otherwise the vertex added by the good value would still be
      // counted for the bad ones.
      VessaCurve* path = VessaCurveNewPathFromVertices(start, 2);
      ASSERT_NE(path, nullptr);
      // Exact comparison works because the value is a copy of kGood, and it is false for NaN.
      const bool good = value == kGood;
      EXPECT_EQ(c.append(path, value) != nullptr, good) << "value " << value;
      EXPECT_EQ(VessaCurvePath(path)->main.count, good ? 3 : 2);
      // The end parameter is the vertex count less one: 1.0 for the two starting vertices, 2.0
      // after an accepted append. Checking it as well as the count catches an append that changed
      // only one of them.
      EXPECT_EQ(path->end.t, good ? 2.0 : 1.0);
      VessaCurveFree(path);
    }
  }
}

// The interpolation itself: the caller's knots are checked, and an end vector is checked only
// when its condition reads it.
TEST_F(ConstructNonFiniteTest, InterpolationChecksTheInputItUses) {
  const std::vector<VessaPoint> q = Points(1);
  const int n = static_cast<int>(q.size());
  std::vector<VessaPoint> control(n + 2);
  // Four points give n + 2 = 6 control points, and a cubic needs four more knots than that, hence
  // 10. Both end knots are repeated four times, leaving 1 and 2 inside.
  std::vector<double> knots = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  EXPECT_TRUE(VessaInterpolateOpen(q.data(), n, 4, nullptr, 0, nullptr, 0, control.data(), knots.data()));
  // Index 5 is the inner knot 2.
  knots[5] = kNaN;
  EXPECT_FALSE(VessaInterpolateOpen(q.data(), n, 4, nullptr, 0, nullptr, 0, control.data(), knots.data()));

  const VessaPoint unusedVector{kNaN, kNaN};
  // knots[5] is still NaN from the step above, yet type 0 must succeed, so it cannot depend on the
  // knots passed in.
  EXPECT_TRUE(VessaInterpolateOpen(q.data(), n, 0, &unusedVector, 0, nullptr, 0, control.data(), knots.data()));
  // A true result alone would not show that the NaN vector was ignored, because it could have
  // spread into the control points.
  for (const VessaPoint& p : control) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  // The closed form needs n + 3 = 7 control points and, again with four more, n + 7 = 11 knots.
  std::vector<VessaPoint> closedControl(n + 3);
  std::vector<double> closedKnots(n + 7);
  std::vector<VessaPoint> bad = q;
  bad[2].y = kInf;
  // The refused call goes first and shares its output arrays with the good one, so whatever it
  // leaves there must not disturb the next call.
  EXPECT_FALSE(VessaInterpolateClosed(bad.data(), n, 1, closedControl.data(), closedKnots.data()));
  EXPECT_TRUE(VessaInterpolateClosed(q.data(), n, 1, closedControl.data(), closedKnots.data()));
}

}  // namespace

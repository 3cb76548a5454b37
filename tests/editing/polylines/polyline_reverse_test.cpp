// Reversing: paths keep their points but trace them backwards (each bulge on the segment that now
// covers its piece, sign flipped), the same by element type, and the reversed copy of a path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../PolylineTestSupport.h"
#include "drawing/element/CadElementPayloads.h"
#include "drawing/text/StileTesto.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PolylineReverse.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Reversal is checked both on stored data and on geometry: vertices and bulges are compared with
// written-out lists, and points along the path are compared with the original read from its other
// end. Reverse changes the element's curve, BuildReversedPath makes a separate copy, and
// ReverseElement handles each element type along with the data it carries, such as fit points and
// tangents. Types that cannot be reversed must return false.
class PolylineReverse : public EditingTest {};

// The whole part of t selects the segment. The clamp matters at the very end: on a path of three
// segments t = 3 would select segment 3, which does not exist, so the last point is read as the
// end of segment 2.
VessaPoint PathPointAt(const VessaCurve* path, double t) {
  const int segments = VessaCurvePath(path)->main.count - 1;
  VessaParam at{t, std::clamp(static_cast<int>(t), 0, segments - 1)};
  VessaPoint p{NAN, NAN};
  VessaCurvePointAt(path, at, p);
  return p;
}

// Every point of the reversed path at t is the original's point at n - t.
void ExpectTracesBackwards(const VessaCurve* original, const VessaCurve* reversed, const char* name) {
  const int segments = VessaCurvePath(original)->main.count - 1;
  ASSERT_EQ(VessaCurvePath(reversed)->main.count - 1, segments) << name;
  constexpr int kSteps = 8;
  for (int i = 0; i <= segments * kSteps; ++i) {
    // Eight steps per segment hit each vertex and seven points between. Eighths are exact in
    // binary, so t is a whole number at the vertices and no rounding moves it into a neighbouring
    // segment.
    const double t = static_cast<double>(i) / kSteps;
    const VessaPoint forward = PathPointAt(original, segments - t);
    const VessaPoint backward = PathPointAt(reversed, t);
    EXPECT_NEAR(backward.x, forward.x, 1e-9) << name << " t=" << t;
    EXPECT_NEAR(backward.y, forward.y, 1e-9) << name << " t=" << t;
  }
}

struct PathCase {
  const char* name;
  std::vector<TestVertex> vertices;
  std::vector<TestVertex> expected;  // reversed, with the bulge of the segment after each vertex
};

// A bulge moves to the other end of its segment. In the first case 0.5 sits on (0, 0) for the
// piece to (10, 0); reversed, that piece starts at (10, 0), which therefore carries -0.5. The
// closed square starts and ends at the same corner, so only its inner vertices show the change of
// order.
const PathCase kPathCases[] = {
    {"odd count: the middle vertex stays", {{0, 0, 0.5}, {10, 0}, {10, 10}}, {{10, 10}, {10, 0, -0.5}, {0, 0}}},
    {"even count with arcs of both signs",
     {{0, 0, 0.5}, {10, 0}, {10, 10, -0.3}, {0, 10}},
     {{0, 10, 0.3}, {10, 10}, {10, 0, -0.5}, {0, 0}}},
    {"closed square with one arc",
     {{0, 0}, {10, 0, 0.25}, {10, 10}, {0, 10}, {0, 0}},
     {{0, 0}, {0, 10}, {10, 10, -0.25}, {10, 0}, {0, 0}}},
    {"one arc", {{0, 0, -1.5}, {4, 0}}, {{4, 0, 1.5}, {0, 0}}},
};

TEST_F(PolylineReverse, PathsTraceTheirPointsBackwards) {
  for (const PathCase& c : kPathCases) {
    auto e = MakePolyline(c.vertices);
    // A second element is built from the same data, since e is reversed in place and could no
    // longer serve as the reference.
    auto original = MakePolyline(c.vertices);
    // The path pointer and the array reference are taken before Reverse and used after it, so
    // these checks also require the existing curve and its vertex array to be kept rather than
    // replaced.
    VessaCurve* path = e->GetCurve();
    VessaVertexArray& a = VessaCurvePath(path)->main;
    // The last vertex's bulge slot belongs to no segment and stays. The kernel gives it one only
    // while the array has spare room.
    ASSERT_NE(VessaVertexArrayGrow(&a, 1), nullptr);
    constexpr double kMarker = 42.0;
    // Offset 2 within the last vertex is its bulge slot. The marker differs from the bulges in the
    // cases, so a reversal that swapped whole vertices would carry it to the front and be noticed.
    a.vertices[3 * (a.count - 1) + 2] = kMarker;
    // The box and the end parameter are copied by value, because path still refers to the curve
    // that Reverse is about to change. Tracing the same points backwards must alter neither.
    const VessaBox box = path->extents;
    const VessaParam end = path->end;
    ASSERT_TRUE(Reverse(*e)) << c.name;
    const auto v = VerticesOf(path);
    ASSERT_EQ(v.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].x, c.expected[i].x) << c.name << " vertex " << i;
      EXPECT_EQ(v[i].y, c.expected[i].y) << c.name << " vertex " << i;
      if (i + 1 < v.size()) {
        EXPECT_EQ(v[i].bulge, c.expected[i].bulge) << c.name << " bulge " << i;
      }
    }
    EXPECT_EQ(a.vertices[3 * (a.count - 1) + 2], kMarker) << c.name;
    EXPECT_EQ(path->extents.minX, box.minX);
    EXPECT_EQ(path->extents.maxY, box.maxY);
    EXPECT_EQ(path->end.t, end.t);
    EXPECT_EQ(path->end.segment, end.segment);
    ExpectTracesBackwards(original->GetCurve(), path, c.name);

    VessaCurvePtr copy = BuildReversedPath(original->GetCurve());
    ASSERT_TRUE(copy) << c.name;
    // The copy is checked only through its geometry, so its last, unused bulge slot does not
    // matter here.
    ExpectTracesBackwards(original->GetCurve(), copy.get(), c.name);
    EXPECT_EQ(VerticesOf(original->GetCurve()).front().x, c.vertices.front().x) << "the source stays";
  }
}

TEST_F(PolylineReverse, LinesSwapEndsOtherCurvesStay) {
  auto line = MakeLine({1, 2}, {7, -3});
  ASSERT_TRUE(Reverse(*line));
  VessaPoint s, e;
  ASSERT_TRUE(VessaCurveStartPoint(line->GetCurve(), s) && VessaCurveEndPoint(line->GetCurve(), e));
  EXPECT_EQ(s.x, 7.0);
  EXPECT_EQ(s.y, -3.0);
  EXPECT_EQ(e.x, 1.0);
  EXPECT_EQ(e.y, 2.0);

  auto circle = MakeCircle({0, 0}, 5);
  EXPECT_FALSE(Reverse(*circle));
  // This element has been given no geometry; Reverse must return false for it, as it does for the
  // circle.
  CCadElement empty(1);
  EXPECT_FALSE(Reverse(empty));
  EXPECT_FALSE(BuildReversedPath(circle->GetCurve()));
  EXPECT_FALSE(BuildReversedPath(nullptr));
}

CPointList FitPoints(std::initializer_list<VessaPoint> points) {
  CPointList list;
  for (const VessaPoint& p : points) list.AddXY(p.x, p.y, 1);
  return list;
}

TEST_F(PolylineReverse, ElementsByType) {
  auto polyline = MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
  // A work point is added first so that the check below can show that ReverseElement empties the
  // list.
  polyline->WorkPoints().AddXY(1, 1, 1);
  ASSERT_TRUE(ReverseElement(*polyline));
  EXPECT_EQ(VerticesOf(polyline->GetCurve()).front().x, 10.0);
  EXPECT_EQ(VerticesOf(polyline->GetCurve())[1].bulge, -0.5);
  // as_const selects the const overload of WorkPoints, so the check reads the list without going
  // through the accessor that allows changes.
  EXPECT_TRUE(std::as_const(*polyline).WorkPoints().IsEmpty());
  EXPECT_TRUE(polyline->IsModified());

  auto line = MakeLine({0, 0}, {3, 4});
  ASSERT_TRUE(ReverseElement(*line));
  EXPECT_EQ(line->GetType(), kTypeLine);
  VessaPoint start;
  ASSERT_TRUE(line->GetEndPoint(0, start));
  EXPECT_EQ(start.x, 3.0);

  CCadElement arc(1);
  ASSERT_EQ(SetArc3Points(arc, At(10, 0), At(0, 10), At(-10, 0)), 1);
  // Halfway along a single segment t = 0.5 maps to 1 - 0.5, the same point, so the middle of the
  // arc has to stay put while its ends swap and its bulge changes sign.
  const VessaPoint arcMiddle = PathPointAt(arc.GetCurve(), 0.5);
  ASSERT_TRUE(ReverseElement(arc));
  EXPECT_EQ(arc.GetType(), kTypeArc);
  ASSERT_TRUE(arc.GetEndPoint(0, start));
  EXPECT_EQ(start.x, -10.0);
  EXPECT_LT(VerticesOf(arc.GetCurve())[0].bulge, 0.0) << "now clockwise";
  const VessaPoint reversedMiddle = PathPointAt(arc.GetCurve(), 0.5);
  EXPECT_NEAR(reversedMiddle.x, arcMiddle.x, 1e-9);
  EXPECT_NEAR(reversedMiddle.y, arcMiddle.y, 1e-9);

  // A text along a path runs along it the other way; its text stays.
  auto base = MakePolyline({{0, 0}, {40, 0}, {40, 30}});
  CCadElement text(2);
  text.SetCurveText("AB", 4.0, 2, CStileTesto{}, *base);
  ASSERT_EQ(text.GetType(), kTypeCurveText);
  ASSERT_TRUE(ReverseElement(text));
  ASSERT_TRUE(text.GetEndPoint(0, start, text.GetCurve()));
  EXPECT_EQ(start.x, 40.0);
  EXPECT_EQ(start.y, 30.0);
  EXPECT_EQ(text.GetTextString(), "AB");

  // Regions keep their orientation rule (boundary counter-clockwise, holes clockwise): untouched.
  auto region = MakePath(kTypeRegion, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_FALSE(ReverseElement(*region));
  // The first vertex of a closed boundary is the same in both directions, so the second one is
  // tested: a reversed square would have x = 0 here instead of 10.
  EXPECT_EQ(VerticesOf(region->GetCurve())[1].x, 10.0);
  auto circle = MakeCircle({0, 0}, 5);
  EXPECT_FALSE(ReverseElement(*circle));
}

TEST_F(PolylineReverse, SplinesReverseTheirFitPoints) {
  const CPointList points = FitPoints({{0, 0}, {10, 5}, {20, 0}, {30, 8}});
  CCadElement open(1);
  ASSERT_EQ(open.SetSplineFitPoints(&points), 1);
  ASSERT_TRUE(ReverseElement(open));
  ASSERT_NE(open.GetSplineData(), nullptr);
  EXPECT_EQ(open.GetSplineData()->points[0]->x, 30.0);
  EXPECT_EQ(open.GetSplineData()->points[3]->x, 0.0);
  EXPECT_EQ(open.GetSplineData()->hasTangents, 0);
  VessaPoint start;
  ASSERT_TRUE(open.GetEndPoint(0, start, open.GetCurve()));
  EXPECT_NEAR(start.x, 30.0, 1e-9);
  EXPECT_NEAR(start.y, 8.0, 1e-9);

  CCadElement tangents(2);
  // The two tangents differ in direction and length, so a missing swap and a missing negation
  // would each show. Travelling the other way turns (0, -2) at the end into (0, 2) at the start,
  // and (1, 0) at the start into (-1, 0) at the end.
  ASSERT_EQ(tangents.SetSplineFitPointsTangents(&points, {1, 0}, {0, -2}), 1);
  ASSERT_TRUE(ReverseElement(tangents));
  const CSplineData& t = *tangents.GetSplineData();
  EXPECT_EQ(t.hasTangents, 1);
  EXPECT_EQ(t.startTangent.x, 0.0);
  EXPECT_EQ(t.startTangent.y, 2.0);  // the old end tangent, negated
  EXPECT_EQ(t.endTangent.x, -1.0);   // the old start tangent, negated
  EXPECT_EQ(t.endTangent.y, 0.0);

  CCadElement closed(3);
  ASSERT_EQ(closed.SetSplineClosed(&points), 1);
  ASSERT_TRUE(ReverseElement(closed));
  EXPECT_EQ(closed.GetSplineData()->closed, 1);
  // The closed spline also starts from the former last fit point, and it must still be marked
  // closed.
  EXPECT_EQ(closed.GetSplineData()->points[0]->x, 30.0);
}

TEST_F(PolylineReverse, EllipticalArcGetsAReversedDisplayPolyline) {
  CCadElement arc(1);
  EllipticalArcArgs args;
  args.centre = {0, 0};
  args.a = 20;
  args.b = 10;
  args.start = 0;
  args.end = std::numbers::pi / 2;
  args.startIsParameter = args.endIsParameter = true;
  arc.SetEllipticalArc(args);
  ASSERT_NE(arc.GetCurve(0), nullptr);
  // The stored start parameter is noted because only the displayed curve is expected to turn
  // round; the data defining the ellipse must keep its own direction.
  const double startParameter = arc.GetEllipticalArcData()->start;
  VessaPoint before, after;
  ASSERT_TRUE(VessaCurveEndPoint(arc.GetCurve(0), before));
  ASSERT_TRUE(ReverseElement(arc));
  ASSERT_TRUE(VessaCurveStartPoint(arc.GetCurve(0), after));
  // The reversed curve has to begin where the old one ended.
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  EXPECT_EQ(arc.GetType(), kTypeEllipticalArc);
  EXPECT_EQ(arc.GetEllipticalArcData()->start, startParameter);
}

}  // namespace

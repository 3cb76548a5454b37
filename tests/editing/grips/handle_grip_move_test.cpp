// Dragging handle grips and an arc's radius grips: middles that translate and bend, centres that
// move, axis, parameter and tangent handles, smart-shape roundings, segment handles whose
// neighbouring arcs keep their shape, and the refusals that keep an element from degenerating.
#include <gtest/gtest.h>

#include "GripMoveTestSupport.h"
#include "drawing/values/Segment.h"
#include "kernel/curves/Arc.h"

namespace {

// Each test builds an element, drags one handle grip or radius grip, and reads the result back
// from the element or from the OneDrag that collects anchor, guide and status. Table rows pair a
// builder and a grip number with a cursor, and the accepted drags also carry a check of their own.
// A drag of several moves passes the same OneDrag to each move. Refusals are proved twice: the
// call answers false, and RecordOf gives the same record as before.
class HandleGripMove : public EditingTest {};

// The point starts as NAN because the answer of GetEndPoint is ignored: if the call leaves it
// unwritten, EXPECT_EQ and EXPECT_NEAR both fail on NAN instead of passing on a stray zero.
VessaPoint End(CCadElement& e, int which) {
  VessaPoint p{NAN, NAN};
  e.GetEndPoint(which, p, e.GetCurve());
  return p;
}

// EXPECT_TRUE rather than ASSERT_TRUE, which cannot be used in a function that returns a value.
// After a failure the caller goes on with a default segment, so look at the first reported
// failure.
CSegmento SegmentOf(CCadElement& e, int i) {
  CSegmento s;
  EXPECT_TRUE(e.GetSegment(s, i, true, e.GetCurve()));
  return s;
}

// Distance of p from the whole circle that carries the segment, 0 when p lies on it. It does not
// tell whether p is within the sweep, and it only makes sense for arc segments.
double OffCircle(const CSegmento& s, const VessaPoint& p) {
  return std::fabs(std::hypot(p.x - s.centre.x, p.y - s.centre.y) - s.radius);
}

TEST_F(HandleGripMove, EachKindFollowsItsRule) {
  struct Case {
    const char* name;
    ElementBuilder build;
    int grip;
    VessaPoint cursor;
    std::function<void(CCadElement&, const OneDrag&)> check;
  };
  const Case cases[] = {
      {"line middle translates",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       0,
       {5, 3},
       [](CCadElement& e, const OneDrag&) {
         // The handle sits at the middle (5, 0), so the cursor (5, 3) shifts both ends by (0, 3)
         // and the length stays 10.
         EXPECT_EQ(End(e, 0).y, 3.0);
         EXPECT_EQ(End(e, 1).x, 10.0);
         EXPECT_EQ(End(e, 1).y, 3.0);
       }},
      {"arc middle bends through the cursor",
       MakeQuarterArc,
       0,
       {8, 8},
       [](CCadElement& e, const OneDrag& d) {
         // The ends (10, 0) and (0, 10) stay and the circle is laid through them and the cursor:
         // centre about (2.33, 2.33), radius about 8.01.
         const CSegmento s = SegmentOf(e, 0);
         EXPECT_NEAR(s.start.x, 10.0, 1e-9);
         EXPECT_NEAR(s.end.y, 10.0, 1e-9);
         EXPECT_LT(OffCircle(s, {8, 8}), 1e-9);
         // rfind with position 0 is a "starts with" test: it answers 0 on a match and npos
         // otherwise. The numbers after the prefix are not compared.
         EXPECT_EQ(d.status.rfind(" - Arc: radius = ", 0), 0u) << d.status;
       }},
      {"arc centre translates",
       MakeQuarterArc,
       1,
       {3, 4},
       [](CCadElement& e, const OneDrag&) {
         // The centre goes from (0, 0) to the cursor; the unchanged radius and sweep show that the
         // arc was shifted and not refitted.
         const CSegmento s = SegmentOf(e, 0);
         EXPECT_NEAR(s.centre.x, 3.0, 1e-9);
         EXPECT_NEAR(s.centre.y, 4.0, 1e-9);
         EXPECT_NEAR(s.radius, 10.0, 1e-9);
         EXPECT_NEAR(s.sweep, kPi / 2, 1e-9);
       }},
      {"circle centre keeps the radius",
       [] {
         return MakeCircle({5, 5}, 10);
       },
       0,
       {7, -2},
       [](CCadElement& e, const OneDrag&) {
         VessaPoint c;
         double r = 0, a = 0, s = 0;
         ASSERT_TRUE(e.GetCircleDefinition(c, r, a, s));
         EXPECT_EQ(c.x, 7.0);
         EXPECT_EQ(c.y, -2.0);
         EXPECT_EQ(r, 10.0);
       }},
      {"ellipse centre",
       MakeEllipse,
       0,
       {1, 2},
       [](CCadElement& e, const OneDrag&) {
         const EllipseFrameOf f = FrameOf(e);
         EXPECT_NEAR(f.centre.x, 1.0, 1e-9);
         EXPECT_NEAR(f.a, 20.0, 1e-9);
       }},
      {"ellipse axis handle turns it",
       MakeEllipse,
       1,
       {0, 5},
       [](CCadElement& e, const OneDrag& d) {
         // Cosine and sine are compared instead of the angle, so a result that differs from pi / 2
         // by a full turn still passes. The cursor is only 5 from the centre while the semi-axis
         // stays 20: its direction counts, its distance does not.
         const EllipseFrameOf f = FrameOf(e);
         EXPECT_NEAR(std::cos(f.phi), 0.0, 1e-9);
         EXPECT_NEAR(std::sin(f.phi), 1.0, 1e-9);
         EXPECT_NEAR(f.a, 20.0, 1e-9) << "semi-axes kept";
         EXPECT_EQ(d.anchor.x, 0.0);
       }},
      {"ellipse far axis handle stays under the cursor",
       MakeEllipse,
       2,
       {0, -5},
       [](CCadElement& e, const OneDrag&) {
         // Grip 2 is the axis end at parameter pi. With the cursor straight below the centre that
         // end must point down, which means the axis itself points up.
         const EllipseFrameOf f = FrameOf(e);
         const VessaPoint handle = f.At(kPi);
         EXPECT_NEAR(handle.x, 0.0, 1e-9);
         EXPECT_LT(handle.y, 0.0);
       }},
      {"elliptical arc end parameter",
       MakeEllipticalArc,
       4,
       {-20 * 1.5 / std::sqrt(2.0), 10 * 1.5 / std::sqrt(2.0)},
       [](CCadElement& e, const OneDrag&) {
         // Divided by the semi-axes 20 and 10 the cursor lies in direction (-1, 1), which is
         // parameter 3 pi / 4. Its plain angle would be about 153 degrees, so the case tells
         // parameter from angle. The factor 1.5 puts it off the curve to show that it need not lie
         // on the ellipse.
         EXPECT_NEAR(e.GetEllipticalArcData()->start, 0.0, 1e-12);
         EXPECT_NEAR(e.GetEllipticalArcData()->end, 3 * kPi / 4, 1e-9);
       }},
      {"spline start tangent",
       [] { return MakeSpline(true); },
       0,
       {-2, -2},
       [](CCadElement& e, const OneDrag& d) {
         // The start tangent runs from the cursor to the first fit point: (0, 0) - (-2, -2) = (2,
         // 2). The status gives the opposite direction, from the fit point to the cursor, hence
         // -135 and not 45 degrees.
         const CSplineData* s = e.GetSplineData();
         EXPECT_EQ(s->startTangent.x, 2.0);
         EXPECT_EQ(s->startTangent.y, 2.0);
         EXPECT_EQ(s->endTangent.x, 1.0) << "the other tangent stays";
         EXPECT_EQ(d.status, " - Spline: tangent angle = -135.00\xC2\xB0");
       }},
      {"spline end tangent",
       [] { return MakeSpline(true); },
       1,
       {30, 8},
       [](CCadElement& e, const OneDrag&) {
         // At the end the sign is the other way round: the tangent is the cursor minus the last
         // fit point, (30, 8) - (30, 5) = (0, 3).
         EXPECT_EQ(e.GetSplineData()->endTangent.x, 0.0);
         EXPECT_EQ(e.GetSplineData()->endTangent.y, 3.0);
         EXPECT_EQ(e.GetSplineData()->points.GetSize(), 4);
       }},
      {"smart shape move handle",
       [] { return MakeShape(0); },
       10,
       {12, 8},
       [](CCadElement& e, const OneDrag&) {
         // The handle sits at (10, 5): every corner moves by (2, 3).
         EXPECT_EQ(e.GetSmartShapeData()->points[0]->x, 2.0);
         EXPECT_EQ(e.GetSmartShapeData()->points[2]->y, 3.0);
       }},
      {"smart shape rounding, mirrored kind",
       [] { return MakeShape(3); },
       4,
       {16, 0},
       [](CCadElement& e, const OneDrag&) {
         // The radius is the distance from the corner to the cursor, 20 - 16 = 4.
         const CSmartShapeData* s = e.GetSmartShapeData();
         EXPECT_EQ(s->radiusA[2], 4.0) << "corner 2 at (20, 0)";
         for (int corner : {0, 1, 3}) EXPECT_EQ(s->radiusA[corner], 4.0) << "kind 3 copies corner 2 to all";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = c.build();
    ASSERT_TRUE(e->GetCurve());
    OneDrag drag;
    // A failed ASSERT leaves the whole test, so the rows after a refused drag do not run.
    ASSERT_TRUE(MoveHandleGrip(*e, c.cursor, c.grip, editing::GripView{}, drag.feedback));
    c.check(*e, drag);
  }
}

TEST_F(HandleGripMove, PointSymbolTurnsTowardsTheCursor) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetPoint(PointArgs{{1, 2}, 1, 0, 1.0, "Cross", 0.0});
  OneDrag drag;
  // The cursor is straight above the point (1, 2), so the symbol's rotation becomes pi / 2.
  ASSERT_TRUE(MoveHandleGrip(*e, {1, 7}, 0, editing::GripView{}, drag.feedback));
  EXPECT_NEAR(e->GetPointData()->value, kPi / 2, 1e-12);
  EXPECT_EQ(End(drag.guide, 1).y, 2.0) << "the guide ends at the point";
}

// A straight segment between two arcs, dragged in several moves: both arcs keep passing through
// the middle points they had when the drag began.
TEST_F(HandleGripMove, StraightSegmentKeepsItsNeighbouringArcs) {
  auto e = MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10, -0.3}, {20, 10}});
  // Bulges and middles are taken before the first move, since each move refits the arcs. The
  // middles are (5, -2) and (15, 11.5), half the chord times the bulge away from it.
  const auto v0 = VerticesOf(e->GetCurve());
  VessaPoint before, after;
  VessaArcPointTangent(VessaArcGeom{{0, 0}, v0[0].bulge, {10, 0}}, 0.5, &before, nullptr);
  VessaArcPointTangent(VessaArcGeom{{10, 10}, v0[2].bulge, {20, 10}}, 0.5, &after, nullptr);
  OneDrag drag;
  for (const VessaPoint cursor : {VessaPoint{12, 6}, {14, 4}, {11, 7}}) {
    ASSERT_TRUE(MoveGripAndUpdate(*e, cursor, -1, 1, editing::GripView{}, drag.feedback));
    const auto v = VerticesOf(e->GetCurve());
    // The shift is measured from the handle's first position (10, 5), not from the previous
    // cursor. For (14, 4) it is (4, -1), which puts the vertices at (14, -1) and (14, 9).
    const double dx = cursor.x - 10, dy = cursor.y - 5;
    EXPECT_NEAR(v[1].x, 10 + dx, 1e-12);
    EXPECT_NEAR(v[2].y, 10 + dy, 1e-12);
    EXPECT_EQ(v[0].x, 0.0);
    EXPECT_EQ(v[3].x, 20.0);
    EXPECT_LT(OffCircle(SegmentOf(*e, 0), before), 1e-9) << cursor.x;
    EXPECT_LT(OffCircle(SegmentOf(*e, 2), after), 1e-9) << cursor.x;
  }
}

TEST_F(HandleGripMove, LongPolylinesMoveOnlyTheirArcs) {
  // With 3 as the last value of the view this four-vertex polyline counts as long; under a default
  // view a straight segment's handle does move.
  const editing::GripView view{kPointHandleNoView, false, 3};
  auto e = MakePolyline({{0, 0}, {10, 0, 0.4}, {20, 0}, {30, 0}});
  const auto before = RecordOf(*e);
  OneDrag drag;
  EXPECT_FALSE(MoveHandleGrip(*e, {5, 4}, 0, view, drag.feedback)) << "a straight segment's handle is inactive";
  EXPECT_EQ(RecordOf(*e), before);
  // The arc had its middle below the chord at (15, -2); the cursor above it makes the arc change
  // sides while its ends stay.
  ASSERT_TRUE(MoveHandleGrip(*e, {15, 6}, 1, view, drag.feedback));
  EXPECT_LT(OffCircle(SegmentOf(*e, 1), {15, 6}), 1e-9);
  EXPECT_EQ(VerticesOf(e->GetCurve())[1].x, 10.0) << "the arc's ends stay";
}

TEST_F(HandleGripMove, RegionSegmentMovesItsLoop) {
  auto region = MakeRegionWithHole();
  OneDrag drag;
  // Segments 0-3 are the boundary's, 4-7 the hole's; hole segment 4 runs (40, 40)-(60, 40).
  const CPunto2D handle = *GetHandleGrips(*region, editing::GripView{})[4];
  // Pins the numbering and the start position first: from (50, 40) to (50, 35) is a shift of -5 in
  // y, which the checks below rely on.
  ASSERT_EQ(handle.x, 50.0);
  ASSERT_EQ(handle.y, 40.0);
  ASSERT_TRUE(MoveHandleGrip(*region, {50, 35}, 4, editing::GripView{}, drag.feedback));
  const auto h = VerticesOf(region->GetHole(0)->GetCurve());
  EXPECT_EQ(h[0].y, 35.0);
  EXPECT_EQ(h[1].y, 35.0);
  EXPECT_EQ(h.back().y, 35.0) << "the closing vertex follows the first";
  // The hole's edge dragged across the boundary: the loops would cross.
  const auto before = RecordOf(*region);
  EXPECT_FALSE(MoveHandleGrip(*region, {50, -10}, 4, editing::GripView{}, drag.feedback));
  // The snapshot dates from after the accepted move, so the refused one must keep the edge at y =
  // 35.
  EXPECT_EQ(RecordOf(*region), before);
}

TEST_F(HandleGripMove, RadiusGripKeepsCentreStartAndSweep) {
  auto e = MakeQuarterArc();
  OneDrag drag;
  ASSERT_TRUE(MoveArcRadiusGrip(*e, {15, 15}, 1, drag.feedback));
  const CSegmento s = SegmentOf(*e, 0);
  EXPECT_EQ(e->GetType(), kTypeArc);
  // The new radius is the cursor's distance from the centre, the square root of 450 or 21.21. With
  // the sweep kept at 90 degrees the status follows: chord 21.21 * 1.4142 = 30.00, length 21.21 *
  // pi / 2 = 33.32.
  EXPECT_NEAR(s.radius, std::hypot(15.0, 15.0), 1e-9);
  EXPECT_NEAR(s.centre.x, 0.0, 1e-9);
  EXPECT_NEAR(s.startAngle, 0.0, 1e-9);
  EXPECT_NEAR(s.sweep, kPi / 2, 1e-9);
  EXPECT_EQ(drag.anchor.x, 0.0);
  EXPECT_EQ(drag.status, " - Arc: radius = 21.21, angle = 90.00\xC2\xB0, chord 30.00, length 33.32");

  auto line = MakeLine({0, 0}, {10, 0});
  EXPECT_FALSE(MoveArcRadiusGrip(*line, {15, 15}, 0, drag.feedback)) << "arcs only";
}

TEST_F(HandleGripMove, DegenerateResultsAreRefused) {
  struct Case {
    const char* name;
    ElementBuilder build;
    int grip;
    VessaPoint cursor;
  };
  // Why the first rows fail: (5, 5) is the middle of the arc's chord, so no circle passes through
  // the three points; a cursor on the centre gives the ellipse axis no direction; (25, 0) lies at
  // parameter 0, the arc's start, and leaves no sweep; a cursor on the fit point makes a zero
  // tangent.
  const Case cases[] = {
      {"arc middle onto its chord", MakeQuarterArc, 0, {5, 5}},
      {"ellipse axis onto its centre", MakeEllipse, 1, {0, 0}},
      {"elliptical arc end onto its start", MakeEllipticalArc, 4, {25, 0}},
      {"spline tangent onto its fit point", [] { return MakeSpline(true); }, 0, {0, 0}},
      {"circle centre left where it is",
       [] {
         // Nothing degenerates here: a move of zero length also answers false.
         return MakeCircle({5, 5}, 10);
       },
       0,
       {5, 5}},
      {"polyline arc middle onto its chord",
       [] {
         return MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10}});
       },
       0,
       {5, 0}},
      {"straight segment onto its straight neighbour's end",
       [] {
         // The handle sits at (10, 5), so the cursor shifts the segment by -10 in x and vertex 1
         // would land on vertex 0 at (0, 0).
         return MakePolyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
       },
       1,
       {0, 5}},
      {"no such handle",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       1,
       {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = c.build();
    const auto before = RecordOf(*e);
    OneDrag drag;
    EXPECT_FALSE(MoveHandleGrip(*e, c.cursor, c.grip, editing::GripView{}, drag.feedback));
    // The answer false is not enough: comparing records also catches a move that changed something
    // before it was refused.
    EXPECT_EQ(RecordOf(*e), before);
  }
  auto arc = MakeQuarterArc();
  const auto before = RecordOf(*arc);
  OneDrag drag;
  // The cursor is about 0.0014 from the centre, which would be the new radius.
  EXPECT_FALSE(MoveArcRadiusGrip(*arc, {0.001, 0.001}, 0, drag.feedback)) << "a radius below the tolerance";
  EXPECT_EQ(RecordOf(*arc), before);
}

}  // namespace

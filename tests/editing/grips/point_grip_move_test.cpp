// Dragging point grips of every element kind: what each kind's grip does, arcs that keep their
// remembered middle point through a drag, and drags that would leave a degenerate element,
// which are refused with the element's record left byte for byte as it was.
#include <gtest/gtest.h>

#include "GripMoveTestSupport.h"
#include "drawing/values/Segment.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"

namespace point_grip_move_test {

// Each test builds an element, drags a point grip through MoveGrip or MoveGripAndUpdate, and reads
// the result from the element and from the anchor, guide and status in OneDrag. One table holds
// accepted drags with a check per row, another refused ones, where the call must answer false and
// RecordOf must not change. Moves that belong to the same drag share one OneDrag, and positions to
// compare with are worked out before the first move. The last test covers calls without a grip or
// without a curve.
class PointGripMove : public EditingTest {};

// Starts from NAN since the answer of GetEndPoint is dropped: a point left unwritten then fails
// the comparisons made on it.
VessaPoint End(CCadElement& e, int which) {
  VessaPoint p{NAN, NAN};
  e.GetEndPoint(which, p, e.GetCurve());
  return p;
}

// Gives segment 0, which for a single arc is the whole element. A failed read is reported without
// stopping the test, and a default segment is returned.
CSegmento FirstSegment(CCadElement& e) {
  CSegmento s;
  EXPECT_TRUE(e.GetSegment(s, 0, true, e.GetCurve()));
  return s;
}

// The reference leads into the element's own corner list, so read it after the drag and do not
// keep it across another one. Corners run (0, 10), (20, 10), (20, 0), (0, 0) before a drag.
const CPunto2D& Corner(CCadElement& e, int i) { return *e.GetSmartShapeData()->points[i]; }

TEST_F(PointGripMove, EachKindFollowsItsRule) {
  struct Case {
    const char* name;
    ElementBuilder build;
    int grip;
    VessaPoint cursor;
    // The check gets the element and the finished drag, so a row can test the geometry as well as
    // the anchor and the status.
    std::function<void(CCadElement&, const OneDrag&)> check;
  };
  const Case cases[] = {
      {"line end",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       1,
       {5, 7},
       [](CCadElement& e, const OneDrag& d) {
         EXPECT_EQ(e.GetType(), kTypeLine);
         EXPECT_EQ(End(e, 0).x, 0.0);
         EXPECT_EQ(End(e, 1).x, 5.0);
         EXPECT_EQ(End(e, 1).y, 7.0);
         EXPECT_EQ(d.anchor.x, 0.0) << "the fixed end";
       }},
      {"ray start keeps the type",
       [] {
         return MakeLine({0, 0}, {10, 0}, kTypeRay);
       },
       0,
       {-3, 4},
       [](CCadElement& e, const OneDrag&) {
         // The grip sets the start alone; the second point stays at (10, 0), so the ray's
         // direction changes with the drag.
         EXPECT_EQ(e.GetType(), kTypeRay);
         EXPECT_EQ(End(e, 0).x, -3.0);
         EXPECT_EQ(End(e, 1).x, 10.0);
       }},
      {"arc end through the middle it had",
       MakeQuarterArc,
       1,
       {-10, 0},
       [](CCadElement& e, const OneDrag& d) {
         const CSegmento s = FirstSegment(e);
         EXPECT_EQ(e.GetType(), kTypeArc);
         EXPECT_NEAR(s.end.x, -10.0, 1e-9);
         EXPECT_NEAR(s.start.x, 10.0, 1e-9);
         // Start (10, 0), old middle (7.07, 7.07), cursor (-10, 0): the circle of radius 10 again.
         EXPECT_NEAR(s.radius, 10.0, 1e-9);
         EXPECT_NEAR(s.sweep, kPi, 1e-9);
         // A half circle of radius 10: the chord is the diameter 20 and the length 10 * pi =
         // 31.42.
         EXPECT_EQ(d.status, " - Arc: radius = 10.00, angle = 180.00\xC2\xB0, chord 20.00, length 31.42");
       }},
      {"circle radius",
       [] {
         return MakeCircle({5, 5}, 10);
       },
       2,
       {5, 30},
       [](CCadElement& e, const OneDrag& d) {
         VessaPoint c;
         double r = 0, a = 0, s = 0;
         ASSERT_TRUE(e.GetCircleDefinition(c, r, a, s));
         // The radius is the distance from the centre (5, 5) to the cursor (5, 30).
         EXPECT_EQ(r, 25.0);
         EXPECT_EQ(c.x, 5.0);
         EXPECT_EQ(d.anchor.y, 5.0);
       }},
      {"spline fit point",
       [] { return MakeSpline(false); },
       2,
       {20, -5},
       [](CCadElement& e, const OneDrag&) {
         // The fit point is replaced in place: the count stays 4 and the neighbour keeps its
         // position.
         const CPointList& p = e.GetSplineData()->points;
         ASSERT_EQ(p.GetSize(), 4);
         EXPECT_EQ(p[2]->y, -5.0);
         EXPECT_EQ(p[1]->y, 5.0);
         EXPECT_NEAR(End(e, 1).x, 30.0, 1e-9);
       }},
      {"ellipse minor axis",
       MakeEllipse,
       1,
       {3, 15},
       [](CCadElement& e, const OneDrag& d) {
         const EllipseFrameOf f = FrameOf(e);
         EXPECT_NEAR(f.a, 20.0, 1e-9);
         // The semi-axis takes the cursor's full distance from the centre, about 15.30, and not
         // just the 15 along the axis. The sideways 3 does not turn the ellipse.
         EXPECT_NEAR(f.b, std::hypot(3.0, 15.0), 1e-9);
         EXPECT_NEAR(f.phi, 0.0, 1e-12) << "the axes do not turn";
         EXPECT_EQ(d.anchor.x, 0.0);
       }},
      {"elliptical arc major axis keeps its range",
       MakeEllipticalArc,
       0,
       {30, 0},
       [](CCadElement& e, const OneDrag&) {
         EXPECT_NEAR(FrameOf(e).a, 30.0, 1e-9);
         // The range is held as parameters and not as points, so stretching the axis from 20 to 30
         // moves the arc's ends but leaves 0 and pi / 2 as they are.
         EXPECT_NEAR(e.GetEllipticalArcData()->start, 0.0, 1e-12);
         EXPECT_NEAR(e.GetEllipticalArcData()->end, kPi / 2, 1e-12);
       }},
      {"smart shape corner, free kind",
       [] { return MakeShape(0); },
       2,
       {25, -3},
       [](CCadElement& e, const OneDrag&) {
         EXPECT_EQ(Corner(e, 2).x, 25.0);
         EXPECT_EQ(Corner(e, 2).y, -3.0);
         EXPECT_EQ(Corner(e, 3).y, 0.0);
       }},
      {"smart shape corner mirrored about its horizontal line",
       [] { return MakeShape(1); },
       0,
       {4, 14},
       [](CCadElement& e, const OneDrag&) {
         // The cursor's x of 4 is ignored. Corner 3 gets the mirrored height 2 * 5 - 14 = -4.
         EXPECT_EQ(Corner(e, 0).x, 0.0) << "kind 1 moves corners up and down only";
         EXPECT_EQ(Corner(e, 0).y, 14.0);
         EXPECT_EQ(Corner(e, 3).y, -4.0) << "mirrored about the centre line y = 5";
       }},
      {"smart shape top edge",
       [] { return MakeShape(0); },
       4,
       {10, 13},
       [](CCadElement& e, const OneDrag&) {
         // Grips from 4 on are edges: this one carries corners 0 and 1, takes only the cursor's y
         // and leaves the bottom edge at 0.
         EXPECT_EQ(Corner(e, 0).y, 13.0);
         EXPECT_EQ(Corner(e, 1).y, 13.0);
         EXPECT_EQ(Corner(e, 2).y, 0.0);
       }},
      {"smart shape right edge mirrored both ways",
       [] { return MakeShape(3); },
       5,
       {22, 5},
       [](CCadElement& e, const OneDrag&) {
         // Mirrored about the centre line x = 10, the left edge goes to 2 * 10 - 22 = -2.
         EXPECT_EQ(Corner(e, 1).x, 22.0);
         EXPECT_EQ(Corner(e, 3).x, -2.0) << "the opposite edge moves the other way";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = c.build();
    ASSERT_TRUE(e->GetCurve());
    OneDrag drag;
    // ASSERT leaves the test at once, so a refused drag hides the rows that come after it; the
    // trace above names the row.
    ASSERT_TRUE(MoveGrip(*e, c.cursor, c.grip, drag.feedback));
    c.check(*e, drag);
  }
}

TEST_F(PointGripMove, PointsAndGuideLine) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetPoint(PointArgs{{1, 2}, 1, 3, 2.5, "Cross", 0.5});
  OneDrag drag;
  // Set before the drag because the guide line is drawn from the cursor to this point.
  drag.reference = At(0, 0);
  ASSERT_TRUE(MoveGrip(*e, {7, 8}, 0, drag.feedback));
  const CPointData* p = e->GetPointData();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->symbolName, "Cross");
  EXPECT_EQ(p->scale, 2.5);
  EXPECT_EQ(p->value, 0.5) << "the symbol keeps its rotation";
  // The position is read from the rebuilt curve, whose arc centre is the point, and not from the
  // point data.
  VessaPoint at;
  ASSERT_TRUE(VessaCurveGetArcCentre(e->GetCurve(), at));
  EXPECT_EQ(at.x, 7.0);
  EXPECT_EQ(End(drag.guide, 0).x, 7.0) << "the guide runs from the cursor";
  EXPECT_EQ(End(drag.guide, 1).y, 0.0) << "to the reference point";
}

// Vertex 1 of a polyline whose first segment is an arc, dragged in several mouse moves through
// the full entry point: the arc keeps passing through the middle it had when the drag began.
TEST_F(PointGripMove, PolylineVertexBesideAnArcKeepsItsMiddle) {
  for (std::int16_t type : {kTypePolyline, kTypeRegion}) {
    SCOPED_TRACE(type);
    std::unique_ptr<CCadElement> e;
    if (type == kTypePolyline) {
      e = MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10}});
    } else {
      // The region needs a closed outline, so the first vertex is repeated at the end. The arc and
      // the dragged vertex are the same as in the polyline.
      auto loop = MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
      e = std::make_unique<CCadElement>(1);
      ASSERT_EQ(e->SetRegion(*loop, true, false, 0), 1);
    }
    const auto start = VerticesOf(e->GetCurve());
    VessaPoint middle;
    // Taken from the curve before the first move, because every move changes the bulge. For bulge
    // 0.4 on a chord of 10 the middle is (5, -2).
    VessaArcPointTangent(VessaArcGeom{{start[0].x, start[0].y}, start[0].bulge, {start[1].x, start[1].y}}, 0.5, &middle,
                         nullptr);
    OneDrag drag;
    // One OneDrag serves all three moves. An arc refitted from the middle of the previous move
    // would drift away from the first middle, and the later cursors would show it.
    for (const VessaPoint cursor : {VessaPoint{12, 1}, {13, -1}, {11, 2}}) {
      ASSERT_TRUE(MoveGripAndUpdate(*e, cursor, 1, -1, editing::GripView{}, drag.feedback));
      const auto v = VerticesOf(e->GetCurve());
      EXPECT_EQ(v[1].x, cursor.x);
      EXPECT_EQ(v[1].y, cursor.y);
      VessaPoint centre;
      const VessaArcGeom arc{{v[0].x, v[0].y}, v[0].bulge, {v[1].x, v[1].y}};
      VessaArcCentre(arc, centre);
      // The middle lies on the arc's circle when its distance from the centre equals the radius.
      EXPECT_NEAR(std::hypot(middle.x - centre.x, middle.y - centre.y), VessaArcRadius(arc), 1e-9) << cursor.x;
    }
  }
}

// Every refused drag answers false and leaves the element's record as it was, byte for byte.
TEST_F(PointGripMove, DegenerateResultsAreRefused) {
  struct Case {
    const char* name;
    ElementBuilder build;
    int grip;
    VessaPoint cursor;
  };
  // Some rows need their reason. Point grips of a region count on from the boundary into the hole,
  // so grip 6 is a hole vertex. A kind-3 shape refuses its corner grips, though its edge grips
  // work. The circle at (5.001, 5) would be left with a radius of 0.001, and the ellipse with a
  // semi-axis of 0.005.
  const Case cases[] = {
      {"line end onto its start",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       1,
       {0, 0}},
      {"line end within the geometric zero of its start",
       [] {
         // The cursor is about 7e-8 from the start: a comparison for equal coordinates would let
         // this line through.
         return MakeLine({1, 1}, {10, 0});
       },
       1,
       {1 + 5e-8, 1 - 5e-8}},
      // The remembered middle of the quarter arc is (7.07, 7.07): with the start (10, 0) the
      // cursor on their line leaves three collinear points.
      {"arc end onto the line through its start and middle",
       MakeQuarterArc,
       1,
       {10 - 2 * (10 - 10 / std::sqrt(2.0)), 2 * 10 / std::sqrt(2.0)}},
      {"arc end onto its other end", MakeQuarterArc, 0, {0, 10}},
      {"circle shrunk onto its centre",
       [] {
         return MakeCircle({5, 5}, 10);
       },
       0,
       {5.001, 5}},
      {"ellipse axis onto its centre", MakeEllipse, 0, {0, 0.005}},
      {"spline fit point onto its neighbour", [] { return MakeSpline(false); }, 2, {10.001, 5}},
      // The arc from (0, 0) to (10, 0) of bulge 0.4 has its middle at (5, -2).
      {"polyline vertex straightening the arc before it",
       [] {
         // (0, 0), (5, -2) and (10, -4) lie on one line, so no arc passes through the remembered
         // middle.
         return MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10}});
       },
       1,
       {10, -4}},
      {"polyline vertex onto the far end of its arc",
       [] {
         // About 0.013 from the arc's far end at (0, 0): refused although the two points differ.
         return MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10}});
       },
       1,
       {0.01, 0.009}},
      {"region vertex crossing the outline", MakeRegionWithHole, 2, {50, -50}},
      {"region hole vertex out through the boundary", MakeRegionWithHole, 6, {150, 150}},
      {"smart shape corner mirrored both ways", [] { return MakeShape(3); }, 0, {-5, 15}},
      {"unknown grip",
       [] {
         // A line has point grips 0 and 1 only.
         return MakeLine({0, 0}, {10, 0});
       },
       2,
       {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = c.build();
    ASSERT_TRUE(e->GetCurve());
    // Taken after GetCurve, so that nothing the curve request may do to the element can be
    // mistaken for a change made by the drag.
    const auto before = RecordOf(*e);
    OneDrag drag;
    EXPECT_FALSE(MoveGrip(*e, c.cursor, c.grip, drag.feedback));
    EXPECT_EQ(RecordOf(*e), before);
  }
}

// The polyline case above: the straightened arc is seen in the vertex list, not just the answer.
TEST_F(PointGripMove, RefusedVertexMoveKeepsBothArcs) {
  auto e = MakePolyline({{0, 0, 0.4}, {10, 0, -0.3}, {20, 0}});
  OneDrag drag;
  // The arc after vertex 1 runs through (15, -1.5) or so; (20, 0) - its middle - the cursor
  // collinear leaves that arc straight.
  const auto v0 = VerticesOf(e->GetCurve());
  VessaPoint after;
  VessaArcPointTangent(VessaArcGeom{{10, 0}, v0[1].bulge, {20, 0}}, 0.5, &after, nullptr);
  // Doubles the step from (20, 0) to the middle, which puts the middle halfway between (20, 0) and
  // the cursor, so the three are collinear. In x this gives 20 + 2 * (15 - 20) = 10.
  const VessaPoint cursor{20 + 2 * (after.x - 20), 2 * after.y};
  EXPECT_FALSE(MoveGrip(*e, cursor, 1, drag.feedback));
  const auto v = VerticesOf(e->GetCurve());
  // The first arc could still be refitted for this cursor; only the second one fails. Both bulges
  // must therefore be the old ones exactly, with no half-done move left behind.
  EXPECT_EQ(v[1].x, 10.0);
  EXPECT_EQ(v[0].bulge, v0[0].bulge);
  EXPECT_EQ(v[1].bulge, v0[1].bulge);
}

TEST_F(PointGripMove, UpdateWithoutGripsStillDropsCaches) {
  auto e = MakeLine({0, 0}, {10, 0});
  // Cleared so that the flag seen at the end can only come from the update.
  e->SetModifiedFlag(false);
  const auto before = RecordOf(*e);
  // Asking for the handle grips fills the element's work points; without this the emptiness check
  // below would prove nothing.
  ASSERT_FALSE(GetHandleGrips(*e, editing::GripView{}).IsEmpty());
  OneDrag drag;
  // With -1 for both grips nothing moves and the answer is false, yet the element is marked as
  // modified and its work points are dropped.
  EXPECT_FALSE(MoveGripAndUpdate(*e, {3, 3}, -1, -1, editing::GripView{}, drag.feedback));
  EXPECT_EQ(RecordOf(*e), before);
  EXPECT_TRUE(e->IsModified());
  EXPECT_TRUE(static_cast<const CCadElement&>(*e).WorkPoints().IsEmpty()) << "the handle grips were dropped";

  // Grip 0 is a valid number here, so it is the absent curve that makes the call return before it
  // marks anything.
  CCadElement empty(2);
  EXPECT_FALSE(MoveGripAndUpdate(empty, {3, 3}, 0, -1, editing::GripView{}, drag.feedback));
  EXPECT_FALSE(empty.IsModified()) << "an element without a curve is left alone";
}

}  // namespace point_grip_move_test

// Element geometry setters: path building vertex by vertex and by arcs, vertex insertion (arcs
// split into two arcs that trace the old one), the whole-shape setters and their payloads, and
// the degenerate inputs (repeated points, too short arcs, fit points closer than the tolerance).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../GeometryTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Segment.h"
#include "kernel/construction/Construct.h"

namespace cad_element_setters_test {

constexpr double kPi = std::numbers::pi;

// Adds nothing to ElementGeometryTest; deriving from it gives these tests a suite name of their
// own while the set-up stays in the shared fixture.
class CadElementSetters : public ElementGeometryTest {};

// Tags count up from 100 in input order, so a test can tell which input points a setter kept. The
// third point has tag 102 even after the second has been dropped.
CPointList Points(std::initializer_list<VessaPoint> pts) {
  CPointList list;
  int tag = 100;
  for (const VessaPoint& p : pts) list.AddXYTag(p.x, p.y, tag++);
  return list;
}

TEST_F(CadElementSetters, AddVertexStartsAPathAndSkipsARepeatedEndPoint) {
  CCadElement e(1);
  e.AddVertex({1, 2});
  ASSERT_NE(e.GetCurve(), nullptr);
  EXPECT_EQ(e.GetCurve()->kind, kVessaPath);
  EXPECT_EQ(VessaCurveGetPathVertexCount(e.GetCurve()), 1);
  EXPECT_TRUE(e.IsModified());

  e.AddVertexXY(5, 2);
  e.AddVertexXY(5, 2);         // the end point again
  // 0.0001 from the current end, so this counts as the same point. The exact comparison of v[1]
  // with (5, 2) below shows that the stored vertex is not moved to the newer position.
  e.AddVertexXY(5 + 1e-4, 2);  // within the working tolerance (0.01)
  e.AddVertexXY(5, 6);
  const auto v = PathVertices(e.GetCurve());
  ASSERT_EQ(v.size(), 3u);
  EXPECT_POINT_NEAR(v[1], 5, 2, 0);
  EXPECT_POINT_NEAR(v[2], 5, 6, 0);
  // The path parameter grows by one per segment. Three vertices make two segments, so the path
  // ends at t = 2 in segment 1, counted from 0. A skipped point must not advance either value.
  EXPECT_EQ(e.GetCurve()->end.t, 2.0);
  EXPECT_EQ(e.GetCurve()->end.segment, 1);
}

TEST_F(CadElementSetters, GeometryChangesEmptyTheWorkPoints) {
  CCadElement e(1);
  e.AddVertexXY(0, 0);
  e.WorkPoints().AddXY(1, 1, 1);
  e.AuxPoints().AddXY(1, 1, 1);
  // The first vertex has already set the flag. Without clearing it here, the last check would pass
  // even if the second AddVertexXY did not mark the element.
  e.SetModifiedFlag(false);
  e.AddVertexXY(3, 0);
  EXPECT_TRUE(e.WorkPoints().IsEmpty());
  EXPECT_TRUE(e.AuxPoints().IsEmpty());
  EXPECT_TRUE(e.IsModified());
}

// An arc is kept as an arc when |radius * sweep| >= 1 or |sweep| >= 0.1, else it is a chord.
TEST_F(CadElementSetters, ShortArcsBecomeStraightSegments) {
  struct Case {
    double radius, sweep;
    bool keptAsArc;
  };
  // Each row isolates one half of the rule. Radius 5 with sweep 0.15 is only 0.75 long but passes
  // on sweep, 5 with 0.05 fails both (0.25 long), and 20 with 0.05 passes on length, exactly at
  // the limit of 1. The negative rows show that the sign of the sweep plays no part.
  for (const Case c : {Case{5, 0.15, true}, Case{5, 0.05, false}, Case{20, 0.05, true}, Case{5, -0.15, true},
                       Case{5, -0.05, false}, Case{0.5, 0.12, true}, Case{0.5, 0.09, false}}) {
    CCadElement e(1);
    // An existing path that ends where the arc starts: the arc is appended from its end.
    e.AddVertexXY(-1, 0);
    // Puts the path's end on the arc's start, at angle 0.3. The line leading here is segment 0,
    // which is why the appended arc or chord is read back as segment 1.
    e.AddVertexXY(c.radius * std::cos(0.3), c.radius * std::sin(0.3));
    const VessaPoint centre{0, 0};
    e.AddArcSegment(centre, c.radius, 0.3, c.sweep, 1, false);
    CSegmento s;
    ASSERT_TRUE(e.GetSegment(s, 1, false, e.GetCurve())) << c.radius << " " << c.sweep;
    EXPECT_EQ(s.IsArc(), c.keptAsArc) << c.radius << " " << c.sweep;
    // Either way the segment ends at the arc's end point.
    EXPECT_POINT_NEAR(s.end, c.radius * std::cos(0.3 + c.sweep), c.radius * std::sin(0.3 + c.sweep), 1e-9);
  }
}

TEST_F(CadElementSetters, ShortArcOnAnEmptyElementGivesItsChord) {
  CCadElement e(1);
  // The arc is 5 * 0.05 = 0.25 long and sweeps less than 0.1, so only its chord is stored. With no
  // path to continue, both chord ends have to be added, hence two vertices.
  e.AddArcSegment({0, 0}, 5, 0, 0.05, 1, true);
  const auto v = PathVertices(e.GetCurve());
  ASSERT_EQ(v.size(), 2u);
  EXPECT_POINT_NEAR(v[0], 5 * std::cos(0.05), 5 * std::sin(0.05), 1e-12);  // reversed: from the end
  EXPECT_POINT_NEAR(v[1], 5, 0, 1e-12);
}

// Builds the same arc with and without the reverse argument. Start and end swap and the sweep
// changes sign, while centre, radius and midpoint stay. The midpoint check matters because an arc
// with the right ends could still run round the other side of the circle.
TEST_F(CadElementSetters, ReversedArcSegmentTracesTheSameArcFromItsEnd) {
  CCadElement forward(1), reversed(2);
  forward.AddArcSegment({2, 3}, 4, 0.25, 1.5, 1, false);
  reversed.AddArcSegment({2, 3}, 4, 0.25, 1.5, 1, true);
  CSegmento f, r;
  ASSERT_TRUE(forward.GetSegment(f, 0, true));
  ASSERT_TRUE(reversed.GetSegment(r, 0, true));
  ASSERT_TRUE(f.IsArc());
  ASSERT_TRUE(r.IsArc());
  EXPECT_POINT_NEAR(r.start, f.end.x, f.end.y, 1e-9);
  EXPECT_POINT_NEAR(r.end, f.start.x, f.start.y, 1e-9);
  EXPECT_POINT_NEAR(r.centre, 2, 3, 1e-9);
  EXPECT_NEAR(r.radius, 4, 1e-9);
  EXPECT_NEAR(r.sweep, -1.5, 1e-9);
  EXPECT_POINT_NEAR(r.mid, f.mid.x, f.mid.y, 1e-9);
}

TEST_F(CadElementSetters, ArcToPointEndsExactlyAtTheGivenPoint) {
  CCadElement e(1);
  // Lies 1e-6 away from the point that centre, radius and angle would give. That is far more than
  // rounding error, so the exact comparisons below hold only if the given point itself is stored
  // as the last vertex.
  const VessaPoint end{4 * std::cos(1.0) + 1e-6, 4 * std::sin(1.0)};
  e.AddArcToPoint({0, 0}, 4, 0, 1.0, 1, end);
  VessaPoint last;
  ASSERT_TRUE(e.GetEndPoint(1, last));
  EXPECT_EQ(last.x, end.x);
  EXPECT_EQ(last.y, end.y);
}

TEST_F(CadElementSetters, AddSegmentAppendsArcsAndLines) {
  CCadElement e(1);
  e.AddVertexXY(10, 0);
  CSegmento arc;
  // Kind 1 makes the segment an arc. It starts at (10, 0), where the path ends, and a quarter turn
  // about the origin takes it to (0, 10).
  arc.kind = 1;
  arc.centre = {0, 0};
  arc.radius = 10;
  arc.startAngle = 0;
  arc.sweep = kPi / 2;
  e.AddSegment(arc);
  CSegmento line;
  // Only the end is filled in, and the kind keeps its default, which is read back as a straight
  // segment. The line continues from (0, 10), where the arc stopped.
  line.end = {0, 0};
  e.AddSegment(line);
  CElencoSegmenti segments;
  ASSERT_TRUE(e.GetSegments(segments, false));
  ASSERT_EQ(segments.GetSize(), 2);
  EXPECT_TRUE(segments.GetAt(0)->IsArc());
  EXPECT_NEAR(segments.GetAt(0)->sweep, kPi / 2, 1e-9);
  EXPECT_POINT_NEAR(segments.GetAt(0)->end, 0, 10, 1e-9);
  EXPECT_FALSE(segments.GetAt(1)->IsArc());
}

// A refused arc leaves the path exactly as it was: vertex count, end position and flags.
TEST_F(CadElementSetters, RefusedArcsLeaveThePathUntouched) {
  CCadElement e(1);
  e.AddVertexXY(0, 0);
  // Clears the mark left by the first vertex, so that a refused arc which still flagged the
  // element as modified would be noticed.
  e.SetModifiedFlag(false);
  e.AddTangentArc({5, 5});  // no segment yet to be tangent to
  EXPECT_EQ(VessaCurveGetPathVertexCount(e.GetCurve()), 1);
  EXPECT_EQ(e.GetCurve()->end.t, 0.0);
  EXPECT_FALSE(e.IsModified());

  e.AddVertexXY(10, 0);
  e.SetModifiedFlag(false);
  // An arc from the end point to itself has no chord, so no tangent circle can be derived from it.
  // The refusal has to come before a vertex is added, or the count, end.t and end.segment would
  // change.
  e.AddTangentArc({10, 0});  // the end point itself
  EXPECT_EQ(VessaCurveGetPathVertexCount(e.GetCurve()), 2);
  EXPECT_EQ(e.GetCurve()->end.t, 1.0);
  EXPECT_EQ(e.GetCurve()->end.segment, 0);
  EXPECT_FALSE(e.IsModified());
  double x = 0, y = 0;
  // Evaluates the path at its end as well as counting vertices, so a refused arc that altered the
  // last segment's shape or position would show up.
  ASSERT_TRUE(e.PointAtParameter(1.0, 0, x, y));
  EXPECT_POINT_NEAR((VessaPoint{x, y}), 10, 0, 1e-12);

  // A valid target after two refusals, to prove that the path can still grow. The last segment
  // arrives along +x, so the tangent arc to (20, 10) is a quarter circle of radius 10 about (10,
  // 10).
  e.AddTangentArc({20, 10});
  EXPECT_EQ(VessaCurveGetPathVertexCount(e.GetCurve()), 3);
  EXPECT_TRUE(e.IsModified());
}

TEST_F(CadElementSetters, InsertVertexByMode) {
  struct Case {
    int index, mode;
    std::vector<VessaPoint> expected;
  };
  // Mode -1 inserts before the indexed vertex and mode 0 after it, so index 2 with mode 0 extends
  // the path. Mode 1 puts the vertex at the end even though the index is 0.
  const std::vector<Case> cases = {
      {0, -1, {{5, 5}, {0, 0}, {10, 0}, {10, 10}}}, {0, 0, {{0, 0}, {5, 5}, {10, 0}, {10, 10}}},
      {1, 0, {{0, 0}, {10, 0}, {5, 5}, {10, 10}}},  {2, 0, {{0, 0}, {10, 0}, {10, 10}, {5, 5}}},
      {0, 1, {{0, 0}, {10, 0}, {10, 10}, {5, 5}}},
  };
  for (const Case& c : cases) {
    CCadElement e(1);
    e.AddVertexXY(0, 0);
    e.AddVertexXY(10, 0);
    e.AddVertexXY(10, 10);
    e.InsertVertex(5, 5, c.index, c.mode);
    const auto v = PathVertices(e.GetCurve());
    ASSERT_EQ(v.size(), c.expected.size()) << c.index << " " << c.mode;
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_POINT_NEAR(v[i], c.expected[i].x, c.expected[i].y, 0) << c.index << " " << c.mode << " vertex " << i;
    }
    // A bulge of 0 means a straight segment. The inserted vertex must not bring a curved one into
    // a path made of lines.
    for (int i = 0; i + 1 < static_cast<int>(v.size()); ++i) EXPECT_EQ(PathBulge(e.GetCurve(), i), 0.0);
    EXPECT_EQ(e.GetCurve()->end.t, 3.0);
    // The new point (5, 5) lies inside the old box, so the top edge stays at 10 wherever in the
    // order the vertex was placed.
    EXPECT_EQ(e.GetCurve()->extents.maxY, 10.0);
  }
}

// Bulges are stored per segment, so inserting a vertex shifts those that follow. The arc is
// segment 1 before the insertion and segment 2 after it, and its bulge must move along unchanged,
// which is why it is compared exactly.
TEST_F(CadElementSetters, InsertVertexKeepsTheBulgesOfTheOtherSegments) {
  CCadElement e(1);
  e.AddVertexXY(-10, 0);
  e.AddVertexXY(0, 0);
  e.AddArc3P({0, 0}, {5, 5}, {10, 0});
  const double arcBulge = PathBulge(e.GetCurve(), 1);
  ASSERT_NE(arcBulge, 0.0);
  e.InsertVertex(-5, 0, 0, 0);  // splits the straight first segment
  const auto v = PathVertices(e.GetCurve());
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(PathBulge(e.GetCurve(), 0), 0.0);
  EXPECT_EQ(PathBulge(e.GetCurve(), 1), 0.0);
  EXPECT_EQ(PathBulge(e.GetCurve(), 2), arcBulge);
}

// A vertex inserted on an arc splits it into two arcs with bulges tan(f*s/4) and tan((1-f)*s/4)
// that meet at the vertex and lie on the old circle.
TEST_F(CadElementSetters, InsertVertexInsideAnArcSplitsItIntoTwoArcs) {
  // f is the share of the sweep that lies before the new vertex. For f = 0.25 the vertex is at
  // angle 3*pi/4, about (1.46, 3.54), and the bulges become tan(-pi/16) = -0.199 and tan(-3*pi/16)
  // = -0.668. The values 0.25 and 0.8 would expose swapped halves, which 0.5 cannot.
  for (const double f : {0.25, 0.5, 0.8}) {
    CCadElement e(1);
    e.AddArc3P({0, 0}, {5, 5}, {10, 0});  // clockwise half circle about (5, 0), sweep -pi
    // A straight segment behind the arc. After the split it is segment 2 and must still have bulge
    // 0.
    e.AddVertexXY(10, -10);
    const double s = -kPi;
    const double angle = kPi + f * s;
    const VessaPoint p{5 + 5 * std::cos(angle), 5 * std::sin(angle)};
    e.InsertVertex(p.x, p.y, 0, 0);
    const auto v = PathVertices(e.GetCurve());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_POINT_NEAR(v[1], p.x, p.y, 0);
    EXPECT_NEAR(PathBulge(e.GetCurve(), 0), std::tan(f * s / 4), 1e-9) << f;
    EXPECT_NEAR(PathBulge(e.GetCurve(), 1), std::tan(s * (1 - f) / 4), 1e-9) << f;
    EXPECT_EQ(PathBulge(e.GetCurve(), 2), 0.0);
    for (int i = 0; i < 2; ++i) {
      CSegmento part;
      ASSERT_TRUE(e.GetSegment(part, i, true));
      EXPECT_POINT_NEAR(part.centre, 5, 0, 1e-9);
      EXPECT_NEAR(part.radius, 5, 1e-9);
    }
    // The half circle is 5*pi long and the line down to (10, -10) adds 10. Splitting the arc must
    // not change the total.
    EXPECT_NEAR(VessaCurveLength(e.GetCurve()), 5 * kPi + 10, 1e-6);
  }
}

TEST_F(CadElementSetters, FastAppendsLeaveTheExtentsToTheCaller) {
  CCadElement e(1);
  e.AppendVertex(0, 0);  // no path yet: an ordinary vertex
  // Zigzags between y = 0 and y = 3 and gives a bulge only with vertex 30. That bulge belongs to
  // the segment ending at the new vertex, so it is found at index 29. Thirty appends also take the
  // path well beyond a handful of vertices.
  for (int i = 1; i <= 30; ++i) e.AppendVertexBulge(i, (i % 2) * 3.0, i == 30 ? 0.5 : 0.0);
  const VessaCurve* c = e.GetCurve();
  const auto v = PathVertices(c);
  ASSERT_EQ(v.size(), 31u);
  EXPECT_EQ(c->end.t, 30.0);
  EXPECT_EQ(c->end.segment, 29);
  EXPECT_EQ(PathBulge(c, 29), 0.5);
  EXPECT_EQ(c->extents.maxX, 0.0);  // not yet recomputed
  // Code that uses the fast appends has to make this call before it reads the extents. Until then
  // the box still describes the first vertex alone, as the maxX of 0 above shows.
  e.UpdateCurveExtents();
  EXPECT_EQ(e.GetCurve()->extents.minX, 0.0);
  EXPECT_GE(e.GetCurve()->extents.maxX, 30.0);
  EXPECT_GE(e.GetCurve()->extents.maxY, 3.0);
}

TEST_F(CadElementSetters, WholeShapeSettersKeepIdAttributesAndFlags) {
  CCadElement e(77);
  e.SetLayer(3);
  e.SetColor(5);
  e.Select(true, 1);
  e.SetLineCurve({0, 0}, {3, 4});
  EXPECT_EQ(e.GetType(), kTypeNone);  // the caller chooses 1, 2 or 3
  // Takes the curve out and puts it back with a type, so that SetCircleCurve below replaces an
  // element that is already a line. Unlike SetLineCurve, SetCircleCurve sets the type itself.
  e.SetCurve(e.DetachCurve(), kTypeLine);
  e.SetCircleCurve({1, 1}, 2);
  EXPECT_EQ(e.GetType(), kTypeCircle);
  EXPECT_EQ(e.GetId(), 77);
  EXPECT_EQ(e.GetLayer(), 3);
  EXPECT_EQ(e.GetColor(), 5);
  EXPECT_TRUE(e.IsSelectedActive());
  EXPECT_TRUE(e.IsModified());
  double r = 0;
  ASSERT_TRUE(VessaCurveGetArcRadius(e.GetCurve(), r));
  EXPECT_EQ(r, 2.0);
}

TEST_F(CadElementSetters, ArcSettersAlwaysCounterClockwiseByAngles) {
  CCadElement e(1);
  e.SetCircleArc({0, 0}, 3, 0, kPi / 2, -1);  // the orientation argument is not used
  int orientation = 0;
  ASSERT_TRUE(VessaCurveGetArcOrientation(e.GetCurve(), orientation));
  EXPECT_EQ(orientation, 1);
  VessaPoint end;
  ASSERT_TRUE(e.GetEndPoint(1, end));
  EXPECT_POINT_NEAR(end, 0, 3, 1e-9);

  e.SetArc3P({0, 0}, {3, 0}, {0, 3}, -1);  // clockwise: three quarters of the circle
  double sweep = 0;
  ASSERT_TRUE(VessaCurveGetArcSweep(e.GetCurve(), sweep));
  // The sweep is reported as a positive amount even for a clockwise arc; the direction is found in
  // the orientation alone. Going clockwise from (3, 0) to (0, 3) covers 270 degrees, or 1.5*pi.
  EXPECT_NEAR(sweep, 1.5 * kPi, 1e-9);
  ASSERT_TRUE(VessaCurveGetArcOrientation(e.GetCurve(), orientation));
  EXPECT_EQ(orientation, -1);
}

TEST_F(CadElementSetters, EllipseSetter) {
  CCadElement e(1);
  e.SetEllipse({1, 2}, 6, 3, 0.5);
  EXPECT_EQ(e.GetType(), kTypeEllipse);
  VessaPoint c;
  double a = 0, b = 0, rotation = 0;
  ASSERT_TRUE(VessaCurveGetEllipseData(e.GetCurve(), c, a, b, rotation));
  EXPECT_POINT_NEAR(c, 1, 2, 1e-9);
  EXPECT_NEAR(a, 6, 1e-9);
  EXPECT_NEAR(b, 3, 1e-9);
  EXPECT_NEAR(rotation, 0.5, 1e-9);
}

TEST_F(CadElementSetters, EllipticalArcParametersAreWrappedAndOrdered) {
  struct Case {
    double start, end;  // parameters, degrees
    double storedStart, storedEnd;
  };
  const double d = kPi / 180;
  // The start is brought into [0, 360) and the end is kept at or above it. So 350 to 10 becomes
  // 350 to 370, -30 to 30 becomes 330 to 390, and 360 to 720 moves down one turn to 0 to 360.
  // Equal ends stay an empty arc, while ends a full turn apart stay a full turn instead of
  // collapsing to zero.
  for (const Case c : {Case{350, 10, 350 * d, 370 * d}, Case{10, 350, 10 * d, 350 * d}, Case{-30, 30, 330 * d, 390 * d},
                       Case{90, 90, 90 * d, 90 * d}, Case{360, 720, 0, 360 * d}, Case{0, 360, 0, 360 * d},
                       Case{45, 405, 45 * d, 405 * d}}) {
    CCadElement e(1);
    EllipticalArcArgs arc;
    arc.centre = {0, 0};
    arc.a = 4;
    arc.b = 2;
    arc.start = c.start * d;
    arc.end = c.end * d;
    arc.startIsParameter = arc.endIsParameter = true;
    e.SetEllipticalArc(arc);
    EXPECT_EQ(e.GetType(), kTypeEllipticalArc);
    const CEllipticalArcData* data = e.GetEllipticalArcData();
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(data->start, c.storedStart, 1e-9) << c.start << " " << c.end;
    EXPECT_NEAR(data->end, c.storedEnd, 1e-9) << c.start << " " << c.end;
    EXPECT_GE(data->start, 0.0);
    EXPECT_LT(data->start, 2 * kPi);
    EXPECT_LE(data->start, data->end);
  }
  CCadElement e(1);
  EllipticalArcArgs arc;
  arc.a = 4;
  arc.b = 2;
  arc.start = 350 * d;
  arc.end = 10 * d;
  arc.startIsParameter = arc.endIsParameter = true;
  e.SetEllipticalArc(arc);
  // The first case again as plain radians: 350 degrees is 6.109 and 370 degrees is 6.458. The
  // stored end may therefore exceed 2*pi, which code reading it has to allow for.
  EXPECT_NEAR(e.GetEllipticalArcData()->start, 6.109, 1e-3);
  EXPECT_NEAR(e.GetEllipticalArcData()->end, 6.458, 1e-3);
}

// A geometric angle becomes the parameter of the ellipse point seen in that direction.
TEST_F(CadElementSetters, EllipticalArcAnglesBecomeParameters) {
  const double a = 5, b = 2;
  for (const double theta : {0.3, 1.2, 2.0, 3.0, 4.0, 5.5, -0.7}) {
    CCadElement e(1);
    EllipticalArcArgs arc;
    arc.a = a;
    arc.b = b;
    arc.rotation = 0.4;
    arc.start = theta;
    arc.end = theta + 0.5;
    // Only the start goes through the angle conversion in this test; the end is taken as a
    // parameter already.
    arc.endIsParameter = true;
    e.SetEllipticalArc(arc);
    const double t = e.GetEllipticalArcData()->start;
    // The point at parameter t is (a*cos t, b*sin t) in the ellipse's own axes, so its direction
    // must equal theta. For theta = 1.2, tan t = 2.5 * tan 1.2 gives t of about 1.42. The rotation
    // of 0.4 does not enter, because theta is measured from the rotated axis.
    double seen = std::atan2(b * std::sin(t), a * std::cos(t)) - theta;
    // atan2 answers within -pi to pi, so theta = 4.0 is seen as -2.28 and the difference is a
    // whole turn. The remainder removes such turns before the comparison with 0.
    seen = std::remainder(seen, 2 * kPi);
    EXPECT_NEAR(seen, 0.0, 1e-9) << theta;
  }
}

TEST_F(CadElementSetters, SplineFitPointsCloserThanTheToleranceAreDropped) {
  CCadElement e(1);
  // The second point is 0.005 from the first and is dropped. Tag 102 at index 1 confirms that the
  // point kept next is the third input.
  const CPointList three = Points({{0, 0}, {0.005, 0}, {10, 0}});
  EXPECT_EQ(e.SetSplineFitPoints(&three), 1);
  EXPECT_EQ(e.GetType(), kTypeSpline);
  ASSERT_NE(e.GetSplineData(), nullptr);
  EXPECT_EQ(e.GetSplineData()->points.GetSize(), 2);
  EXPECT_EQ(e.GetSplineData()->points[1]->tag, 102);
  ASSERT_NE(e.GetCurve(), nullptr);
  EXPECT_TRUE(VessaKindIsSpline(e.GetCurve()->kind));

  CCadElement f(2);
  // A gap of exactly the tolerance also counts as too close. One point is left, which is not
  // enough for a spline, so the setter returns 0 and the element stays without curve, data and
  // type.
  const CPointList two = Points({{0, 0}, {0.01, 0}});
  EXPECT_EQ(f.SetSplineFitPoints(&two), 0);
  EXPECT_EQ(f.GetCurve(), nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(f.GetData()));
  EXPECT_EQ(f.GetType(), kTypeNone);
}

TEST_F(CadElementSetters, SplineSettersRecordHowTheyWereBuilt) {
  const CPointList pts = Points({{0, 0}, {10, 5}, {20, 0}, {30, 8}});
  CCadElement open(1), closed(2), tangents(3);
  ASSERT_EQ(open.SetSplineFitPoints(&pts), 1);
  ASSERT_EQ(closed.SetSplineClosed(&pts), 1);
  ASSERT_EQ(tangents.SetSplineFitPointsTangents(&pts, {1, 1}, {2, -1}), 1);
  EXPECT_EQ(open.GetSplineData()->closed, 0);
  EXPECT_EQ(open.GetSplineData()->hasTangents, 0);
  EXPECT_EQ(closed.GetSplineData()->closed, 1);
  EXPECT_EQ(tangents.GetSplineData()->hasTangents, 1);
  EXPECT_EQ(tangents.GetSplineData()->endTangent.x, 2.0);
  EXPECT_EQ(tangents.GetSplineData()->endTangent.y, -1.0);

  // Every fit point lies on the curve.
  for (CCadElement* e : {&open, &closed, &tangents}) {
    for (int i = 0; i < pts.GetSize(); ++i) {
      int segment = 0;
      double t = 0;
      VessaPoint foot;
      // Projecting a fit point gives the nearest point of the curve, which coincides with the fit
      // point only when the curve passes through it.
      e->ProjectPoint(segment, t, {pts[i]->x, pts[i]->y}, &foot, e->GetCurve(1));
      EXPECT_POINT_NEAR(foot, pts[i]->x, pts[i]->y, 1e-6) << "element " << e->GetId() << " point " << i;
    }
  }
  VessaPoint tangent;
  ASSERT_TRUE(VessaCurveStartTangent(tangents.GetCurve(), tangent));
  // Compares directions only, since the curve's tangent need not have the length of the given one.
  // The given (1, 1) points at 45 degrees.
  EXPECT_NEAR(std::atan2(tangent.y, tangent.x), kPi / 4, 1e-6);
}

TEST_F(CadElementSetters, SplineRebuildsFromItsOwnPoints) {
  const CPointList pts = Points({{0, 0}, {10, 5}, {20, 0}});
  CCadElement e(1);
  ASSERT_EQ(e.SetSplineFitPoints(&pts), 1);
  // A null list means rebuilding from the points already stored, here to close the spline without
  // passing them again.
  EXPECT_EQ(e.SetSplineClosed(nullptr), 1);
  EXPECT_EQ(e.GetSplineData()->points.GetSize(), 3);
  EXPECT_EQ(e.GetSplineData()->closed, 1);
  // Its own list handed back in is not lost on the way.
  EXPECT_EQ(e.SetSplineFitPoints(&e.GetSplineData()->points), 1);
  EXPECT_EQ(e.GetSplineData()->points.GetSize(), 3);
}

TEST_F(CadElementSetters, PointIsAZeroRadiusCircle) {
  CCadElement e(1);
  PointArgs p;
  p.position = {3, 4};
  p.kind = 1;
  p.style = 2;
  p.scale = 1.5;
  p.symbolName = "Bolt";
  p.value = 9;
  e.SetPoint(p);
  EXPECT_EQ(e.GetType(), kTypePoint);
  ASSERT_NE(e.GetCurve(), nullptr);
  EXPECT_EQ(e.GetCurve()->kind, kVessaArc);
  // Starts at -1 so that reading 0 proves the radius was really written.
  double r = -1;
  ASSERT_TRUE(VessaCurveGetArcRadius(e.GetCurve(), r));
  EXPECT_EQ(r, 0.0);
  VessaPoint centre;
  ASSERT_TRUE(VessaCurveGetArcCentre(e.GetCurve(), centre));
  EXPECT_POINT_NEAR(centre, 3, 4, 1e-12);
  EXPECT_EQ(e.GetPointSymbolName(), "Bolt");
  EXPECT_EQ(e.GetPointData()->value, 9.0);

  // No symbol name is set here, so the old "Bolt" must be replaced by an empty name, not kept.
  PointPropertiesArgs q;
  q.kind = 0;
  q.style = 5;
  q.scale = 1.0;
  e.SetModifiedFlag(false);
  e.SetPointProperties(q);
  EXPECT_TRUE(e.IsModified());
  EXPECT_EQ(e.GetPointStyle(), 5);
  EXPECT_EQ(e.GetPointSymbolName(), "");
  EXPECT_EQ(e.GetPointData()->value, 9.0);  // the position and value stay
  ASSERT_TRUE(VessaCurveGetArcCentre(e.GetCurve(), centre));
  EXPECT_POINT_NEAR(centre, 3, 4, 1e-12);

  CCadElement line(2);
  line.SetLineCurve({0, 0}, {1, 1});
  line.SetModifiedFlag(false);
  line.SetPointProperties(q);  // not a point: nothing
  EXPECT_FALSE(line.IsModified());
}

TEST_F(CadElementSetters, SmartShapeStartsFromAFullReset) {
  CCadElement e(5);
  e.SetLayer(2);
  // The erase mark and the selection are set first so that the reset has something to clear. Since
  // an erased element does not count as selected, the IsSelected check below means something only
  // together with GetErased being 0.
  e.SetErased(3);
  e.Select(true, 1);
  CSmartShapeData control;
  control.points = Points({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  control.shapeKind = 4;
  control.radiusA = {1, 2, 3, 4};
  control.radiusB = {0.5, 0.5, 0.5, 0.5};
  // Passed as 0 but expected as 1 below: the setter turns the handles on whatever the caller's
  // data says, while shape kind, radii and points are taken over.
  control.showHandles = 0;
  EXPECT_EQ(e.SetSmartShape(control), 1);
  EXPECT_EQ(e.GetType(), kTypeSmartShape);
  EXPECT_EQ(e.GetErased(), 0);
  EXPECT_FALSE(e.IsSelected());
  EXPECT_TRUE(e.IsModified());
  EXPECT_EQ(e.GetLayer(), 2);  // attributes survive a reset that does not ask for them
  const CSmartShapeData* shape = e.GetSmartShapeData();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->showHandles, 1);
  EXPECT_EQ(shape->shapeKind, 4);
  EXPECT_EQ(shape->radiusA[3], 4.0);
  EXPECT_EQ(shape->points.GetSize(), 4);
  ASSERT_NE(e.GetCurve(), nullptr);
  EXPECT_EQ(e.GetCurve()->kind, kVessaPath);
}

TEST(ModelTolerances, TollMMBelowOneHundredthBecomesOneHundredth) {
  struct Case {
    double option, tolerance;
  };
  // Anything below 0.01 is raised to it, including zero and negative values. NaN needs its own row
  // because each ordering comparison with it is false, so a plain "less than 0.01" test would let
  // it through.
  for (const Case c : {Case{0.02, 0.02}, Case{0.5, 0.5}, Case{0.01, 0.01}, Case{0.005, 0.01}, Case{0, 0.01},
                       Case{-1, 0.01}, Case{std::nan(""), 0.01}}) {
    EXPECT_EQ(ModelToleranceFromOption(c.option), c.tolerance) << c.option;
  }
  // The tolerance set below is read back through a free function, so it is shared state and not
  // local to this test. The scope object has to exist before the value is changed.
  ModelToleranceScope keep;
  SetModelToleranceFromOption(0.001);
  EXPECT_EQ(GetModelTolerance(), 0.01);
}

}  // namespace cad_element_setters_test
